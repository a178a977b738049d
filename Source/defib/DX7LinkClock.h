#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <functional>

namespace DX7 {

// The times the analyser's link lives by, in one place so that tests can steer them: a
// monotonic millisecond clock that tests move forward, a hook called whenever a reply wait finds
// no bytes, the margin added to each reply's wire time, and the local time sent to set the
// analyser's clock.
class DX7LinkClock
{
public:
    enum { DefaultReplyMarginMs = 200 };

    static qint64 nowMs();
    // Every later reading of nowMs() is that much later.
    static void advance(qint64 ms);

    // Called with the bytes received so far in this wait, each time a reply wait has no bytes
    // left to look at (before it reads the clock). Empty: nothing is called.
    using PollHook = std::function<void(qint64 bytesReceived)>;
    static void setPollHook(PollHook hook);
    static void poll(qint64 bytesReceived);

    // Milliseconds a reply may take beyond the wire time of its request.
    static int replyMarginMs();
    static void setReplyMarginMs(int ms);

    // The computer's local date and time, or the one set (an invalid one: the computer's again).
    static QDateTime localDateTime();
    static void setLocalDateTime(const QDateTime& dateTime);

    // Back to the real clocks, no hook, the default margin.
    static void reset();
};

} // namespace DX7
