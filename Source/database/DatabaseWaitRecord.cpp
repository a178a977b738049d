/*
 * Passes the state of a wait between threads without a lock: the waiting thread stores the
 * figures, then a counter or flag with release order, and the reader loads those with acquire
 * order before the figures.
 */
#include "database/DatabaseWaitRecord.h"

#include <algorithm>
#include <chrono>

long long DatabaseWaitRecord::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

DatabaseWaitRecord::Reading DatabaseWaitRecord::read() const
{
    Reading reading;
    // The wait's figures are stored before it is said to sleep, and read after.
    reading.waiting = m_sleeping.load(std::memory_order_acquire);
    reading.wait = m_wait.load(std::memory_order_acquire);
    reading.allowedMs = m_allowedMs.load(std::memory_order_relaxed);
    // A start of 5000 read at 5250 gives 250; a start later than the clock reading gives 0, not a
    // negative time.
    reading.waitedMs = int(std::max(0LL, nowMs() - m_startMs.load(std::memory_order_relaxed)));
    return reading;
}

void DatabaseWaitRecord::begin(long long startMs, int allowedMs)
{
    m_startMs.store(startMs, std::memory_order_relaxed);
    m_allowedMs.store(allowedMs, std::memory_order_relaxed);
    m_wait.fetch_add(1, std::memory_order_release);
}

void DatabaseWaitRecord::setSleeping(bool sleeping)
{
    m_sleeping.store(sleeping, std::memory_order_release);
}
