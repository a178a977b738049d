/*
 * Supplies the link's clock, reply margin, poll hook and local time from process-wide state. The
 * two numbers are atomics, while the hook and the local time share one mutex.
 */
#include "defib/DX7LinkClock.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <time.h>

namespace DX7 {

namespace {

std::atomic<qint64> g_dx7ClockOffset(0);
std::atomic<int> g_dx7ReplyMargin(DX7LinkClock::DefaultReplyMarginMs);

struct DX7LinkClockHooks
{
    QMutex lock;
    DX7LinkClock::PollHook pollHook;
    QDateTime localTime;
};

DX7LinkClockHooks& dx7ClockHooks()
{
    static DX7LinkClockHooks hooks;
    return hooks;
}

} // namespace

qint64 DX7LinkClock::nowMs()
{
    timespec ts;
    // If the system clock cannot be read, the offset alone is returned.
    if (::clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        return g_dx7ClockOffset.load();
    // 2 s and 345678901 ns give 2345, plus the offset.
    return qint64(ts.tv_sec) * 1000 + qint64(ts.tv_nsec) / 1000000 + g_dx7ClockOffset.load();
}

void DX7LinkClock::advance(qint64 ms)
{
    g_dx7ClockOffset += ms;
}

void DX7LinkClock::setPollHook(PollHook hook)
{
    QMutexLocker locker(&dx7ClockHooks().lock);
    dx7ClockHooks().pollHook = std::move(hook);
}

void DX7LinkClock::poll(qint64 bytesReceived)
{
    // The hook is copied under the lock and called outside it, so it may itself call setPollHook()
    // or setLocalDateTime() without deadlocking on the mutex, which is not recursive.
    PollHook hook;
    {
        QMutexLocker locker(&dx7ClockHooks().lock);
        hook = dx7ClockHooks().pollHook;
    }
    if (hook)
        hook(bytesReceived);
}

int DX7LinkClock::replyMarginMs()
{
    return g_dx7ReplyMargin.load();
}

void DX7LinkClock::setReplyMarginMs(int ms)
{
    // A negative margin is stored as 0.
    g_dx7ReplyMargin = qMax(0, ms);
}

QDateTime DX7LinkClock::localDateTime()
{
    {
        QMutexLocker locker(&dx7ClockHooks().lock);
        if (dx7ClockHooks().localTime.isValid())
            return dx7ClockHooks().localTime;
    }
    return QDateTime::currentDateTime();
}

void DX7LinkClock::setLocalDateTime(const QDateTime& dateTime)
{
    QMutexLocker locker(&dx7ClockHooks().lock);
    dx7ClockHooks().localTime = dateTime;
}

void DX7LinkClock::reset()
{
    // Each setter takes the lock for itself, so reset() must not hold it here.
    setPollHook(PollHook());
    setLocalDateTime(QDateTime());
    setReplyMarginMs(DefaultReplyMarginMs);
    // The offset stays: the clock never runs backwards.
}

} // namespace DX7
