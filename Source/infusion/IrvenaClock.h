#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>

class IrvenaTimer;

// The time of the infusion analyser's remote control: its link timers and its "now". Normally
// the system clock and Qt timers; switched to manual, time stands still until advance() moves
// it, firing the due timers in order on the way.
class IrvenaClock : public QObject
{
    Q_OBJECT
public:
    static IrvenaClock* instance();

    // Manual time starting at `start`; timers made before keep the mode they were made in.
    void setManual(const QDateTime& start);
    void setReal();
    bool isManual() const { return m_manual; }

    QDateTime now() const;
    // Manual mode: moves time on by ms, firing every timer that falls due, earliest first.
    void advance(qint64 ms);

signals:
    // A timer was started (manual mode), with its interval.
    void timerStarted(int intervalMs);

private:
    friend class IrvenaTimer;
    IrvenaClock();
    void add(IrvenaTimer* timer);
    void remove(IrvenaTimer* timer);
    qint64 nowMs() const { return m_nowMs; }

    bool m_manual;
    QDateTime m_start;
    qint64 m_nowMs;
    QList<IrvenaTimer*> m_timers;
};
