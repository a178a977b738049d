#include "database/WindowAction.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// All of it touched on the window's thread only.
// The generation of the action running at each depth, from 0 to the deepest running.
std::vector<quint64> g_generations;
quint64 g_lastGeneration = 0;
// Loops of other actions run inside an action without an event loop of their own (OthersRun).
int g_othersRuns = 0;
QPointer<QAbstractEventDispatcher> g_watched;

bool onWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

int currentDepth()
{
    return QThread::currentThread()->loopLevel() + g_othersRuns;
}

// Keeps the actions of the depths up to `running` as they are, ends those deeper and makes the
// one at `fresh` (and any deeper up to `running`) new.
void keepActionsUpTo(int running, int fresh)
{
    const size_t kept = size_t(std::max(0, std::min(fresh, running + 1)));
    if (g_generations.size() > kept)
        g_generations.resize(kept);
    while (g_generations.size() < size_t(running + 1))
        g_generations.push_back(++g_lastGeneration);
}

// The loop at the depth is about to wait for its next event: the action it ran is over, and
// every one deeper with it.
void watchLoops()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher || g_watched == dispatcher)
        return;
    g_watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, []() {
        if (onWindowThread()) {
            const int depth = currentDepth();
            keepActionsUpTo(depth, depth);
        }
    });
}

} // namespace

WindowAction::Id WindowAction::current()
{
    if (!onWindowThread())
        return Id();
    watchLoops();
    const int depth = currentDepth();
    // Code runs at this depth: the loops deeper than it have ended.
    keepActionsUpTo(depth, depth + 1);
    return Id{depth, g_generations[size_t(depth)]};
}

bool WindowAction::isRunning(const Id& action)
{
    if (action.depth < 0)
        return !onWindowThread();
    const Id now = current();
    return action.depth <= now.depth && g_generations[size_t(action.depth)] == action.generation;
}

WindowAction::OthersRun::OthersRun()
    : m_counted(onWindowThread())
{
    if (!m_counted)
        return;
    const int depth = current().depth;
    ++g_othersRuns;
    keepActionsUpTo(depth + 1, depth + 1);
}

WindowAction::OthersRun::~OthersRun()
{
    if (!m_counted)
        return;
    --g_othersRuns;
    const int depth = currentDepth();
    keepActionsUpTo(depth, depth + 1);
}
