#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <memory>

class QEventLoop;
class ThreadObject;
class WorkerWaitWatch;

// Runs one job on a worker thread while the GUI thread runs a modal progress dialog. The job
// is created inside the worker thread, stepped there by the thread's event loop, and deleted
// there when the loop ends. While a statement of the job waits for another program that holds the
// database, the dialog says so (WorkerWaitWatch).
class ProgressThread : public QThread
{
    Q_OBJECT
public:
    ProgressThread(const QString& title, QObject* parent);
    ~ProgressThread() override;

    // Starts the worker and runs the dialog modally (GUI thread): 1 when the job ended by
    // itself, 0 when it was aborted (by the user or by the job).
    int exec();

    // How the job ended, once exec() has returned: finished (its done() came, even where the
    // user pressed Abort too late to stop it), stopped by the user's Abort, or stopped by the job
    // itself (it failed and said why).
    enum Outcome { Finished, AbortedByUser, Failed };
    Outcome outcome() const;

    // The progress dialog; null when no dialog kind is registered.
    QObject* progressDialog() const;

public slots:
    void abort();
    // The dialog's Abort: the user's, noted as such.
    void abortByUser();
    void onFinished();

protected:
    void run() override;
    virtual ThreadObject* createJob() = 0;
    virtual void deleteJob(ThreadObject* job) = 0;

private:
    QPointer<QObject> m_dialog;
    bool m_aborted;
    bool m_abortedByUser = false;
    std::atomic<bool> m_jobDone{false};
    ThreadObject* m_job;
    QMutex m_mutex;
    QEventLoop* m_loop;
    // Tells the dialog while a statement of the job waits for another program (with a dialog).
    std::unique_ptr<WorkerWaitWatch> m_waitWatch;
};
