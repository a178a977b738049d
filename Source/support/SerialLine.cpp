/*
 * Drives one POSIX terminal device through a non-blocking descriptor, with poll() or short pauses
 * and a monotonic clock bounding the waits. open() takes the device without changing its speed or
 * framing; apply() and setModemLines() configure it, and the remaining calls move, drain or drop
 * bytes. m_fd is -1 while closed, and reading, writing, draining or configuring a closed line
 * fails with EBADF. Failures are recorded through fail(), so m_error keeps the last error number;
 * a later success does not clear it.
 */
#include "support/SerialLine.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace Zv {

namespace {

struct BaudCode
{
    qint32 rate;
    speed_t code;
};

const BaudCode kBaudCodes[] = {
    { 50, B50 }, { 75, B75 }, { 110, B110 }, { 134, B134 }, { 150, B150 }, { 200, B200 },
    { 300, B300 }, { 600, B600 }, { 1200, B1200 }, { 1800, B1800 }, { 2400, B2400 },
    { 4800, B4800 }, { 9600, B9600 }, { 19200, B19200 }, { 38400, B38400 }, { 57600, B57600 },
    { 115200, B115200 }, { 230400, B230400 }, { 460800, B460800 }, { 500000, B500000 },
    { 576000, B576000 }, { 921600, B921600 }, { 1000000, B1000000 }, { 1152000, B1152000 },
    { 1500000, B1500000 }, { 2000000, B2000000 }, { 2500000, B2500000 }, { 3000000, B3000000 },
    { 3500000, B3500000 }, { 4000000, B4000000 },
};

// Speed codes need not equal the rates they stand for, so the rate is looked up. Only exact
// entries match, and *code stays unset on false: 9600 gives B9600, 9601 is refused.
bool baudCode(qint32 rate, speed_t* code)
{
    for (const BaudCode& entry : kBaudCodes) {
        if (entry.rate == rate) {
            *code = entry.code;
            return true;
        }
    }
    return false;
}

// Uses the monotonic clock so that a change of the system time cannot stretch or cut short a
// deadline.
qint64 monotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

SerialLine::SerialLine()
    : m_fd(-1)
    , m_error(0)
{
}

SerialLine::~SerialLine()
{
    close();
}

bool SerialLine::fail(int error)
{
    m_error = error;
    return false;
}

bool SerialLine::open(const QString& devicePath)
{
    close();
    const QByteArray path = QFile::encodeName(devicePath);
    // Non-blocking, so that neither the open (carrier detect) nor any read can stall the caller.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    if (!isatty(fd)) {
        // errno is saved before ::close(), which may overwrite it.
        const int error = errno;
        ::close(fd);
        return fail(error == EBADF ? ENOTTY : error);
    }
    // The terminal's exclusive mode does not stop a privileged process; the lock on the device
    // keeps out every other line of this program whoever runs it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // A lock held elsewhere arrives as EWOULDBLOCK and is reported as EBUSY, the number an
        // open refused by exclusive mode gives too.
        return fail(error == EWOULDBLOCK ? EBUSY : error);
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno;
        ::flock(fd, LOCK_UN);
        ::close(fd);
        return fail(error);
    }
    // Set only after every step has succeeded, so isOpen() cannot show a half-opened device.
    m_fd = fd;
    return true;
}

void SerialLine::close()
{
    if (m_fd < 0)
        return;
    // Exclusive mode belongs to the terminal, not to this descriptor: give it up, or the device
    // would stay closed to everyone while some other descriptor keeps the terminal alive.
    ::ioctl(m_fd, TIOCNXCL);
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

bool SerialLine::isOpen() const
{
    return m_fd >= 0;
}

void SerialLine::discardQueues()
{
    if (m_fd >= 0)
        ::tcflush(m_fd, TCIOFLUSH);
}

void SerialLine::discardInput()
{
    if (m_fd >= 0)
        ::tcflush(m_fd, TCIFLUSH);
}

bool SerialLine::drainOutput(int timeoutMs)
{
    if (m_fd < 0)
        return fail(EBADF);
    // Polls the queue rather than calling tcdrain(), which could wait for ever on a line held
    // by flow control.
    const qint64 deadline = monotonicMs() + qMax(0, timeoutMs);
    // The queue is checked before the deadline, so a time-out of 0 still succeeds when nothing is
    // queued.
    for (;;) {
        int queued = 0;
        if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0)
            return fail(errno);
        if (queued <= 0)
            return true;
        if (monotonicMs() >= deadline)
            return fail(ETIMEDOUT);
        const timespec pause = { 0, 1000000 };
        ::nanosleep(&pause, nullptr);
    }
}

