/*
 * Shows a window, runs a nested event loop until its native window is exposed or the time is up,
 * then repaints it at once.
 */
#include "support/ShowDrawn.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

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
        // An Expose event also comes when a window stops being exposed, so the state is checked as
        // well.
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed())
            m_loop->quit();
        return false;
    }

private:
    QWindow* m_window;
    QEventLoop* m_loop;
};

} // namespace

namespace Zv {

void showDrawn(QWidget* window, int waitMs)
{
    window->show();
    QWindow* handle = window->windowHandle();
    if (handle && !handle->isExposed()) {
        QEventLoop loop;
        ExposeWait wait(handle, &loop);
        // With the loop as its context, the timer is dropped if the loop ends first.
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    window->repaint();
}

} // namespace Zv
