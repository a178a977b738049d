#pragma once

#include <QObject>

class QTimer;

// A repeating or single-shot timer on the remote control's clock (IrvenaClock).
class IrvenaTimer : public QObject
{
    Q_OBJECT
public:
    explicit IrvenaTimer(QObject* parent = nullptr);
    ~IrvenaTimer() override;

    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    // (Re)starts the timer with the interval.
    void start(int intervalMs);
    void stop();
    bool isActive() const;
    int interval() const { return m_interval; }

signals:
    void timeout();

private:
    friend class IrvenaClock;
    // Manual clock: fires when the clock reaches the deadline.
    void fire();

    bool m_manual;
    bool m_singleShot;
    bool m_active;
    int m_interval;
    qint64 m_deadline;
    QTimer* m_timer;
};
