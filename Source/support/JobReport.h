#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace Zv {

// What a finished job tells the user once it has ended: what it wrote and where (the files with
// their folders, the tester and its port), and, when it was stopped or part of it failed, what it
// did not write. Every job that writes for the user (the database export, the uploads, saved and
// printed certificates) ends through tellJobDone, so each says it the same way: one notice, an
// information when everything asked for was written, a warning otherwise.
struct JobReport
{
    // A list the text speaks of, one item a line, under its heading.
    struct List
    {
        QString heading;
        QStringList lines;
    };

    QString objectName = QStringLiteral("jobReport"); // names the notice's box
    QString title;
    // What was written and where, in whole sentences.
    QString text;
    // Shown under the text, each with at most shownLines lines; the lists of a notice that cuts
    // one are given whole behind Show Details.
    QList<List> lists;
    // The job was stopped, or something asked for was not written.
    bool incomplete = false;
    QObject* parent = nullptr; // the window the job belongs to

    static constexpr int shownLines = 10;

    // The notice's text and its details (empty when every list is shown whole).
    QString shownText() const;
    QString details() const;
};

// Tells the user what the job did: through the presenter when one is set, else as a question with
// the one answer Ok (a message box on the job's window in the program; in a program without a
// window nobody is asked).
void tellJobDone(const JobReport& report);

using JobReportPresenter = std::function<void(const JobReport& report)>;
// A presenter set here receives every notice in place of the box (automated checks); null
// restores the box.
void setJobReportPresenter(JobReportPresenter presenter);

} // namespace Zv
