/*
 * Passes a question to the installed presenter, or picks an answer from the question itself when
 * there is none.
 */
#include "support/UserQuestion.h"

#include <QMutex>
#include <QMutexLocker>

namespace Zv {

namespace {
QMutex g_lock;
QuestionPresenter g_presenter;
} // namespace

int askUser(const UserQuestion& question)
{
    QuestionPresenter presenter;
    {
        // Only the copy is made under the lock, so a presenter may ask again or replace itself
        // without a deadlock.
        QMutexLocker locker(&g_lock);
        presenter = g_presenter;
    }
    if (presenter)
        return presenter(question);
    if (question.defaultAnswer != UserQuestion::NoAnswer)
        return question.defaultAnswer;
    if (question.answers & UserQuestion::Cancel)
        return UserQuestion::Cancel;
    return (question.answers & UserQuestion::No) ? UserQuestion::No : UserQuestion::Ok;
}

void setQuestionPresenter(QuestionPresenter presenter)
{
    QMutexLocker locker(&g_lock);
    g_presenter = std::move(presenter);
}

} // namespace Zv
