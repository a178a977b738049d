#pragma once

#include <atomic>

// The wait of one thread's statements for another program that holds the database, as SQLite's
// busy handler on that thread records it, for another thread to read (WorkerWaitWatch): when the
// wait began, how long it may last, and whether the thread waits now. Atomics only, so that the
// handler neither calls anything of the program, nor takes a lock, nor allocates.
class DatabaseWaitRecord
{
public:
    // The steady clock both sides measure with, in milliseconds.
    static long long nowMs();

    // What the record says at the moment it is read (any thread).
    struct Reading
    {
        // The thread sleeps between the tries of a statement now (its wait goes on).
        bool waiting = false;
        // Which wait it is: each new wait counts one more, from 1 (0: none yet).
        unsigned wait = 0;
        int waitedMs = 0;
        int allowedMs = 0;
    };
    Reading read() const;

    // The busy handler's side, on the waiting thread: a statement begins to wait (at the time
    // given, for at most `allowedMs`), and the thread sleeps between its tries or tries again.
    void begin(long long startMs, int allowedMs);
    void setSleeping(bool sleeping);

private:
    std::atomic<unsigned> m_wait{0};
    std::atomic<long long> m_startMs{0};
    std::atomic<int> m_allowedMs{0};
    std::atomic<bool> m_sleeping{false};
};
