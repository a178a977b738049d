/*
 * Plays an instrument at the master end of a pseudo-terminal while the program opens the other end
 * by portName(). A test drives it directly or through startScript(), which runs a function on a
 * thread of its own; waitScript() then joins it. Mismatches are collected as failures for the test
 * to read. Waits are short slices or sleeps on m_wake, so a stop request cuts them short. m_lock
 * guards the received bytes and failures, m_wakeLock the changes to the flags the sleeps wait for.
 */
#include "PtyInstrument.h"

#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

namespace {
// How often waiting calls look at the stop request.
const int kSliceMs = 10;

QString hexOf(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}
} // namespace

PtyInstrument::PtyInstrument()
    : m_master(-1)
    , m_slave(-1)
    , m_scriptDone(true)
    , m_stop(false)
{
    char name[256] = {};
    termios raw;
    // cfmakeraw only alters flags already there, so the structure starts from zero. Raw mode keeps
    // the terminal layer from echoing or translating bytes.
    std::memset(&raw, 0, sizeof raw);
    ::cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    ::cfsetspeed(&raw, B9600);
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        // With both at -1, isValid() is false and the destructor closes nothing.
        m_master = m_slave = -1;
        return;
    }
    // The instrument keeps its own descriptor of the port side open, so the line stays up
    // while the program closes and reopens its port.
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_portName = QFile::decodeName(name);
}

