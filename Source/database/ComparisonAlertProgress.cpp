#include "database/ComparisonAlertProgress.h"

#include "support/ShowDrawn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace {
// How long the window system is given at most to show the dialog before the search starts.
const int alertProgressExposeWaitMs = 2000;
} // namespace

bool findComparisonAlerts(QList<ResultSetComparison>& alerts, Database& database,
                          const std::function<void(QProgressDialog&)>& beforeFirstStep)
{
    //: Label of the progress dialog while comparison alerts are searched
    QProgressDialog progress(QCoreApplication::translate("QObject", "Operation in progress"),
                             //: Button of the progress dialog while comparison alerts are searched
                             QCoreApplication::translate("QObject", "Cancel"), 0, 0);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);

    ComparisonAlertSearch search(database);
    // The dialog is redrawn, and its Cancel button heard, at most once per thousandth of the way
    // and ten times a second, and at the end: a redraw per result set would cost more than the
    // comparisons on a large database.
    int shownStep = -1;
    QElapsedTimer sinceShown;
    search.setProgressHook([&](int reached, int total) {
        if (reached == 0) {
            progress.setRange(0, total);
            progress.setValue(0);
            // Drawn, with its label and Cancel, before a search in this thread takes the loop.
            Zv::showDrawn(&progress, alertProgressExposeWaitMs);
            if (beforeFirstStep)
                beforeFirstStep(progress);
            return;
        }
        const int step = int(qint64(reached) * 1000 / total);
        if ((step != shownStep && (!sinceShown.isValid() || sinceShown.hasExpired(100))) || reached == total) {
            shownStep = step;
            progress.setValue(reached);
            sinceShown.start();
        }
    });
    search.setCancelHook([&]() { return progress.wasCanceled(); });

    const bool completed = search.run(alerts);
    progress.close();
    return completed;
}
