#include "transfer/DialogProgress.h"

#include "ui_DialogProgress.h"

#include "database/ProgressDialogFactory.h"
#include "database/SqliteBusyWait.h"

#include <QDateTime>

#include <cmath>
#include <limits>

DialogProgress::DialogProgress(const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogProgress)
    , m_aborted(false)
{
    m_ui->setupUi(this);
    setWindowTitle(title);
    m_ui->progressBar->setRange(0, 100);
    m_ui->progressBar->setValue(0);
    m_steady.start();
    connect(m_ui->abortButton, SIGNAL(pressed()), this, SLOT(abortBtnClicked()));
}

DialogProgress::~DialogProgress()
{
    delete m_ui;
}

bool DialogProgress::isAborted() const
{
    return m_aborted;
}

void DialogProgress::useForDatabaseJobs()
{
    setProgressDialogFactory([](const QString& title, QObject* parent) -> QObject* {
        return new DialogProgress(title, qobject_cast<QWidget*>(parent));
    });
}

int DialogProgress::remainingSeconds(float elapsedSeconds, float fraction)
{
    return remainingSeconds(elapsedSeconds, 0.0f, fraction);
}

int DialogProgress::remainingSeconds(float elapsedSeconds, float from, float fraction)
{
    const double remaining = (1.0 - fraction) * (elapsedSeconds / (double(fraction) - double(from)));
    if (!std::isfinite(remaining) || remaining < 0.0 || remaining >= double(std::numeric_limits<int>::max() - 1))
        return -1;
    return int(remaining) + 1;
}

QString DialogProgress::remainingText(int seconds)
{
    if (seconds < 60)
        //: Estimated remaining time in the progress dialog under a minute; %1 is seconds
        return tr("%1s").arg(seconds);
    if (seconds < 3600)
        //: Estimated remaining time in the progress dialog under an hour; %1 is minutes, %2 seconds
        return tr("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    //: Estimated remaining time in the progress dialog of an hour or more; %1 is hours, %2 minutes
    return tr("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

void DialogProgress::setClock(Clock clock)
{
    m_clock = std::move(clock);
    m_startMs = -1;
}

qint64 DialogProgress::nowMs() const
{
    return m_clock ? m_clock() : m_steady.elapsed();
}

void DialogProgress::updateProgress(float fraction)
{
    // A step: the wait for another program is over.
    if (m_waitShown) {
        m_waitShown = false;
        m_ui->detailedInfo->setText(m_lineBeforeWait);
    }
    if (fraction < 0.0f) {
        m_ui->progressBar->setMaximum(0);
        if (m_startMs >= 0) {
            showUnknownEstimate();
            m_startMs = -1;
        }
        return;
    }
    // Values above the whole are shown as the whole.
    fraction = qMin(fraction, 1.0f);
    if (m_startMs < 0) {
        // The work done before this first report (the dialog may begin to hear of it late) is
        // not timed: the pace is measured from here.
        m_startMs = nowMs();
        m_startFraction = fraction;
    } else {
        const float elapsed = float((nowMs() - m_startMs) / 1000.0);
        const int remaining = remainingSeconds(elapsed, m_startFraction, fraction);
        if (remaining < 0) {
            // Nothing done yet: no estimate can be made.
            showUnknownEstimate();
        } else {
            m_ui->finishTime->setText(QTime::currentTime().addSecs(remaining).toString(QStringLiteral("HH:mm:ss")));
            m_ui->timeRemaining->setText(remainingText(remaining));
        }
    }
    m_ui->progressBar->setMaximum(100);
    m_ui->progressBar->setValue(int(fraction * 100.0f));
}

void DialogProgress::setInfo(int which, const QString& text)
{
    if (which == 0)
        setWindowTitle(text);
    else if (which == 1) {
        m_waitShown = false;
        m_ui->detailedInfo->setText(text);
    }
}

void DialogProgress::showWaitForDatabase(int waitedMs, int allowedMs)
{
    if (!m_waitShown) {
        m_lineBeforeWait = m_ui->detailedInfo->text();
        m_waitShown = true;
    }
    m_ui->detailedInfo->setText(SqliteBusyWait::waitingText(waitedMs, allowedMs));
}

void DialogProgress::abort()
{
    m_aborted = true;
    QDialog::reject();
}

void DialogProgress::reject()
{
}

void DialogProgress::abortBtnClicked()
{
    //: Text of the progress dialog after the user pressed Abort, until the task has stopped
    m_ui->detailedInfo->setText(tr("Aborting... Please wait while the task terminates ..."));
    m_ui->progressBar->setMaximum(0);
    emit progressAbortRequest();
}

void DialogProgress::showUnknownEstimate()
{
    //: Estimated remaining time or finish time in the progress dialog while no estimate can be made
    m_ui->timeRemaining->setText(tr("Unknown"));
    //: Estimated remaining time or finish time in the progress dialog while no estimate can be made
    m_ui->finishTime->setText(tr("Unknown"));
}
