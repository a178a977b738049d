#include "database/ProgressThread.h"

#include "database/ProgressDialogFactory.h"
#include "database/SqliteBusyWait.h"
#include "database/ThreadObject.h"
#include "database/WorkerWaitWatch.h"

#include <QEventLoop>
#include <QMutexLocker>

ProgressThread::ProgressThread(const QString& title, QObject* parent)
    : QThread(nullptr)
    , m_dialog(createProgressDialog(title, parent))
    , m_aborted(false)
    , m_job(nullptr)
    , m_loop(nullptr)
{
    if (m_dialog) {
        connect(m_dialog, SIGNAL(progressAbortRequest()), this, SLOT(abortByUser()));
        m_waitWatch = std::make_unique<WorkerWaitWatch>(m_dialog.data());
    }
    connect(this, &QThread::finished, this, &ProgressThread::onFinished);
}

ProgressThread::~ProgressThread()
{
    wait();
    delete m_dialog.data();
}

QObject* ProgressThread::progressDialog() const
{
    return m_dialog.data();
}

int ProgressThread::exec()
{
    if (m_waitWatch)
        m_waitWatch->start();
    start(QThread::InheritPriority);
    if (m_dialog) {
        int result = 0;
        QMetaObject::invokeMethod(m_dialog.data(), "exec", Qt::DirectConnection, Q_RETURN_ARG(int, result));
        return result;
    }
    QEventLoop loop;
    m_loop = &loop;
    const int result = loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    return result;
}

void ProgressThread::run()
{
    // While a statement of the job waits for another program that holds the database, the
    // dialog's information line says so and counts the seconds (told by the watch, on the
    // window's thread); the job's own line comes back with its next line or step.
    if (m_waitWatch)
        m_waitWatch->watchThisThread();
    ThreadObject* job = nullptr;
    {
        QMutexLocker locker(&m_mutex);
        m_job = job = createJob();
    }
    if (m_dialog) {
        connect(job, SIGNAL(updateProgress(float)), m_dialog.data(), SLOT(updateProgress(float)));
        connect(job, SIGNAL(setInfo(int,QString)), m_dialog.data(), SLOT(setInfo(int,QString)));
    }
    connect(job, &ThreadObject::done, this, [this] { m_jobDone = true; }, Qt::DirectConnection);
    connect(job, &ThreadObject::done, this, &QThread::quit, Qt::DirectConnection);
    connect(job, &ThreadObject::abort, this, &ProgressThread::abort);
    if (job->start())
        QThread::exec();
    {
        QMutexLocker locker(&m_mutex);
        deleteJob(job);
        m_job = nullptr;
    }
    SqliteBusyWait::recordThreadWaits(nullptr);
}

void ProgressThread::abort()
{
    m_aborted = true;
    quit();
    QMutexLocker locker(&m_mutex);
    if (m_job)
        m_job->setAborted(true);
}

void ProgressThread::abortByUser()
{
    m_abortedByUser = true;
    abort();
}

ProgressThread::Outcome ProgressThread::outcome() const
{
    if (m_jobDone)
        return Finished;
    return m_abortedByUser ? AbortedByUser : Failed;
}

void ProgressThread::onFinished()
{
    wait();
    if (m_waitWatch)
        m_waitWatch->stop();
    // A job that finished its work is told as finished, whatever Abort came after its last step.
    if (m_jobDone)
        m_aborted = false;
    if (m_dialog) {
        if (m_aborted)
            QMetaObject::invokeMethod(m_dialog.data(), "abort");
        else
            QMetaObject::invokeMethod(m_dialog.data(), "accept");
    } else if (m_loop) {
        m_loop->exit(m_aborted ? 0 : 1);
    }
}
