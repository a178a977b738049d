#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace Zv {

// A question or notice the lower libraries put to the user (the database asking to update its
// layout, telling that its tables are damaged) without showing a window themselves. The widgets
// library answers it with a message box on the main window; without one nobody is asked and the
// default answer is taken.
struct UserQuestion
{
    // The answers, with the values of the message box's standard buttons.
    enum Answer { NoAnswer = 0, Ok = 0x00000400, Yes = 0x00004000, No = 0x00010000, Cancel = 0x00400000 };
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

    QString objectName; // names the box, for those who find it (automated checks)
    QString title;
    QString text;
    // What the program does not say in its own words (a database's reason, a statement): behind
    // Show Details, not in the text. Empty: no details.
    QString details;
    Icon icon = NoIcon;
    int answers = Ok;          // the Answer values offered, or-ed
    int defaultAnswer = NoAnswer;
    QObject* parent = nullptr; // the window the question belongs to; null: the report dialogs' one
};

// Asks the question and returns the answer chosen. Without a presenter: the default answer, else
// Cancel or No when offered, else Ok.
int askUser(const UserQuestion& question);

using QuestionPresenter = std::function<int(const UserQuestion& question)>;
// Sets the process-wide presenter (null: nobody is asked).
void setQuestionPresenter(QuestionPresenter presenter);

} // namespace Zv
