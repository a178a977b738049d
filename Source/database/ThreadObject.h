#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

class QTimer;

// A job that works in small steps on a worker thread, one step per expiry of a 0 ms idle
// timer, so that the thread's event loop stays responsive between steps.
class ThreadObject : public QObject
{
    Q_OBJECT
public:
    explicit ThreadObject(QObject* parent = nullptr);
    ~ThreadObject() override;

    // Prepares the job and starts stepping; false when there is nothing to run.
    virtual bool start();
    // Does one step; false stops the stepping (finished or failed).
    virtual bool onIdle();

    void setAborted(bool aborted);
    bool isAborted() const;
    // Blocks the calling thread until the job is aborted or the time is up; true when aborted.
    bool waitForAbort(int timeoutMs) const;

    void setIdleTimerActive(bool active);
    // True while another step is due; false once the job has finished, failed or been aborted.
    bool isStepping() const;

signals:
    // The job asks its host to stop (it has failed).
    void abort();
    // The job has finished.
    void done();
    void error(const QString& text, int code);
    // Fraction done, 0 to 1.
    void updateProgress(float fraction);
    // 0 the progress dialog's title, 1 its information line.
    void setInfo(int which, const QString& text);

private slots:
    void onIdleTimeout();

private:
    QTimer* m_idleTimer;
    bool m_aborted;
    mutable QMutex m_mutex;
    mutable QWaitCondition m_abortedChanged;
};
