/*
 * Routes user reports through one process-wide state. showMessage logs a report under the lock,
 * then gives it to the presenter, shows it at once on the installing thread, or posts it to the
 * listener, whose event() calls presentMessage there. The lock is not recursive, so the logger's
 * post(), which runs under it, must not call back into these functions. Until installReportHandler
 * has run, a report yields just a debug line. The logger is borrowed and not deleted here.
 */
#include "support/MessageHandler.h"

#include "support/Message.h"
#include "support/MessageEvent.h"
#include "support/MessageEventListener.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

#include <cstdlib>

namespace Zv {

namespace {
struct HandlerState
{
    Message* logger = nullptr;
    // Turns null by itself when the parent is destroyed, so messageParentObject then returns null.
    QPointer<QObject> parent;
    QThread* guiThread = nullptr;
    MessageEventListener* listener = nullptr;
    bool exitPending = false;
    ReportPresenter presenter;
    ReportPresenter dialog;
    QMutex lock;
};

HandlerState& state()
{
    static HandlerState s;
    return s;
}
} // namespace

void installReportHandler(Message* logger, QObject* parent, ReportPresenter dialogPresenter)
{
    HandlerState& s = state();
    QMutexLocker locker(&s.lock);
    s.logger = logger;
    s.parent = parent;
    s.dialog = std::move(dialogPresenter);
    s.guiThread = QThread::currentThread();
    // The listener belongs to the thread that creates it, so posted reports are delivered on the
    // installing thread once its event loop runs.
    s.listener = new MessageEventListener(parent);
}

// Call this while the parent still exists: a parent owns the listener and would otherwise delete
// it first. A presenter from setReportPresenter and a pending exit both stay in force.
void removeMessageHandler()
{
    HandlerState& s = state();
    QMutexLocker locker(&s.lock);
    delete s.listener;
    s.listener = nullptr;
    s.logger = nullptr;
    s.parent = nullptr;
    s.dialog = nullptr;
}

Message* messageLogger()
{
    QMutexLocker locker(&state().lock);
    return state().logger;
}

QObject* messageParentObject()
{
    QMutexLocker locker(&state().lock);
    return state().parent.data();
}

bool isExitPending()
{
    QMutexLocker locker(&state().lock);
    return state().exitPending;
}

void setReportPresenter(ReportPresenter presenter)
{
    QMutexLocker locker(&state().lock);
    state().presenter = std::move(presenter);
}

void showMessage(int level, int code, const QString& text, const char* file, int line)
{
    HandlerState& s = state();
    ReportPresenter presenter;
    MessageEventListener* listener = nullptr;
    bool onGuiThread = false;
    {
        // The lock covers the bookkeeping and the log only: a dialog runs its own event loop,
        // and a report made from inside it (a timer, another event) must not wait for us.
        QMutexLocker locker(&s.lock);
        if (!s.logger) {
            qDebug() << "No error message handler set!";
            return;
        }
        const int flags = s.logger->flags();
        // Once set, the pending exit stays set: later reports of any level take this branch too,
        // although the flag is gone. The mask clears bit 0x40 and keeps the lower bits, so 127
        // becomes 63.
        if (s.exitPending || (level == Message::Fatal && (flags & Message::ExitAfterFatal))) {
            s.exitPending = true;
            s.logger->setFlags(flags & 0x0FFFFFBF);
        } else {
            s.exitPending = false;
        }
        s.logger->post(level, code, text, file, line);
        presenter = s.presenter;
        listener = s.listener;
        onGuiThread = QThread::currentThread() == s.guiThread;
    }

    if (presenter) {
        presenter(level, code, text, file, line);
        return;
    }
    // The event queue takes ownership of the event. It carries file as a bare pointer, which must
    // stay valid until delivery, as a __FILE__ literal does.
    if (onGuiThread)
        presentMessage(level, code, text, file, line);
    else if (listener)
        QCoreApplication::postEvent(listener, new MessageEvent(level, code, text, file, line));
}

void presentMessage(int level, int code, const QString& text, const char* file, int line)
{
    ReportPresenter presenter;
    ReportPresenter dialog;
    {
        QMutexLocker locker(&state().lock);
        presenter = state().presenter;
        dialog = state().dialog;
    }
    if (presenter) {
        presenter(level, code, text, file, line);
        return;
    }
    // An installed dialog ends the work here, so the exit below is reached just when there is no
    // dialog.
    if (dialog) {
        dialog(level, code, text, file, line);
        return;
    }
    // Nobody to show it to: the report is in the log, and a fatal one still ends the program.
    if (level == Message::Fatal && isExitPending())
        std::exit(exitStatusForCode(code));
}

int exitStatusForCode(int code)
{
    return (code >= 1 && code <= 254) ? code : 255;
}

void showWarning(int code, const QString& text, const char* file, int line)
{
    showMessage(Message::Warning, code, text, file, line);
}

void showCritical(int code, const QString& text, const char* file, int line)
{
    showMessage(Message::Critical, code, text, file, line);
}

void showFatal(int code, const QString& text, const char* file, int line)
{
    showMessage(Message::Fatal, code, text, file, line);
}

} // namespace Zv
