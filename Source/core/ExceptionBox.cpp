/*
 * Blocks in a parentless, untitled message box until the user closes it.
 */
#include "core/ExceptionBox.h"

#include <QMessageBox>

void showExceptionBox(const QString& text)
{
    QMessageBox::information(nullptr, QString(), text.isEmpty() ? QStringLiteral("Exception thrown") : text, QMessageBox::Ok);
}
