#pragma once

#include "support/SerialLineSettings.h"

#include <QString>

namespace Zv {

// One serial device opened for exclusive use: raw line settings, modem lines and I/O that
// never waits longer than asked. The only place that knows the system's terminal interface.
class SerialLine
{
public:
    SerialLine();
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens the device path for reading and writing. No other open of the device succeeds
    // while this one lasts: other programs are kept out by the terminal's exclusive mode and
    // every serial line of this program (root included) by a lock on the device.
    bool open(const QString& devicePath);
    void close();
    bool isOpen() const;
    // The open device's descriptor, for a notifier that wakes when bytes arrive; -1 when closed.
    int descriptor() const { return m_fd; }

    // Drops whatever waits in the input and output queues.
    void discardQueues();
    // Drops whatever waits in the input queue only.
    void discardInput();
    // Waits until everything written has left the output queue, at most timeoutMs.
    bool drainOutput(int timeoutMs);
    // Applies the settings as a raw line (no echo, no line editing, no character translation).
    bool apply(const SerialLineSettings& settings);
    // Raises or lowers DTR and RTS. Fails on a device without modem lines (a pseudo-terminal).
    bool setModemLines(bool dtrOn, bool rtsOn);

    // Reads at most maxBytes; waits up to waitMs for the first byte (0: only what has arrived).
    // Returns the number of bytes read, 0 when none were there, -1 on a failure.
    qint64 read(char* data, qint64 maxBytes, int waitMs);
    // Whether the far end has hung up or the device reports an error (an unplugged adapter, a
    // closed pseudo-terminal): a read that yields nothing then means that nothing will come.
    bool hasHungUp() const;
    // Writes all bytes unless timeoutMs passes first. Returns the number written, -1 when the
    // write failed before any byte went out.
    qint64 write(const char* data, qint64 length, int timeoutMs);

    // Whether the rate can be set on a line.
    static bool isSupportedBaudRate(qint32 baudRate);

    // The system's number and text for the last failure of this line.
    int lastError() const;
    QString errorString() const;

private:
    bool fail(int error);

    int m_fd;
    int m_error;
};

} // namespace Zv
