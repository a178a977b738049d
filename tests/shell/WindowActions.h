#pragma once

// The window's thread as a user drives it: each piece of work an action of its own, run by an
// event loop that waits for the next event once it is over; and a wait window that runs the
// window's events between a statement's tries, as the program's does.

#include "database/SqliteBusyWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace WindowActions {

// Runs the work as the window's event loop runs an action (a click, a timer).
inline void asAnAction(const std::function<void()>& work)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop, &work]() {
        work();
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

// Runs the window's events at each wait and calls the hook first, with how many waits are
// running (the outermost 1).
class EventsWait : public SqliteBusyWait::Window
{
public:
    std::function<void(int nesting)> hook;
    bool wait(int, int) override
    {
        ++m_nesting;
        if (hook)
            hook(m_nesting);
        QCoreApplication::processEvents();
        --m_nesting;
        return true;
    }

private:
    int m_nesting = 0;
};

} // namespace WindowActions
