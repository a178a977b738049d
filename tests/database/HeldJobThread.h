#pragma once

#include "database/ThreadObject.h"

#include <QTimer>

#include <atomic>

// A progress thread whose job, at its first progress report, waits on its worker thread until
// the host has aborted it: the abort of a test can never come after the job has ended.
template <typename Base>
class HeldJobThread : public Base
{
public:
    using Base::Base;

    // True once the job waits for the abort.
    bool isHeld() const { return m_held; }

    // Runs the thread, aborting it once the job is held; the result of exec().
    int execAbortingWhenHeld()
    {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [this, &poll]() {
            if (!m_held)
                return;
            poll.stop();
            this->abort();
        });
        poll.start(1);
        return this->exec();
    }

protected:
    ThreadObject* createJob() override
    {
        ThreadObject* job = Base::createJob();
        QObject::connect(
            job, &ThreadObject::updateProgress, job,
            [this, job]() {
                if (m_held.exchange(true))
                    return;
                job->waitForAbort(60000);
            },
            Qt::DirectConnection);
        return job;
    }

private:
    std::atomic<bool> m_held{false};
};
