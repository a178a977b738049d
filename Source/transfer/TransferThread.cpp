#include "transfer/TransferThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace TransferThread {

void run(QObject* worker, QObject* dialog, const std::function<void()>& runDialog, std::atomic<bool>& stop)
{
    QThread* thread = new QThread;
    worker->moveToThread(thread);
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
