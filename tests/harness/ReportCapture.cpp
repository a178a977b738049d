#include "ReportCapture.h"

#include "support/MessageHandler.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTest>
#include <QThread>
#include <QCoreApplication>

namespace {
QMutex g_routeLock;
ReportCapture* g_current = nullptr;
} // namespace

struct ReportRouter
{
    static void route(int level, int code, const QString& text, const char* file, int line)
    {
        CapturedReport r{level, code, text, QString::fromLocal8Bit(file ? file : ""), line};
        QMutexLocker locker(&g_routeLock);
        if (g_current) {
            g_current->record(r);
            return;
        }
        const QByteArray msg = QStringLiteral("unexpected user report: level %1 code %2 \"%3\" at %4:%5")
                                   .arg(level).arg(code).arg(text, r.file).arg(line).toLocal8Bit();
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            QTest::qFail(msg.constData(), __FILE__, __LINE__);
        else
            qCritical("%s", msg.constData());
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
    g_current = m_outer;
}

void ReportCapture::record(const CapturedReport& report)
{
    QMutexLocker locker(&m_lock);
    m_reports.append(report);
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

void ReportCapture::installDefault()
{
    Zv::setReportPresenter(&ReportRouter::route);
}

ShowReportDialogs::ShowReportDialogs()
{
    Zv::setReportPresenter(nullptr);
}

ShowReportDialogs::~ShowReportDialogs()
{
    ReportCapture::installDefault();
}
