/*
 * Runs a job as repeated onIdle() calls from the thread's event loop until one returns false or an
 * abort is seen. The abort flag is shared between threads under the mutex; the timer is not, so
 * start and stop it on the object's own thread.
 */
#include "database/ThreadObject.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QTimer>

ThreadObject::ThreadObject(QObject* parent)
    : QObject(parent)
    , m_idleTimer(new QTimer(this))
    , m_aborted(false)
{
    connect(m_idleTimer, &QTimer::timeout, this, &ThreadObject::onIdleTimeout);
}

ThreadObject::~ThreadObject() = default;

bool ThreadObject::start()
{
    setIdleTimerActive(true);
    return true;
}

bool ThreadObject::onIdle()
{
    return false;
}

void ThreadObject::setAborted(bool aborted)
{
    QMutexLocker locker(&m_mutex);
    m_aborted = aborted;
    m_abortedChanged.wakeAll();
}

bool ThreadObject::isAborted() const
{
    QMutexLocker locker(&m_mutex);
    return m_aborted;
}

bool ThreadObject::waitForAbort(int timeoutMs) const
{
    QMutexLocker locker(&m_mutex);
    // The deadline is fixed once, so a wake-up without an abort does not lengthen the wait; wait()
    // releases the mutex meanwhile, which lets setAborted() in.
    QDeadlineTimer deadline(timeoutMs);
    while (!m_aborted) {
        if (!m_abortedChanged.wait(&m_mutex, deadline))
            break;
    }
    return m_aborted;
}

void ThreadObject::setIdleTimerActive(bool active)
{
    if (active)
        m_idleTimer->start(0);
    else
        m_idleTimer->stop();
}

bool ThreadObject::isStepping() const
{
    return m_idleTimer->isActive();
}

void ThreadObject::onIdleTimeout()
{
    // After an abort no further step runs.
    if (isAborted() || !onIdle())
        setIdleTimerActive(false);
}
