#include "database/ComparisonAlertProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

namespace {
// How long the window system is given at most to show the dialog before the search starts.
const int alertProgressExposeWaitMs = 2000;

// Ends an event loop once a window is shown on the screen.
class ExposeWait : public QObject
{
public:
    ExposeWait(QWindow* window, QEventLoop* loop)
        : m_window(window)
        , m_loop(loop)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed())
            m_loop->quit();
        return false;
    }

private:
    QWindow* m_window;
    QEventLoop* m_loop;
};

// Shows the dialog and draws it, with its label and Cancel, once the window system has put it
// on the screen: a search that runs in the event loop's thread would otherwise leave it a frame
// with nothing in it until its first redraw.
void showDrawn(QProgressDialog& progress)
{
    progress.show();
    QWindow* window = progress.windowHandle();
    if (window && !window->isExposed()) {
        QEventLoop loop;
        ExposeWait wait(window, &loop);
        QTimer::singleShot(alertProgressExposeWaitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    progress.repaint();
}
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
            showDrawn(progress);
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
