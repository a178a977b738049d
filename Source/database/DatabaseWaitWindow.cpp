#include "database/DatabaseWaitWindow.h"

#include "support/DialogMessage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Each pass of a wait: the window's events, then a pause up to this long.
const int DatabaseWaitStepMs = 10;
} // namespace

DatabaseWaitWindow::DatabaseWaitWindow(QWidget* parent)
    : QDialog(parent)
    , m_text(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_stop(new QPushButton(this))
    , m_ended(new QTimer(this))
    , m_stopped(false)
{
    setObjectName(QLatin1String(objectNameOfWindow()));
    //: Title of the window shown while the program waits for another program that holds the database
    setWindowTitle(tr("Waiting for the database"));
    setWindowModality(Qt::ApplicationModal);
    // It goes by itself once the wait is over: a report of the wait opens over the window the
    // user works in instead.
    setProperty(Zv::notAReportParent(), true);
    m_text->setObjectName(QStringLiteral("waitText"));
    m_text->setWordWrap(true);
    m_bar->setObjectName(QStringLiteral("waitBar"));
    m_bar->setTextVisible(false);
    m_stop->setObjectName(QStringLiteral("stopWaiting"));
    //: Button of the window shown while the program waits for another program: gives up the wait
    m_stop->setText(tr("Stop waiting"));
    m_stop->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_stop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    connect(m_stop, &QPushButton::clicked, this, &DatabaseWaitWindow::stopWaiting);
    // Timers do not run during a wait: this one fires once the waiting statement has returned
    // to an event loop, the wait being over.
    m_ended->setSingleShot(true);
    m_ended->setInterval(0);
    connect(m_ended, &QTimer::timeout, this, &QWidget::hide);
}

DatabaseWaitWindow::~DatabaseWaitWindow()
{
    SqliteBusyWait::setWindow(nullptr);
}

void DatabaseWaitWindow::useForWaits()
{
    static DatabaseWaitWindow* window = nullptr;
    if (!window) {
        window = new DatabaseWaitWindow;
        // Gone with the application, before its widgets are.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete window;
            window = nullptr;
        });
    }
    SqliteBusyWait::setWindow(window);
}

const char* DatabaseWaitWindow::objectNameOfWindow()
{
    return "databaseWaitWindow";
}

bool DatabaseWaitWindow::wait(int waitedMs, int allowedMs)
{
    // A stop is pressed while this call runs the window's events, never between two calls.
    m_stopped = false;
    const bool show = !isVisible() && waitedMs >= ShowAfterMs;
    if (show)
        m_bar->setRange(0, std::max(1, allowedMs));
    if (show || isVisible()) {
        m_text->setText(SqliteBusyWait::waitingText(waitedMs, allowedMs));
        m_bar->setValue(std::min(waitedMs, m_bar->maximum()));
        m_ended->start();
    }
    if (show) {
        QDialog::show();
        raise();
        activateWindow();
    }
    QElapsedTimer pass;
    pass.start();
    // Until this window shows (and, being application modal, keeps input from every other window)
    // the user's input waits for the statement's end: a click meanwhile must not start other work.
    const QEventLoop::ProcessEventsFlags flags = QEventLoop::X11ExcludeTimers
        | (isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::processEvents(flags, DatabaseWaitStepMs);
    const qint64 left = DatabaseWaitStepMs - pass.elapsed();
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
    return !m_stopped;
}

void DatabaseWaitWindow::reject()
{
    // Escape or the window's close button: the user stops waiting.
    stopWaiting();
}

void DatabaseWaitWindow::stopWaiting()
{
    m_stopped = true;
    hide();
}
