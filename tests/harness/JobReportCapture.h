#pragma once

#include "support/JobReport.h"

#include <QList>
#include <QStringList>

// Records the notices finished jobs give (what they wrote and where, Zv::tellJobDone) while alive,
// in place of their boxes; outside any capture a notice is let go of unread, as a user who clicks
// Ok. Captures nest: the innermost one records. The harness's main installs the routing; a test
// that wants the boxes themselves (for a ModalAnswerer) makes a ShowJobReportBoxes.
class JobReportCapture
{
public:
    JobReportCapture();
    ~JobReportCapture();
    JobReportCapture(const JobReportCapture&) = delete;
    JobReportCapture& operator=(const JobReportCapture&) = delete;

    QList<Zv::JobReport> reports() const;
    // Each notice's text as its box shows it.
    QStringList texts() const;
    int count() const;
    void clear();

    // Routes every notice to the innermost capture (done by the harness).
    static void installDefault();

private:
    friend struct JobReportRouter;
    QList<Zv::JobReport> m_reports;
    JobReportCapture* m_outer;
};

// While alive, notices are shown in their boxes, as in the program.
class ShowJobReportBoxes
{
public:
    ShowJobReportBoxes();
    ~ShowJobReportBoxes();
    ShowJobReportBoxes(const ShowJobReportBoxes&) = delete;
    ShowJobReportBoxes& operator=(const ShowJobReportBoxes&) = delete;
};
