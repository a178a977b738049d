#pragma once

#include <QByteArray>
#include <QMutex>
#include <QThread>

#include <map>

// Collects the packets an object receives, by packet id, so that another thread can pick up the
// payload of a given id. The source's signal readPacket(quint8, const QByteArray&) feeds it; a
// later packet with the same id replaces the earlier one. The map and the stop flag are touched
// only under the lock, so packets may be stored on one thread and read on another.
class PacketTransfer : public QThread
{
    Q_OBJECT
public:
    PacketTransfer(int value, QObject* source);
    // Sets the stop flag and waits for the thread.
    ~PacketTransfer() override;

    // A copy of the payload of the id; empty for an id not received yet (which is then kept as
    // an empty entry).
    QByteArray packet(quint8 id);
    int value() const;
    bool isStopRequested();

signals:
    void packetTransferFinished(int id);
    void error(int code);

public slots:
    // Sets the stop flag; it does not end an event loop.
    void quit();
    // Stores the payload under the id, then tells packetTransferFinished(id) outside the lock.
    void packetReceived(quint8 id, const QByteArray& data);

protected:
    // Returns at once: the packets are stored by the slot, on whichever thread delivers them.
    void run() override;

private:
    QObject* m_source;
    int m_value;
    std::map<quint8, QByteArray> m_packets;
    QMutex m_mutex;
    bool m_stop;
};
