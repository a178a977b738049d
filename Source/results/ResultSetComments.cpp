#include "results/ResultSetComments.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace ResultSetComments {

void keepWithinLimit(QPlainTextEdit* editor, QWidget* parent)
{
    const QString text = editor->toPlainText();
    if (text.size() <= MaxLength)
        return;
    QMessageBox::warning(parent,
                         //: Title of the message that a result set's comments are too long
                         QCoreApplication::translate("DialogTestResults", "Comments"),
                         QCoreApplication::translate("DialogTestResults", "Comments are limited to 126 characters"));
    editor->setPlainText(text.left(MaxLength));
    editor->moveCursor(QTextCursor::End);
}

} // namespace ResultSetComments
