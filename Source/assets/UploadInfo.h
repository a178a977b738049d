#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// What an upload sends to a test instrument: the assets (with their test sequences) or the
// global test sequences, and the instrument family. The derived requests add how it travels
// (serial port or file). A request is filled on the GUI thread before its job starts and is
// only read afterwards, also from the job's worker thread; the builder owns it and keeps it
// alive until the job has ended.
class UploadInfo
{
public:
    // Transfer modes of the transfer dialog.
    enum TransferMode { SerialTransfer = 0, FileTransfer = 1 };

    UploadInfo();
    virtual ~UploadInfo();

    // Copies: changing a returned list leaves the request as it is.
    virtual QList<int> assetIds() const;
    virtual void setAssetIds(const QList<int>& ids);
    virtual QList<int> sequenceIds() const;
    virtual void setSequenceIds(const QList<int>& ids);
    // The names the window showed for the ids it chose, by id: an item another copy of the
    // program deleted before it was read is named by them when the user is told. An id without
    // a name here is told by its number.
    QHash<int, QString> assetNames() const;
    void setAssetNames(const QHash<int, QString>& names);
    QHash<int, QString> sequenceNames() const;
    void setSequenceNames(const QHash<int, QString>& names);
    // A single instrument-family bit; 0 until a builder sets it.
    virtual int instrumentType() const;
    virtual void setInstrumentType(const int& type);

    // The request of an asset upload for a transfer mode: serial or file; none for any other.
    static std::unique_ptr<UploadInfo> createForAssets(int transferMode);
    // The request of a global-test-sequence upload: serial, or an infusion-analyser file.
    static std::unique_ptr<UploadInfo> createForSequences(int transferMode);

private:
    QList<int> m_assetIds;
    QList<int> m_sequenceIds;
    QHash<int, QString> m_assetNames;
    QHash<int, QString> m_sequenceNames;
    int m_instrumentType = 0;
};
