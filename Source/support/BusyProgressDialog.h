#pragma once

#include <QProgressDialog>

namespace Zv {

// The window-modal progress dialog of a DialogProgress (0 to 100), which after a cancel turns
// into a busy box without Cancel button until the work has returned.
class BusyProgressDialog : public QProgressDialog
{
    Q_OBJECT
public:
    explicit BusyProgressDialog(QWidget* parent = nullptr);

public slots:
    // The busy box: an endless bar, no Cancel button and no close button; the text replaces the
    // label unless it is empty.
    void showBusy(const QString& text);
};

} // namespace Zv
