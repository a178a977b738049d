/*
 * Drives a serial line through Zv::SerialLine, turning the stored numeric codes into line settings
 * and the stored time limits into one deadline per call. The setters only store values; open()
 * hands them to the line through applySettings(), so port name and settings have to be set before
 * it. Reads and writes report success only for the full count, while readWaiting() takes what is
 * there. Closing discards whatever is still queued, so output that matters needs flush() first.
 */
#include "transfer/mcomm.h"

#include <QElapsedTimer>
#include <QFile>

// The codes stand for 9600 baud, 8 data bits, no parity and one stop bit, with both handshakes
// off.
mcomm::mcomm()
    : m_baudRate(9600)
    , m_parity(0)
    , m_dataBits(8)
    , m_stopBits(0)
    , m_hardwareFlowControl(0)
    , m_softwareFlowControl(0)
{
}

mcomm::~mcomm()
{
    // Calls the line directly instead of the virtual close(), with the same effect: unsent output
    // is dropped, not waited for.
    if (isOpen()) {
        purge();
        m_line.close();
    }
}

bool mcomm::write(const void* data, int count)
{
    if (count == 0)
        return true;
    if (!isOpen() || count < 0 || !data)
        return false;
    // Worked out in 64 bits so that a large multiplier cannot wrap, then capped to fit an int.
    // With the default limits, 4 bytes get 2 * 4 + 100 = 108 ms.
    const qint64 limit = qint64(m_timeouts.writeTotalMultiplier) * count + m_timeouts.writeTotalConstant;
    const qint64 written = m_line.write(static_cast<const char*>(data), count, int(qMin<qint64>(limit, 1 << 30)));
    return written == count;
}

bool mcomm::read(void* data, int count)
{
    if (count == 0)
        return true;
    if (!isOpen() || count < 0 || !data)
        return false;
    char* out = static_cast<char*>(data);
    const qint64 limit = qint64(m_timeouts.readTotalMultiplier) * count + m_timeouts.readTotalConstant;
    QElapsedTimer clock;
    clock.start();
    qint64 got = 0;
    // Bytes may come in pieces, so each pass asks for the rest within the time left of one shared
    // limit. Once the time is used up, a last read with no wait still collects what has arrived.
    // After a false return, the bytes already received are in data and gone from the line.
    while (got < count) {
        const qint64 left = qMax<qint64>(0, limit - clock.elapsed());
        const qint64 n = m_line.read(out + got, count - got, int(qMin<qint64>(left, 1 << 30)));
        if (n < 0)
            return false;
        got += n;
        if (got < count && left == 0)
            break;
    }
    return got == count;
}

int mcomm::readWaiting(void* data, int maxCount)
{
    if (!isOpen() || maxCount <= 0 || !data)
        return 0;
    // The limit is that of a single byte whatever maxCount is: 0 * 1 + 1 = 1 ms with the defaults.
    const qint64 limit = qint64(m_timeouts.readTotalMultiplier) + m_timeouts.readTotalConstant;
    const qint64 n = m_line.read(static_cast<char*>(data), maxCount, int(qMin<qint64>(limit, 1 << 30)));
    return n < 0 ? -1 : int(n);
}

bool mcomm::isOpen()
{
    return m_line.isOpen();
}

bool mcomm::applySettings()
{
    Zv::SerialLineSettings settings;
    settings.baudRate = qint32(m_baudRate);
    settings.dataBits = m_dataBits;
    // A parity code other than 1 or 2 means none, and a stop-bit code other than 0 means two; no
    // code is refused here.
    settings.parity = m_parity == 1 ? Zv::SerialLineSettings::OddParity
        : m_parity == 2              ? Zv::SerialLineSettings::EvenParity
                                     : Zv::SerialLineSettings::NoParity;
    settings.stopBits = m_stopBits == 0 ? Zv::SerialLineSettings::OneStopBit : Zv::SerialLineSettings::TwoStopBits;
    settings.dtrOn = true;
    settings.rtsOn = true;
    settings.ctsFlowControl = (m_hardwareFlowControl & 1) != 0;
    settings.xonXoffOutput = (m_softwareFlowControl & 1) != 0;
    settings.xonXoffInput = (m_softwareFlowControl & 1) != 0;
    settings.xonChar = 0x11;
    settings.xoffChar = 0x13;
    if (!m_line.apply(settings))
        return false;
    // A pseudo-terminal has no modem lines; that is no reason to refuse the port.
    m_line.setModemLines(settings.dtrOn, settings.rtsOn);
    return true;
}

