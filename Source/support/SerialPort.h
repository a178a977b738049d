#pragma once

#include "support/SerialLine.h"
#include "support/SerialLineSettings.h"
#include "support/SerialTimeouts.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace Zv {

// A serial device opened for the instrument links: raw 8N1 with DTR and RTS on, reads that
// never wait, a receive buffer and a readyRead() signal emitted from inside read().
class SerialPort : public QObject
{
    Q_OBJECT
public:
    SerialPort();
    ~SerialPort() override;

    // Opens the device (a path such as /dev/ttyUSB0 or /dev/serial/by-id/...) exclusively.
    // Baud 0 keeps the line settings the device has. A port that is open is closed first.
    bool open(const QString& name, int baud);
    bool isOpen() const;
    // Closes the device; the receive buffer keeps its bytes.
    void close();
    // The device's descriptor while open, for a notifier that wakes when bytes arrive; -1 when
    // closed.
    int descriptor() const;

    // Appends what has arrived (at most maxBytes) to the receive buffer and emits readyRead().
    // False when nothing came or the read failed.
    bool read(int maxBytes);
    // Whether the last read failed or the line has hung up; false after a read that merely
    // found nothing waiting.
    bool isLineLost() const;
    // Moves the whole receive buffer into out.
    void takeBuffer(QByteArray& out);

    // Writes all bytes; returns how many were written, 0 on failure.
    int write(const QByteArray& data);
    int write(const char* data, int length);

    // The system's text for the last failure.
    QString errorString() const;

    // The line settings the last open built.
    const SerialLineSettings& lineSettings() const;
    const SerialTimeouts& timeouts() const;

signals:
    void readyRead();

protected:
    // Called by open with the filled time-outs, before they take effect.
    virtual void adjustTimeouts(SerialTimeouts* timeouts);
    // Called by open with the filled line settings, before they are applied.
    virtual void adjustDcb(SerialLineSettings* settings);

private:
    SerialLine m_line;
    SerialLineSettings m_settings;
    SerialTimeouts m_timeouts;
    QByteArray m_buffer;
    bool m_readFailed = false;
};

} // namespace Zv
