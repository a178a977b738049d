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

void tellGone(QWidget* parent)
{
    QMessageBox box(QMessageBox::Warning,
                    QCoreApplication::translate("DialogTestResults", "Comments"),
                    //: Told when the comments of a result set are stored after another copy of the program deleted
                    //: the set (or its asset)
                    QCoreApplication::translate("DialogTestResults",
                                                "These results are no longer in the database: another copy of the "
                                                "program has deleted them. Your comments were not stored."),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("resultSetGone"));
    box.exec();
}

} // namespace ResultSetComments
