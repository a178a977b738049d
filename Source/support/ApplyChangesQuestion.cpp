/*
 * Runs a modal warning box and reduces its outcome to three answers.
 */
#include "support/ApplyChangesQuestion.h"

#include <QWidget>

namespace Zv {

QMessageBox::StandardButton askToApplyChanges(QWidget* parent, const QString& question)
{
    // window() gives the top-level window, so a nested widget as parent still yields that window's
    // title.
    QMessageBox box(QMessageBox::Warning, parent ? parent->window()->windowTitle() : QString(), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // Any other result counts as Cancel, the answer that loses no edits.
    return answer == QMessageBox::Yes || answer == QMessageBox::No ? QMessageBox::StandardButton(answer)
                                                                   : QMessageBox::Cancel;
}

} // namespace Zv