PtyInstrument::~PtyInstrument()
{
    // The script uses the descriptors, so its thread must end before they are closed; destroying a
    // joinable std::thread would also terminate the process.
    if (m_script.joinable()) {
        requestStop();
        m_script.join();
    }
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

void PtyInstrument::hangUp()
{
    if (m_master >= 0)
        ::close(m_master);
    // From here send() returns false and read() returns nothing, and the destructor does not close
    // the descriptor twice.
    m_master = -1;
}

bool PtyInstrument::isValid() const
{
    return m_master >= 0;
}

QString PtyInstrument::errorString() const
{
    return m_error;
}

QString PtyInstrument::portName() const
{
    return m_portName;
}

bool PtyInstrument::portSettings(termios* settings) const
{
    return ::tcgetattr(m_slave, settings) == 0;
}

bool PtyInstrument::setPortSettings(const termios& settings)
{
    return ::tcsetattr(m_slave, TCSANOW, &settings) == 0;
}

// Counts bytes sent by the instrument that the program has not read yet; -1 when the port cannot
// be asked.
int PtyInstrument::pendingAtPort() const
{
    int n = 0;
    if (::ioctl(m_slave, FIONREAD, &n) != 0)
        return -1;
    return n;
}

bool PtyInstrument::waitUntilPortHolds(int bytes, int timeoutMs) const
{
    const qint64 deadline = nowMs() + timeoutMs;
    for (;;) {
        // Checked before the deadline, so a timeout of 0 still looks once.
        if (pendingAtPort() >= bytes)
            return true;
        if (nowMs() >= deadline || m_stop)
            return false;
        pace(200);
    }
}

// The monotonic clock keeps deadlines right when the system time is changed.
qint64 PtyInstrument::nowMs()
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool PtyInstrument::waitWritable(int timeoutMs)
{
    pollfd p = { m_master, POLLOUT, 0 };
    return ::poll(&p, 1, timeoutMs) > 0;
}

bool PtyInstrument::send(const QByteArray& bytes, int chunkSize, int delayMs)
{
    if (m_master < 0)
        return false;
    // A chunk size of 0 or less sends all at once. Ten bytes in chunks of 4 go as 4, 4 and 2.
    const int piece = chunkSize > 0 ? chunkSize : qMax(1, bytes.size());
    int offset = 0;
    while (offset < bytes.size()) {
        const int length = qMin(piece, bytes.size() - offset);
        // Bytes still unread count towards the wait below: with 3 waiting and a piece of 4, the
        // port must hold 7.
        const int before = qMax(0, pendingAtPort());
        int written = 0;
        // Each piece has its own 5 seconds. The master is non-blocking, so a full buffer shows as
        // EAGAIN and is retried until then.
        const qint64 deadline = nowMs() + 5000;
        while (written < length) {
            if (m_stop)
                return false;
            const ssize_t n = ::write(m_master, bytes.constData() + offset + written, size_t(length - written));
            if (n > 0) {
                written += int(n);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                fail(QStringLiteral("instrument write failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
                return false;
            } else if (nowMs() >= deadline) {
                fail(QStringLiteral("instrument write timed out"));
                return false;
            } else {
                waitWritable(kSliceMs);
            }
        }
        offset += length;
        if (offset < bytes.size()) {
            // Hand the piece over whole, so that the next one cannot join it in the same read,
            // unless the program is reading meanwhile (then it has taken it).
            if (chunkSize > 0 && delayMs == 0)
                waitUntilPortHolds(before + length, 20);
            if (delayMs > 0)
                pace(delayMs * 1000);
        }
    }
    return true;
}

// Returns as soon as anything arrives, so the result may be shorter than maxBytes; empty means
// timeout or stop. A timeout of 0 still tries once.
QByteArray PtyInstrument::read(int maxBytes, int timeoutMs)
{
    QByteArray out;
    if (m_master < 0 || maxBytes <= 0)
        return out;
    const qint64 deadline = nowMs() + timeoutMs;
    for (;;) {
        out.resize(maxBytes);
        const ssize_t n = ::read(m_master, out.data(), size_t(maxBytes));
        if (n > 0) {
            out.resize(int(n));
            QMutexLocker lock(&m_lock);
            m_received.append(out);
            return out;
        }
        out.clear();
        const qint64 left = deadline - nowMs();
        if (left <= 0 || m_stop)
            return out;
        pollfd p = { m_master, POLLIN, 0 };
        ::poll(&p, 1, int(qMin<qint64>(left, kSliceMs)));
    }
}

QByteArray PtyInstrument::readExactly(int n, int timeoutMs)
{
    QByteArray out;
    const qint64 deadline = nowMs() + timeoutMs;
    while (out.size() < n) {
        const qint64 left = deadline - nowMs();
        // Zero is let through so that a timeout of 0 can still collect what is already there.
        if (left < 0 || m_stop)
            break;
        out.append(read(n - out.size(), int(left)));
    }
    return out;
}

// Ends at the first gap of quietMs. The last read may begin just before the deadline, so the call
// can last up to about quietMs longer than timeoutMs.
QByteArray PtyInstrument::readUntilQuiet(int quietMs, int timeoutMs)
{
    QByteArray out;
    const qint64 deadline = nowMs() + timeoutMs;
    while (nowMs() < deadline && !m_stop) {
        const QByteArray piece = read(4096, quietMs);
        if (piece.isEmpty())
            break;
        out.append(piece);
    }
    return out;
}

bool PtyInstrument::expect(const QByteArray& bytes, int timeoutMs)
{
    // Takes no more than the expected number of bytes; whatever follows stays for the next read.
    const QByteArray got = readExactly(bytes.size(), timeoutMs);
    if (got == bytes)
        return true;
    fail(QStringLiteral("expected %1, got %2").arg(hexOf(bytes), hexOf(got)));
    return false;
}

bool PtyInstrument::expectSilence(int ms)
{
    // Bytes that break the silence are consumed, so a later read does not see them.
    const QByteArray got = read(4096, ms);
    if (got.isEmpty())
        return true;
    fail(QStringLiteral("expected silence, got %1").arg(hexOf(got)));
    return false;
}

void PtyInstrument::startScript(std::function<void(PtyInstrument&)> script)
{
    if (m_script.joinable()) {
        requestStop();
        m_script.join();
    }
    // Both flags are reset before the thread starts, else the new script would see the old stop
    // request or count as finished.
    m_stop = false;
    m_scriptDone = false;
    m_script = std::thread([this, script]() {
        script(*this);
        markScriptDone();
    });
}

bool PtyInstrument::waitScript(int timeoutMs)
{
    if (!m_script.joinable())
        return true;
    {
        std::unique_lock<std::mutex> lock(m_wakeLock);
        m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this]() { return m_scriptDone.load(); });
    }
    const bool done = m_scriptDone;
    if (!done) {
        // The join below waits for the script to return, so a script with loops of its own has to
        // look at stopRequested().
        requestStop();
        fail(QStringLiteral("instrument script did not finish within %1 ms").arg(timeoutMs));
    }
    m_script.join();
    // Cleared after the join, so that the test can go on using send() and read() itself.
    m_stop = false;
    return done;
}

bool PtyInstrument::stopRequested() const
{
    return m_stop;
}

void PtyInstrument::pace(int microseconds) const
{
    std::unique_lock<std::mutex> lock(m_wakeLock);
    m_wake.wait_for(lock, std::chrono::microseconds(microseconds), [this]() { return m_stop.load(); });
}

void PtyInstrument::requestStop()
{
    {
        // Setting the flag under the lock keeps a sleeper from testing it, missing the
        // notification and then sleeping its full time.
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_stop = true;
    }
    m_wake.notify_all();
}

void PtyInstrument::markScriptDone()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_scriptDone = true;
    }
    m_wake.notify_all();
}

void PtyInstrument::fail(const QString& what)
{
    QMutexLocker lock(&m_lock);
    m_failures.append(what);
}

QStringList PtyInstrument::failures() const
{
    QMutexLocker lock(&m_lock);
    return m_failures;
}

void PtyInstrument::clearFailures()
{
    QMutexLocker lock(&m_lock);
    m_failures.clear();
}

QByteArray PtyInstrument::received() const
{
    QMutexLocker lock(&m_lock);
    return m_received;
}
