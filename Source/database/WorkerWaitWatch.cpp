/*
 * Polls a wait record shared with a worker thread and passes what is new in it to the progress
 * dialog. start() sets the timer going, each tick runs readRecord(), and watchThisThread(), called
 * on the worker, hands the same record to SqliteBusyWait.
 */
#include "database/WorkerWaitWatch.h"

#include "database/DatabaseWaitRecord.h"
#include "database/SqliteBusyWait.h"

WorkerWaitWatch::WorkerWaitWatch(QObject* dialog, QObject* parent)
    : QObject(parent)
    , m_record(std::make_shared<DatabaseWaitRecord>())
    , m_dialog(dialog)
{
    m_timer.setInterval(ReadEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &WorkerWaitWatch::readRecord);
}

WorkerWaitWatch::~WorkerWaitWatch() = default;

void WorkerWaitWatch::start()
{
    if (m_dialog)
        m_timer.start();
}

void WorkerWaitWatch::stop()
{
    m_timer.stop();
}

void WorkerWaitWatch::watchThisThread()
{
    SqliteBusyWait::recordThreadWaits(m_record);
}

void WorkerWaitWatch::readRecord()
{
    const DatabaseWaitRecord::Reading reading = m_record->read();
    // Told only while the worker truly waits: a step it makes after is queued behind this.
    if (!reading.waiting || !m_dialog)
        return;
    const int second = reading.waitedMs / 1000;
    // Waits of 1000 to 1999 ms all give second 1, so ten or so ticks tell the dialog once; another
    // wait is told even within the same second.
    if (reading.wait == m_toldWait && second == m_toldSecond)
        return;
    m_toldWait = reading.wait;
    m_toldSecond = second;
    QMetaObject::invokeMethod(m_dialog.data(), "showWaitForDatabase", Qt::DirectConnection,
                              Q_ARG(int, reading.waitedMs), Q_ARG(int, reading.allowedMs));
}
