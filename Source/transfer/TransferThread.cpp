#include "transfer/TransferThread.h"

#include "database/SqliteBusyWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <memory>
#include <utility>

namespace TransferThread {

void run(QObject* worker, QObject* dialog, const std::function<void()>& runDialog, std::atomic<bool>& stop)
{
    QThread* thread = new QThread;
    worker->moveToThread(thread);
    // First of all on the worker's thread: while one of the worker's statements waits for another
    // program that holds the database, the dialog says so, once a second and again at each new
    // wait (a statement waits for a while only, then fails: the worker's one report of its stop
    // follows).
    QObject::connect(
        thread, &QThread::started, worker,
        [dialog]() {
            auto shown = std::make_shared<std::pair<int, int>>(-1, 0);
            SqliteBusyWait::setThreadWaitListener([dialog, shown](int waitedMs, int allowedMs) {
                const int second = waitedMs / 1000;
                if (second == shown->first && waitedMs >= shown->second) {
                    shown->second = waitedMs;
                    return;
                }
                *shown = {second, waitedMs};
                QMetaObject::invokeMethod(dialog, "showWaitForDatabase", Qt::QueuedConnection, Q_ARG(int, waitedMs),
                                          Q_ARG(int, allowedMs));
            });
        },
        Qt::DirectConnection);
    QObject::connect(thread, SIGNAL(started()), worker, SLOT(process()));
    // Directly, on the worker's thread: the calling thread may be waiting for the thread below
    // and could not run a queued quit.
    QObject::connect(worker, SIGNAL(finished()), thread, SLOT(quit()), Qt::DirectConnection);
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
