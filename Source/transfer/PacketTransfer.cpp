/*
 * Stores each packet the source signals under a mutex, then announces its id so that a receiver
 * can fetch the payload with packet().
 */
#include "transfer/PacketTransfer.h"

#include <QMutexLocker>

PacketTransfer::PacketTransfer(int value, QObject* source)
    : m_source(source)
    , m_value(value)
    , m_stop(false)
{
    // Matched by text at run time: a source lacking this signal still compiles, but delivers
    // nothing.
    if (m_source)
        connect(m_source, SIGNAL(readPacket(quint8, const QByteArray&)), this,
                SLOT(packetReceived(quint8, const QByteArray&)));
}

PacketTransfer::~PacketTransfer()
{
    {
        QMutexLocker locker(&m_mutex);
        m_stop = true;
    }
    wait();
}

QByteArray PacketTransfer::packet(quint8 id)
{
    QMutexLocker locker(&m_mutex);
    return m_packets[id];
}

int PacketTransfer::value() const
{
    return m_value;
}

bool PacketTransfer::isStopRequested()
{
    QMutexLocker locker(&m_mutex);
    return m_stop;
}

void PacketTransfer::quit()
{
    QMutexLocker locker(&m_mutex);
    m_stop = true;
}

void PacketTransfer::packetReceived(quint8 id, const QByteArray& data)
{
    {
        QMutexLocker locker(&m_mutex);
        m_packets[id] = data;
    }
    // A directly connected slot may call packet(), which would deadlock if this non-recursive
    // mutex were still held.
    emit packetTransferFinished(id);
}

void PacketTransfer::run()
{
}
