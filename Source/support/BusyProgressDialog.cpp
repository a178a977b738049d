/*
 * Switches a percentage dialog into an endless busy display.
 */
#include "support/BusyProgressDialog.h"

namespace Zv {

BusyProgressDialog::BusyProgressDialog(QWidget* parent)
    : QProgressDialog(parent, Qt::WindowFlags())
{
    setRange(0, 100);
    setWindowModality(Qt::WindowModal);
}

void BusyProgressDialog::showBusy(const QString& text)
{
    if (!text.isEmpty())
        setLabelText(text);
    // An empty range makes the bar endless.
    setRange(0, 0);
    setCancelButton(nullptr);
    // Changing the flags hides the window, so show() must follow.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    show();
}

} // namespace Zv
