#include "transfer/TransferThread.h"

#include "database/WorkerWaitWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace TransferThread {

void run(QObject* worker, QObject* dialog, const std::function<void()>& runDialog, std::atomic<bool>& stop)
{
    QThread* thread = new QThread;
    worker->moveToThread(thread);
    // While one of the worker's statements waits for another program that holds the database, the
    // dialog says so, at each new wait and then once a second (a statement waits for a while
    // only, then fails: the worker's one report of its stop follows). The worker's thread only
    // notes its waits, first of all; the watch tells the dialog on this thread.
    WorkerWaitWatch watch(dialog);
    QObject::connect(
        thread, &QThread::started, worker, [&watch]() { watch.watchThisThread(); }, Qt::DirectConnection);
    QObject::connect(thread, SIGNAL(started()), worker, SLOT(process()));
    // Directly, on the worker's thread: the calling thread may be waiting for the thread below
    // and could not run a queued quit.
    QObject::connect(worker, SIGNAL(finished()), thread, SLOT(quit()), Qt::DirectConnection);
    watch.start();
    thread->start();
    runDialog();

    stop = true;
    thread->wait();
    delete worker;
    delete thread;
    // A progress step, accept or abort queued after the dialog ended must not reach it later.
    QCoreApplication::removePostedEvents(dialog, QEvent::MetaCall);
}

} // namespace TransferThread
