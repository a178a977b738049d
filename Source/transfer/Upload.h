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
};
