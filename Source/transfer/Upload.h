#pragma once

#include "transfer/DialogProgress.h"

class UploadInfo;

// The base of every upload to an instrument or a data file: a progress dialog that Abort ends at
// once. The concrete uploads keep their own description of what to upload.
class Upload : public DialogProgress
{
    Q_OBJECT
public:
    // The parent is accepted for the concrete uploads' sake; the dialog is parented on the main
    // window like every transfer dialog.
    explicit Upload(QWidget* parent = nullptr);
    ~Upload() override;

    // Runs the whole upload and returns when the dialog has ended; this base does nothing.
    virtual void start();

protected:
    // Tells the user in one box which of the assets and global test sequences chosen were not
    // uploaded because another copy of the program deleted them before they were read, by the
    // names the description gives; with nothingLeft, that nothing at all was uploaded. Nothing
    // is shown when none is gone.
    void tellGone(const UploadInfo& info, const QList<int>& goneAssetIds, const QList<int>& goneSequenceIds,
                  bool nothingLeft);
    // What an upload wrote: the ids of the assets and of the global test sequences, and of the
    // assets it left out for a reason of its own (none with results), not counting those gone.
    struct Written
    {
        QList<int> assetIds;
        QList<int> sequenceIds;
        QList<int> leftOutAssetIds;
    };
    // Tells the user, once the upload has ended, what it wrote and where (where: "the file …",
    // "the … tester on …"), the items by the names the description gives them.
    void tellWritten(const UploadInfo& info, const Written& written, const QString& where);
    // The ids of the description less those gone; assetsOnly: its sequences only when it names
    // no asset (as a file upload writes them).
    static Written keptItems(const UploadInfo& info, const QList<int>& goneAssetIds, const QList<int>& goneSequenceIds,
                             bool assetsOnly);
    // The places told, for a file and for a tester on a serial port.
    static QString fileWhere(const QString& path);
    static QString testerWhere(int instrumentType, const QString& portName);
};
