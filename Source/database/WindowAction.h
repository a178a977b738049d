#pragma once

#include <QtGlobal>

// The action the window's thread runs now. An action is what an event loop of the window's thread
// runs for one of its events (a click, a timer, a serial line's data, a queued call) until that
// loop waits for the next event. A loop run inside an action (a box's, a dialog's, the wait
// window's between a statement's tries) runs other actions, one deeper: they are not the action
// that runs the loop, and it goes on after them as it was.
//
// What belongs to an action (the SQL status it left) is kept under its Id and holds while that
// action runs: not in the actions of a loop run inside it, and no longer once its loop waits again
// or has ended. On any other thread there is one action, which never ends.
class WindowAction
{
public:
    struct Id
    {
        int depth = -1;        // -1 off the window's thread
        quint64 generation = 0; // which of the actions run at that depth
        bool operator==(const Id& other) const { return depth == other.depth && generation == other.generation; }
        bool operator!=(const Id& other) const { return !(*this == other); }
    };

    // The action running now.
    static Id current();
    // Whether the action is still running (it may be waiting for a loop run inside it).
    static bool isRunning(const Id& action);

    // While it lives, the window's thread runs the events of other actions inside the action
    // running (as QCoreApplication::processEvents does): they run one deeper. Nothing off the
    // window's thread.
    class OthersRun
    {
    public:
        OthersRun();
        ~OthersRun();
        OthersRun(const OthersRun&) = delete;
        OthersRun& operator=(const OthersRun&) = delete;

    private:
        bool m_counted;
    };
};
