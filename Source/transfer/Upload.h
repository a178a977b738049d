#pragma once

#include "transfer/DialogProgress.h"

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
};
