#pragma once

#include <QList>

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
    int m_instrumentType = 0;
};