void mcomm::open()
{
    if (isOpen())
        return;
    if (!m_line.open(QFile::decodeName(QByteArray::fromStdString(m_portName))))
        return;
    // After a failed apply the port is closed, so the purge below does nothing and isOpen() is how
    // the caller learns of it. On success the purge drops bytes queued before the settings took
    // effect.
    if (!applySettings())
        close();
    purge();
}

void mcomm::close()
{
    if (!isOpen())
        return;
    purge();
    m_line.close();
}

bool mcomm::flush()
{
    if (!isOpen())
        return false;
    const int count = 65536;
    // Waits as long as a write of 65536 bytes might take: 2 * 65536 + 100 = 131172 ms with the
    // default limits.
    return m_line.drainOutput(int(m_timeouts.writeTotalMultiplier * count + m_timeouts.writeTotalConstant));
}

bool mcomm::purgeReceive()
{
    if (!isOpen())
        return false;
    m_line.discardInput();
    return true;
}

bool mcomm::purge()
{
    if (!isOpen())
        return false;
    m_line.discardQueues();
    return true;
}

quint32 mcomm::baudRate() const { return m_baudRate; }
quint8 mcomm::dataBits() const { return m_dataBits; }
quint8 mcomm::stopBits() const { return m_stopBits; }
quint8 mcomm::parity() const { return m_parity; }
quint8 mcomm::hardwareFlowControl() const { return m_hardwareFlowControl; }
quint8 mcomm::softwareFlowControl() const { return m_softwareFlowControl; }
std::string mcomm::portName() const { return m_portName; }
mcomm::Timeouts mcomm::timeouts() const { return m_timeouts; }

void mcomm::setBaudRate(quint32 rate)
{
    // On an open port the new value is ignored without notice, so the stored settings keep
    // matching those the line was opened with. The other setters up to setPortName() do the same.
    if (!m_line.isOpen())
        m_baudRate = rate;
}

void mcomm::setDataBits(quint8 bits)
{
    if (!m_line.isOpen())
        m_dataBits = bits;
}

void mcomm::setStopBits(quint8 code)
{
    if (!m_line.isOpen())
        m_stopBits = code;
}

void mcomm::setParity(quint8 code)
{
    if (!m_line.isOpen())
        m_parity = code;
}

void mcomm::setHardwareFlowControl(quint8 flag)
{
    if (!m_line.isOpen())
        m_hardwareFlowControl = flag;
}

void mcomm::setSoftwareFlowControl(quint8 flag)
{
    if (!m_line.isOpen())
        m_softwareFlowControl = flag;
}

void mcomm::setPortName(std::string name)
{
    if (!m_line.isOpen())
        m_portName = std::move(name);
}

// The limits are read at every read and write, so storing them is all it takes on this system.
bool mcomm::setWriteTimeouts(quint32 multiplier, quint32 constant)
{
    m_timeouts.writeTotalMultiplier = multiplier;
    m_timeouts.writeTotalConstant = constant;
    // Tells whether the port is open, not whether the limits were stored: on a closed port they
    // are kept and false is returned. setReadTimeouts() does likewise.
    return isOpen();
}

bool mcomm::setReadTimeouts(quint32 multiplier, quint32 constant, quint32 interval)
{
    m_timeouts.readTotalMultiplier = multiplier;
    m_timeouts.readTotalConstant = constant;
    m_timeouts.readInterval = interval;
    return isOpen();
}
