#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace Ui {
class DialogProgress;
}

// The modal dialog of every long task: a progress bar, one line of information, the estimated
// remaining and finish times, and an Abort button. It ends only through accept() or abort();
// reject() is ignored, so neither Escape nor the close button ends a task.
class DialogProgress : public QDialog
{
    Q_OBJECT
public:
    DialogProgress(const QString& title, QWidget* parent);
    ~DialogProgress() override;

    bool isAborted() const;
    // Shows "Unknown" for both estimates until the next progress report: while nothing moves, no
    // estimate can be given.
    void showUnknownEstimate();

    // Makes this dialog the one that database jobs show.
    static void useForDatabaseJobs();

    // Whole seconds left when the fraction p was reached after the given seconds.
    static int remainingSeconds(float elapsedSeconds, float fraction);
    // Whole seconds left when the work went from the fraction `from` to `fraction` in the given
    // seconds: the rest at the pace of what was measured, never counting work done before the
    // measuring began as done in no time.
    static int remainingSeconds(float elapsedSeconds, float from, float fraction);
    // "%1s", "%1m %2s" or "%1h %2m".
    static QString remainingText(int seconds);

    // The monotonic clock, in milliseconds, that the estimates are measured with; the default is
    // the system's steady clock.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

signals:
    void progressAbortRequest();

public slots:
    // The fraction done, 0 to 1; a negative value means that none can be given.
    void updateProgress(float fraction);
    // 0 sets the window title, 1 the information line.
    void setInfo(int which, const QString& text);
    // While the task's worker waits for another program that holds the database, the
    // information line says so and counts the seconds (the milliseconds waited of those
    // allowed); the task's own line comes back with its next line or progress step.
    void showWaitForDatabase(int waitedMs, int allowedMs);
    // Ends the dialog as rejected and marks it aborted.
    void abort();
    void reject() override;

protected slots:
    void abortBtnClicked();

private:
    Ui::DialogProgress* m_ui;
    qint64 nowMs() const;

    Clock m_clock;
    QElapsedTimer m_steady;
    // When the first fraction came, and that fraction; negative while no estimate is being
    // measured.
    qint64 m_startMs = -1;
    float m_startFraction = 0.0f;
    bool m_aborted;
    // While a wait for another program is shown (m_waitShown), the information line it took the
    // place of; kept from the last wait otherwise, and not read.
    QString m_lineBeforeWait;
    bool m_waitShown = false;
};
