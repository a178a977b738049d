#include "defib/DX7SerialPort.h"

#include "defib/DX7FrameEncoder.h"
#include "defib/DX7LinkClock.h"
#include "support/SerialLineSettings.h"

#include <cerrno>
#include <cstring>

namespace DX7 {

DX7SerialPort::DX7SerialPort()
    : m_sequenceCounter(1)
    , m_errorCode(NoError)
    , m_systemError(0)
    , m_readBuffer(ReadChunk, Qt::Uninitialized)
{
}

DX7SerialPort::~DX7SerialPort()
{
    close();
}

bool DX7SerialPort::fail(ErrorCode code, int systemError)
{
    m_errorCode = code;
    m_systemError = systemError;
    return false;
}

bool DX7SerialPort::failOrLost(ErrorCode code)
{
    // The system's error (EIO from a hung-up terminal) only repeats that the line is gone.
    if (m_line.isOpen() && m_line.hasHungUp())
        return fail(LineLost, 0);
    return fail(code, m_line.lastError());
}

bool DX7SerialPort::open(const QString& portName)
{
    close();
    m_errorCode = NoError;
    m_systemError = 0;
    m_sequenceCounter = 0;
    if (!m_line.open(portName))
        return fail(OpenFailed, m_line.lastError());
    Zv::SerialLineSettings settings;
    settings.baudRate = BaudRate;
    settings.dataBits = 8;
    settings.parity = Zv::SerialLineSettings::NoParity;
    settings.stopBits = Zv::SerialLineSettings::OneStopBit;
    settings.dtrOn = true;
    settings.rtsOn = true;
    if (!m_line.apply(settings))
        return fail(ConfigureFailed, m_line.lastError());
    // A line without modem lines (a pseudo-terminal) cannot raise them; that is no failure.
    m_line.setModemLines(true, true);
    m_portName = portName;
    return true;
}

void DX7SerialPort::close()
{
    m_line.close();
    m_portName.clear();
}

bool DX7SerialPort::isOpen() const
{
    return m_line.isOpen();
}

quint16 DX7SerialPort::nextSequenceNumber()
{
    return ++m_sequenceCounter;
}

bool DX7SerialPort::writeFrame(const QByteArray& request, int& bytesSent)
{
    bytesSent = 0;
    m_writeBuffer.clear();
    if (!DX7FrameEncoder::encode(request, m_writeBuffer))
        return fail(WriteFailed, EMSGSIZE);
    const qint64 start = DX7LinkClock::nowMs();
    while (bytesSent < m_writeBuffer.size()) {
        const qint64 spent = DX7LinkClock::nowMs() - start;
        if (spent > WriteLimitMs)
            return fail(WriteTimedOut, m_line.lastError() ? m_line.lastError() : ETIMEDOUT);
        const qint64 written = m_line.write(m_writeBuffer.constData() + bytesSent, m_writeBuffer.size() - bytesSent,
                                            int(WriteLimitMs - spent));
        if (written < 0)
            return failOrLost(WriteFailed);
        bytesSent += int(written);
    }
    return true;
}

bool DX7SerialPort::readFrame(int timeoutMs, QByteArray& reply)
{
    reply.clear();
    m_reader.reset();
    qint64 received = 0;
    bool started = false;
    qint64 start = 0;
    for (;;) {
        DX7LinkClock::poll(received);
        const qint64 now = DX7LinkClock::nowMs();
        if (!started) {
            started = true;
            start = now;
        } else if (now - start > timeoutMs) {
            // A time-out hands back nothing of a frame begun or dropped.
            m_reader.reset();
            return true;
        }
        const qint64 n = m_line.read(m_readBuffer.data(), ReadChunk, ReadPollMs);
        if (n < 0)
            return failOrLost(ReadFailed);
        // A line that hung up wakes every poll at once with nothing to read: the wait ends here
        // instead of spinning until the time-out.
        if (n == 0 && m_line.hasHungUp())
            return fail(LineLost, 0);
        received += n;
        m_reader.feed(m_readBuffer.constData(), int(n));
        if (m_reader.hasFrame()) {
            // Whatever followed the end byte in the same read is dropped.
            reply = m_reader.takePayload();
            m_reader.reset();
            return true;
        }
    }
}

void DX7SerialPort::setNoResponse()
{
    fail(NoResponse, 0);
}

QString DX7SerialPort::codeText(int code)
{
    switch (code) {
    case NoError: return tr("Success.");
    case OpenFailed: return tr("Cannot open COM port.");
    case ConfigureFailed: return tr("Cannot configure COM port.");
    case WriteFailed: return tr("Cannot write to COM port.");
    case ReadFailed: return tr("Cannot read COM port.");
    case NoResponse: return tr("No response from instrument.");
    //: Error of the defibrillator analyser's link when the far end of the line hung up
    case LineLost: return tr("The connection to the analyser was lost.");
    default: return QString();
    }
}

QString DX7SerialPort::errorText() const
{
    QString text = tr("Protocol Error %1: ").arg(int(m_errorCode)) + codeText(m_errorCode);
    if (m_errorCode == NoError || m_systemError != 0)
        text += QLatin1Char('\n')
            + tr("System Reported Error %1: %2").arg(m_systemError).arg(QString::fromLocal8Bit(std::strerror(m_systemError)));
    return text;
}

} // namespace DX7
