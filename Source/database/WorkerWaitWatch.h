#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class DatabaseWaitRecord;

// A watch of a worker's database wait, on the window's thread: while one of the worker's
// statements waits for another program that holds the database, the worker's progress dialog says
// so (its slot showWaitForDatabase(int waitedMs, int allowedMs)), at each new wait and then once
// each whole second waited; the dialog's own line comes back with the worker's next line or step.
// The worker's busy handler only notes its wait in a record (DatabaseWaitRecord); a timer here
// reads it, so that nothing of the program runs inside SQLite's busy handler.
class WorkerWaitWatch : public QObject
{
    Q_OBJECT
public:
    // How often the record is read while the window's thread runs its events, in milliseconds.
    static const int ReadEveryMs = 100;

    // Made on the window's thread; a null dialog is never told.
    explicit WorkerWaitWatch(QObject* dialog, QObject* parent = nullptr);
    ~WorkerWaitWatch() override;

    // The reading begins and ends (on the window's thread): from before the worker starts until
    // it has ended.
    void start();
    void stop();

    // Called on the worker's thread before its first statement: its waits are noted for this
    // watch from now on, until the thread ends or notes them elsewhere
    // (SqliteBusyWait::recordThreadWaits).
    void watchThisThread();

public slots:
    // Reads the record and tells the dialog what is new (the timer's work).
    void readRecord();

private:
    std::shared_ptr<DatabaseWaitRecord> m_record;
    QPointer<QObject> m_dialog;
    QTimer m_timer;
    // The wait last told, and its whole second.
    unsigned m_toldWait = 0;
    int m_toldSecond = -1;
};
