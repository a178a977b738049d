#pragma once

#include <QMessageBox>

class QWidget;

namespace Zv {

// The one question a window asks before unapplied edits would be lost (another row chosen, the
// window closed): a warning with Yes (apply them), No (drop them) and Cancel (stay with them),
// Yes the default. The question is the caller's translated text, e.g. "The asset has been
// modified. Would you like to apply the changes?". Shown over the parent's window with its title;
// without a parent, untitled. The answer: Yes, No or Cancel (Escape and the box's close are
// Cancel).
QMessageBox::StandardButton askToApplyChanges(QWidget* parent, const QString& question);

} // namespace Zv
