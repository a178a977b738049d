/*
 * Turns the report of a finished job into one notice. tellJobDone gives the report to the
 * presenter when one is set; otherwise it fills a question from shownText and details and asks it.
 * Both texts run through the same list formatter, once with a line limit and once without. The
 * presenter is shared by the whole process and read and replaced under a mutex.
 */
#include "support/JobReport.h"

#include "support/UserQuestion.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace Zv {

namespace {
QMutex g_jobReportLock;
JobReportPresenter g_jobReportPresenter;

// A negative most means no limit. With 13 lines and a limit of 10, ten lines and "… and 3 more"
// follow the heading; exactly 10 lines get no closing line.
QString jobReportListText(const JobReport::List& list, int most)
{
    QStringList lines;
    if (!list.heading.isEmpty())
        lines << list.heading;
    const int shown = most < 0 ? list.lines.size() : qMin(most, list.lines.size());
    lines << list.lines.mid(0, shown);
    if (shown < list.lines.size())
        //: Last line of a list cut short in the notice of a finished job; %1 lines are left out, shown
        //: behind the notice's Show Details button
        lines << QCoreApplication::translate("Zv::JobReport", "… and %1 more (see Show Details)")
                     .arg(list.lines.size() - shown);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

QString JobReport::shownText() const
{
    QStringList parts;
    if (!text.isEmpty())
        parts << text;
    // A list without lines is dropped together with its heading.
    for (const List& list : lists) {
        if (!list.lines.isEmpty())
            parts << jobReportListText(list, shownLines);
    }
    return parts.join(QStringLiteral("\n\n"));
}

QString JobReport::details() const
{
    bool cut = false;
    // Same bound as in jobReportListText, so details exist exactly when a shown list ends by
    // pointing to them.
    for (const List& list : lists)
        cut = cut || list.lines.size() > shownLines;
    if (!cut)
        return QString();
    QStringList parts;
    for (const List& list : lists) {
        if (!list.lines.isEmpty())
            parts << jobReportListText(list, -1);
    }
    return parts.join(QStringLiteral("\n\n"));
}

void tellJobDone(const JobReport& report)
{
    // Copied under the lock but called after it is released, so a presenter may call
    // setJobReportPresenter without a deadlock.
    JobReportPresenter presenter;
    {
        QMutexLocker locker(&g_jobReportLock);
        presenter = g_jobReportPresenter;
    }
    if (presenter) {
        presenter(report);
        return;
    }
    UserQuestion notice;
    notice.objectName = report.objectName;
    notice.title = report.title;
    notice.text = report.shownText();
    notice.details = report.details();
    notice.icon = report.incomplete ? UserQuestion::Warning : UserQuestion::Information;
    notice.answers = UserQuestion::Ok;
    notice.defaultAnswer = UserQuestion::Ok;
    notice.parent = report.parent;
    askUser(notice);
}

void setJobReportPresenter(JobReportPresenter presenter)
{
    QMutexLocker locker(&g_jobReportLock);
    g_jobReportPresenter = std::move(presenter);
}

} // namespace Zv
