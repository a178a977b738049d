/*
 * Runs a subclass's work() on a worker thread while exec() keeps the GUI thread in a local event
 * loop. The dialog is known only as a QObject, so its slots are called by name. The thread's
 * finished signal and the dialog's canceled signal both arrive at cancel(), which tells them apart
 * by whether the thread has ended and leaves the loop only when it has. The worker shares the
 * atomic flags with the GUI thread and reaches the dialog through queued calls alone.
 */
#include "support/DialogProgress.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>

namespace Zv {

namespace {
QMutex g_makerLock;
ProgressDialogMaker g_maker;

// Returns a copy, so the maker runs after the lock is released and may itself call
// setProgressDialogMaker().
ProgressDialogMaker maker()
{
    QMutexLocker locker(&g_makerLock);
    return g_maker;
}

// The wait cursor is the GUI application's; a program without one has none to change.
bool haveCursor()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void call(QObject* dialog, const char* slot)
{
    if (dialog)
        QMetaObject::invokeMethod(dialog, slot, Qt::DirectConnection);
}

// The type text must name the slot's parameter type, since the slot is looked up by signature at
// run time. The call is direct and runs on the caller's thread, so it belongs on the GUI thread.
template <typename T>
void call(QObject* dialog, const char* slot, const char* type, const T& value)
{
    if (dialog)
        QMetaObject::invokeMethod(dialog, slot, Qt::DirectConnection, QGenericArgument(type, &value));
}
} // namespace

void setProgressDialogMaker(ProgressDialogMaker newMaker)
{
    QMutexLocker locker(&g_makerLock);
    g_maker = std::move(newMaker);
}

DialogProgress::DialogProgress(QObject* parent)
    : QThread(parent)
    , m_loop(nullptr)
    , m_canceled(false)
    , m_cursorRestoreAsked(false)
    , m_cursorPushed(haveCursor())
{
    if (m_cursorPushed)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (const ProgressDialogMaker make = maker())
        m_dialog = make(parent);
    connect(this, &QThread::finished, this, &DialogProgress::cancel);
    if (m_dialog)
        connect(m_dialog.data(), SIGNAL(canceled()), this, SLOT(cancel()));
}

DialogProgress::~DialogProgress()
{
    // The worker uses this object's members, so it must have ended before they go.
    wait();
    restoreCursorOnce();
    delete m_dialog.data();
}

void DialogProgress::setWindowTitle(const QString& title)
{
    call(m_dialog, "setWindowTitle", "QString", title);
}

void DialogProgress::setLabelText(const QString& text)
{
    call(m_dialog, "setLabelText", "QString", text);
}

void DialogProgress::setCancelText(const QString& text)
{
    m_cancelText = text;
}

void DialogProgress::updateProgress(int percent)
{
    if (m_canceled)
        return;
    emit progressUpdated(percent);
    // The wait cursor ends with the first report; the cursor belongs to the GUI thread.
    if (!m_cursorRestoreAsked.exchange(true))
        QMetaObject::invokeMethod(this, [this]() { restoreCursorOnce(); }, Qt::QueuedConnection);
}

bool DialogProgress::wasCanceled() const
{
    return m_canceled;
}

int DialogProgress::exec(int minimumDuration)
{
    call(m_dialog, "setMinimumDuration", "int", minimumDuration);
    call(m_dialog, "setValue", "int", 0);
    if (!isRunning() && !isFinished())
        start(QThread::InheritPriority);
    QEventLoop loop;
    m_loop = &loop;
    const int result = loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    call(m_dialog, "cancel");
    restoreCursorOnce();
    call(m_dialog, "close");
    return result;
}

int DialogProgress::exec()
{
    return exec(2000);
}

void DialogProgress::cancel()
{
    // Also true for a thread that has ended. Work that returns within 100 ms of the press
    // therefore counts as completed, and exec() returns 1.
    if (!wait(100)) {
        // The user cancelled while the work runs: a busy box without Cancel button until the
        // work has noticed and returned.
        if (m_canceled.exchange(true))
            return;
        call(m_dialog, "cancel");
        call(m_dialog, "showBusy", "QString", m_cancelText);
        return;
    }
    if (m_loop && m_loop->isRunning())
        m_loop->exit(m_canceled ? 0 : 1);
}

void DialogProgress::run()
{
    if (m_dialog)
        connect(this, SIGNAL(progressUpdated(int)), m_dialog.data(), SLOT(setValue(int)), Qt::QueuedConnection);
    work();
}

void DialogProgress::restoreCursorOnce()
{
    if (!m_cursorPushed)
        return;
    m_cursorPushed = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace Zv