bool SerialLine::apply(const SerialLineSettings& settings)
{
    if (m_fd < 0)
        return fail(EBADF);
    speed_t speed;
    if (!baudCode(settings.baudRate, &speed))
        return fail(EINVAL);
    // Starts from the device's present settings. Nothing reaches the device before tcsetattr()
    // below, so an unsupported data-bit count leaves the line as it was.
    termios tio;
    if (::tcgetattr(m_fd, &tio) != 0)
        return fail(errno);
    ::cfmakeraw(&tio);
    // The character size is a field, not a set of flags: cfmakeraw() has put CS8 there, and CS7
    // added on top would not replace it.
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    switch (settings.dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: return fail(EINVAL);
    }
    // Odd parity needs both flags, PARENB and PARODD; even parity is PARENB alone.
    if (settings.parity != SerialLineSettings::NoParity) {
        tio.c_cflag |= PARENB;
        if (settings.parity == SerialLineSettings::OddParity)
            tio.c_cflag |= PARODD;
    }
    if (settings.stopBits == SerialLineSettings::TwoStopBits)
        tio.c_cflag |= CSTOPB;
    if (settings.ctsFlowControl)
        tio.c_cflag |= CRTSCTS;
    // CLOCAL makes the terminal ignore carrier detect, and without CREAD nothing would be
    // received.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK);
    if (settings.xonXoffOutput)
        tio.c_iflag |= IXON;
    if (settings.xonXoffInput)
        tio.c_iflag |= IXOFF;
    tio.c_cc[VSTART] = cc_t(settings.xonChar);
    tio.c_cc[VSTOP] = cc_t(settings.xoffChar);
    // With both at 0 a read returns at once, yielding 0 on an empty queue; waiting is left to
    // poll() in read().
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0)
        return fail(errno);
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return fail(errno);
    return true;
}

bool SerialLine::setModemLines(bool dtrOn, bool rtsOn)
{
    if (m_fd < 0)
        return fail(EBADF);
    // Each ioctl changes only the bits in its mask. DTR on with RTS off gives raise = TIOCM_DTR
    // and lower = TIOCM_RTS. If lowering fails, a line already raised stays raised.
    int raise = 0;
    int lower = 0;
    (dtrOn ? raise : lower) |= TIOCM_DTR;
    (rtsOn ? raise : lower) |= TIOCM_RTS;
    if (raise && ::ioctl(m_fd, TIOCMBIS, &raise) != 0)
        return fail(errno);
    if (lower && ::ioctl(m_fd, TIOCMBIC, &lower) != 0)
        return fail(errno);
    return true;
}

qint64 SerialLine::read(char* data, qint64 maxBytes, int waitMs)
{
    if (m_fd < 0) {
        fail(EBADF);
        return -1;
    }
    if (maxBytes <= 0)
        return 0;
    if (waitMs > 0) {
        pollfd p = { m_fd, POLLIN, 0 };
        // Fixed once, so that a signal does not restart the full wait: 100 ms interrupted after 30
        // polls again for 70.
        const qint64 deadline = monotonicMs() + waitMs;
        for (;;) {
            const qint64 left = deadline - monotonicMs();
            const int rc = ::poll(&p, 1, int(qMax<qint64>(0, left)));
            if (rc >= 0 || errno != EINTR)
                break;
        }
    }
    // The outcome of poll() is not judged above; this read tells data, nothing and failure apart.
    for (;;) {
        const ssize_t n = ::read(m_fd, data, size_t(maxBytes));
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        fail(errno);
        return -1;
    }
}

bool SerialLine::hasHungUp() const
{
    if (m_fd < 0)
        return true;
    // The kernel reports hang-up and error flags whether asked for or not. Waiting input alone
    // gives false.
    pollfd p = { m_fd, POLLIN, 0 };
    int rc;
    do
        rc = ::poll(&p, 1, 0);
    while (rc < 0 && errno == EINTR);
    return rc > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

qint64 SerialLine::write(const char* data, qint64 length, int timeoutMs)
{
    if (m_fd < 0) {
        fail(EBADF);
        return -1;
    }
    // One deadline covers the whole buffer, not each partial write.
    const qint64 deadline = monotonicMs() + qMax(0, timeoutMs);
    qint64 written = 0;
    while (written < length) {
        const ssize_t n = ::write(m_fd, data + written, size_t(length - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            fail(errno);
            // Bytes already sent outrank the error: if 40 of 100 went out, 40 is returned and the
            // reason is left in lastError().
            return written > 0 ? written : -1;
        }
        const qint64 left = deadline - monotonicMs();
        if (left <= 0) {
            // A time-out also returns the count so far, which may be 0; -1 is kept for errors.
            fail(ETIMEDOUT);
            break;
        }
        pollfd p = { m_fd, POLLOUT, 0 };
        if (::poll(&p, 1, int(left)) < 0 && errno != EINTR) {
            fail(errno);
            return written > 0 ? written : -1;
        }
    }
    return written;
}

bool SerialLine::isSupportedBaudRate(qint32 baudRate)
{
    speed_t code;
    return baudCode(baudRate, &code);
}

int SerialLine::lastError() const
{
    return m_error;
}

QString SerialLine::errorString() const
{
    char buffer[256];
    // The GNU form returns the text, which may or may not be the buffer.
    const char* text = strerror_r(m_error, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

} // namespace Zv
