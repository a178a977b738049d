/*
 * Routes each user report to the innermost live ReportCapture, or turns it into a failure of the
 * running QtTest function when there is none. Captures form a stack through g_current and m_outer,
 * guarded by g_routeLock. A report outside any capture fails the test at once on the GUI thread,
 * while one from another thread waits in g_pending until an object deleted on the GUI thread
 * raises the failure.
 */
#include "ReportCapture.h"

#include "support/MessageHandler.h"

#include <QDebug>
#include <QStringList>
#include <QMutexLocker>
#include <QTest>
#include <QThread>
#include <QCoreApplication>

namespace {
QMutex g_routeLock;
ReportCapture* g_current = nullptr;

// Reports made on other threads outside any capture, waiting for the GUI thread to fail the
// running test with them.
QMutex g_pendingLock;
QStringList g_pending;

void failPendingWorkerReports()
{
    QStringList pending;
    {
        QMutexLocker locker(&g_pendingLock);
        // Swapping empties the shared list under the lock, so the failures are raised without it
        // and a later flusher finds nothing to repeat.
        pending.swap(g_pending);
    }
    for (const QString& text : qAsConst(pending))
        QTest::qFail(text.toLocal8Bit().constData(), __FILE__, __LINE__);
}

// Posted to the GUI thread for deletion: QtTest deletes such objects before it closes the
// running test function, and an event loop of the test deletes them sooner.
class PendingReportsFlusher : public QObject
{
public:
    ~PendingReportsFlusher() override { failPendingWorkerReports(); }
};
} // namespace

struct ReportRouter
{
    static void route(int level, int code, const QString& text, const char* file, int line)
    {
        CapturedReport r{level, code, text, QString::fromLocal8Bit(file ? file : ""), line};
        QMutexLocker locker(&g_routeLock);
        if (g_current) {
            // The route lock stays held until record() returns, so a capture cannot end while a
            // report is being delivered to it. A handler set with onReport() must therefore not
            // make a report or open or end a capture itself.
            g_current->record(r);
            return;
        }
        const QString msg = QStringLiteral("unexpected user report: level %1 code %2 \"%3\" at %4:%5")
                                .arg(level).arg(code).arg(text, r.file).arg(line);
        QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread()) {
            QTest::qFail(msg.toLocal8Bit().constData(), __FILE__, __LINE__);
            return;
        }
        {
            QMutexLocker pendingLocker(&g_pendingLock);
            g_pending.append(msg + QStringLiteral(" (on a worker thread)"));
        }
        qCritical("%s", msg.toLocal8Bit().constData());
        if (app) {
            auto* flusher = new PendingReportsFlusher;
            // The move comes first: deleteLater() queues the deletion for the thread the object
            // belongs to, and the destructor has to run on the GUI thread.
            flusher->moveToThread(app->thread());
            flusher->deleteLater();
        }
    }
};

ReportCapture::ReportCapture()
{
    QMutexLocker locker(&g_routeLock);
    m_outer = g_current;
    g_current = this;
}

ReportCapture::~ReportCapture()
{
    QMutexLocker locker(&g_routeLock);
    // Captures must end in the reverse order of their construction for this to restore the right
    // one.
    g_current = m_outer;
}

void ReportCapture::record(const CapturedReport& report)
{
    std::function<void(const CapturedReport&)> onReport;
    {
        QMutexLocker locker(&m_lock);
        m_reports.append(report);
        // The handler is copied so that it runs without m_lock and can itself call reports(),
        // count() or clear().
        onReport = m_onReport;
    }
    if (onReport)
        onReport(report);
}

void ReportCapture::onReport(std::function<void(const CapturedReport&)> handler)
{
    QMutexLocker locker(&m_lock);
    m_onReport = std::move(handler);
}

QList<CapturedReport> ReportCapture::reports() const
{
    QMutexLocker locker(&m_lock);
    return m_reports;
}

int ReportCapture::count() const
{
    QMutexLocker locker(&m_lock);
    return m_reports.size();
}

bool ReportCapture::has(int level, int code) const
{
    return count(level, code) > 0;
}

int ReportCapture::count(int level, int code) const
{
    QMutexLocker locker(&m_lock);
    int n = 0;
    for (const CapturedReport& r : m_reports)
        n += (r.level == level && r.code == code) ? 1 : 0;
    return n;
}

void ReportCapture::clear()
{
    QMutexLocker locker(&m_lock);
    m_reports.clear();
}

QStringList ReportCapture::takePendingReports()
{
    QMutexLocker locker(&g_pendingLock);
    QStringList pending;
    pending.swap(g_pending);
    return pending;
}

void ReportCapture::installDefault()
{
    Zv::setReportPresenter(&ReportRouter::route);
}
