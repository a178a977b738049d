/*
 * Adds a receive buffer, time limits and a default line setup to SerialLine. open() fills the
 * time-outs and line settings, lets subclasses change them through adjustTimeouts() and
 * adjustDcb(), then applies the line settings. Received bytes go from read() into m_buffer,
 * readyRead() announces them, and takeBuffer() hands them over.
 */
#include "support/SerialPort.h"

#include "support/PerformanceTimer.h"

#include <QDebug>
#include <QLoggingCategory>

namespace Zv {

SerialPort::SerialPort()
{
}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(const QString& name, int baud)
{
    // close() keeps unread bytes, so they are dropped here, even if this open then fails.
    m_buffer.clear();
    m_readFailed = false;
    // Another open of the same device would be refused by the exclusive open, and the old
    // descriptor would be lost: let go of it first.
    m_line.close();
    {
        PerformanceTimer timer(QStringLiteral("CreateFile"));
        if (!m_line.open(name)) {
            qDebug() << "SerialPort::open failed, error" << m_line.lastError();
            return false;
        }
    }
    m_line.discardQueues();

    // Reads return at once with what has arrived; a write may take 1 ms per byte plus a second.
    m_timeouts = SerialTimeouts();
    m_timeouts.readWaitMs = 0;
    m_timeouts.writePerByteMs = 1;
    m_timeouts.writeConstantMs = 1000;
    // read() and write() consult m_timeouts on each call, so what an override sets here holds
    // until the next open.
    adjustTimeouts(&m_timeouts);

    m_settings = SerialLineSettings();
    m_settings.baudRate = baud != 0 ? baud : 9600;
    m_settings.dataBits = 8;
    m_settings.parity = SerialLineSettings::NoParity;
    m_settings.stopBits = SerialLineSettings::OneStopBit;
    m_settings.dtrOn = true;
    m_settings.rtsOn = true;
    m_settings.ctsFlowControl = false;
    m_settings.xonXoffOutput = false;
    m_settings.xonXoffInput = false;
    m_settings.xonChar = 0x11;
    m_settings.xoffChar = 0x13;
    adjustDcb(&m_settings);

    // With baud 0 the hook has run and m_settings holds 9600, but neither the settings nor DTR and
    // RTS are sent to the device.
    if (baud == 0)
        return true;
    if (!m_line.apply(m_settings)) {
        qDebug() << "SerialPort::open: line settings refused, error" << m_line.lastError();
        m_line.close();
        return false;
    }
    // A pseudo-terminal has no modem lines; that is no reason to refuse the port.
    if (!m_line.setModemLines(m_settings.dtrOn, m_settings.rtsOn))
        qDebug() << "SerialPort::open: modem lines not set, error" << m_line.lastError();
    return true;
}

bool SerialPort::isOpen() const
{
    return m_line.isOpen();
}

void SerialPort::close()
{
    m_line.close();
}

int SerialPort::descriptor() const
{
    return m_line.descriptor();
}

bool SerialPort::read(int maxBytes)
{
    if (maxBytes <= 0 || !m_line.isOpen())
        return false;
    // Reads straight into the grown tail, then cuts off what was not filled: with 10 bytes held,
    // maxBytes 64 and 5 received, the size goes 10, 74, 15. The cut comes before readyRead(), so a
    // slot calling takeBuffer() gets no filler.
    const int before = m_buffer.size();
    m_buffer.resize(before + maxBytes);
    const qint64 n = m_line.read(m_buffer.data() + before, maxBytes, m_timeouts.readWaitMs);
    m_readFailed = n < 0;
    m_buffer.resize(before + int(qMax<qint64>(0, n)));
    if (n <= 0)
        return false;
    emit readyRead();
    return true;
}

bool SerialPort::isLineLost() const
{
    return m_readFailed || !m_line.isOpen() || m_line.hasHungUp();
}

void SerialPort::takeBuffer(QByteArray& out)
{
    out.clear();
    out.swap(m_buffer);
    // Checked first so that the hex text is not built when debug output is off.
    if (QLoggingCategory::defaultCategory()->isDebugEnabled())
        qDebug().noquote() << QStringLiteral("::ReadFile(..., %1, %2").arg(QString::fromLatin1(out.toHex())).arg(out.size());
}

int SerialPort::write(const QByteArray& data)
{
    return write(data.constData(), data.size());
}

int SerialPort::write(const char* data, int length)
{
    if (!m_line.isOpen() || length < 0)
        return 0;
    // With the defaults, 200 bytes get 1000 + 1 * 200 = 1200 ms. After a time-out the returned
    // count can be below length.
    const int timeoutMs = m_timeouts.writeConstantMs + m_timeouts.writePerByteMs * length;
    const qint64 n = m_line.write(data, length, timeoutMs);
    return n > 0 ? int(n) : 0;
}

QString SerialPort::errorString() const
{
    return m_line.errorString();
}

const SerialLineSettings& SerialPort::lineSettings() const
{
    return m_settings;
}

const SerialTimeouts& SerialPort::timeouts() const
{
    return m_timeouts;
}

void SerialPort::adjustTimeouts(SerialTimeouts* timeouts)
{
    Q_UNUSED(timeouts);
}

void SerialPort::adjustDcb(SerialLineSettings* settings)
{
    Q_UNUSED(settings);
}

} // namespace Zv
