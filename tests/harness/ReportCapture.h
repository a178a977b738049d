#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

// Records user reports while alive instead of showing them. Outside any capture a report is
// unexpected and fails the running test, on whichever thread it was made: a report from another
// thread fails the test as soon as the GUI thread runs an event loop, at the latest when the
// test function ends. Captures nest: the innermost one records.
struct CapturedReport
{
    int level;
    int code;
    QString text;
    QString file;
    int line;
};

class ReportCapture
{
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    QList<CapturedReport> reports() const;
    int count() const;
    bool has(int level, int code) const;
    // Number of reports of the level and code.
    int count(int level, int code) const;
    void clear();
    // Called on the reporting thread with each report recorded, while the code that made it
    // waits for the report to end (as a user reads a box): for what happens "while the box is
    // open".
    void onReport(std::function<void(const CapturedReport&)> handler);

    // Installs the presenter that routes reports to the innermost capture (done by the harness).
    static void installDefault();
    // Takes the unexpected reports of other threads that have not failed a test yet (made after
    // the last test function ended).
    static QStringList takePendingReports();

private:
    friend struct ReportRouter;
    void record(const CapturedReport& report);

    mutable QMutex m_lock;
    QList<CapturedReport> m_reports;
    std::function<void(const CapturedReport&)> m_onReport;
    ReportCapture* m_outer;
};
