/*
 * Keeps the live captures as a stack linked through m_outer and appends each incoming report to
 * the top one. Reports arrive through the router only once installDefault() has run. One mutex
 * guards the stack and the lists, so reports may come from other threads.
 */
#include "JobReportCapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_jobReportLock;
JobReportCapture* g_jobReportCapture = nullptr;
} // namespace

struct JobReportRouter
{
    static void route(const Zv::JobReport& report)
    {
        QMutexLocker locker(&g_jobReportLock);
        if (g_jobReportCapture)
            g_jobReportCapture->m_reports.append(report);
    }
};

JobReportCapture::JobReportCapture()
{
    QMutexLocker locker(&g_jobReportLock);
    // The destructor puts this pointer back unchecked, so captures must end in the reverse order
    // of their making.
    m_outer = g_jobReportCapture;
    g_jobReportCapture = this;
}

JobReportCapture::~JobReportCapture()
{
    QMutexLocker locker(&g_jobReportLock);
    g_jobReportCapture = m_outer;
}

QList<Zv::JobReport> JobReportCapture::reports() const
{
    QMutexLocker locker(&g_jobReportLock);
    return m_reports;
}

QStringList JobReportCapture::texts() const
{
    QStringList texts;
    // reports() returns a copy, so shownText() runs without the lock.
    for (const Zv::JobReport& report : reports())
        texts << report.shownText();
    return texts;
}

int JobReportCapture::count() const
{
    return reports().size();
}

void JobReportCapture::clear()
{
    QMutexLocker locker(&g_jobReportLock);
    m_reports.clear();
}

void JobReportCapture::installDefault()
{
    Zv::setJobReportPresenter(&JobReportRouter::route);
}

ShowJobReportBoxes::ShowJobReportBoxes()
{
    Zv::setJobReportPresenter(nullptr);
}

ShowJobReportBoxes::~ShowJobReportBoxes()
{
    // Installs the capture routing whatever presenter was set before.
    JobReportCapture::installDefault();
}
