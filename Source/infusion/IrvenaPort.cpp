/*
 * Drives a serial port from the event loop. When the descriptor turns readable, lineReadable()
 * reads a chunk into the port's buffer, the port's readyRead is passed on, and the receiver
 * collects the bytes with readAll().
 */
#include "infusion/IrvenaPort.h"

#include <QSocketNotifier>

namespace {
const int IrvenaPortReadChunk = 4096;
}

IrvenaPort::IrvenaPort(QObject* parent)
    : QObject(parent)
    , m_notifier(nullptr)
{
    connect(&m_port, &Zv::SerialPort::readyRead, this, &IrvenaPort::readyRead);
}

IrvenaPort::~IrvenaPort()
{
    close();
}

bool IrvenaPort::open(const QString& portName)
{
    close();
    if (!m_port.open(portName, BaudRate))
        return false;
    // Each open makes a new, enabled notifier, so reopening also restores waking after
    // lineReadable() has switched it off.
    m_notifier = new QSocketNotifier(m_port.descriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &IrvenaPort::lineReadable);
    return true;
}

void IrvenaPort::close()
{
    // The notifier goes before the descriptor it watches is closed. Deleting null does nothing, so
    // close() may be called repeatedly.
    delete m_notifier;
    m_notifier = nullptr;
    m_port.close();
}

bool IrvenaPort::isOpen() const
{
    return m_port.isOpen();
}

QString IrvenaPort::errorString() const
{
    return m_port.errorString();
}

void IrvenaPort::lineReadable()
{
    // A line that reports bytes but yields none has hung up; waking for it again would spin.
    if (!m_port.read(IrvenaPortReadChunk) && m_notifier)
        m_notifier->setEnabled(false);
}

QByteArray IrvenaPort::readAll()
{
    QByteArray bytes;
    m_port.takeBuffer(bytes);
    return bytes;
}

bool IrvenaPort::write(const QByteArray& bytes)
{
    return !bytes.isEmpty() && m_port.write(bytes) == bytes.size();
}
