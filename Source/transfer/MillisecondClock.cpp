/*
 * Adds a process-wide atomic offset to the system's monotonic milliseconds, so readings can be
 * moved forward without waiting.
 */
#include "transfer/MillisecondClock.h"

#include <atomic>
#include <time.h>

namespace {
std::atomic<quint32> g_offset(0);
}

quint32 MillisecondClock::now()
{
    timespec ts;
    if (::clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        return 0;
    const quint64 ms = quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
    return quint32(ms) + g_offset.load();
}

void MillisecondClock::advance(quint32 ms)
{
    g_offset += ms;
}

quint32 MillisecondClock::since(quint32 earlier, quint32 later)
{
    // With earlier 4294967290 and later 5, this gives 11.
    return later - earlier;
}
