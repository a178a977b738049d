#pragma once

#include "transfer/SerialDownload.h"

#include "support/SerialPort.h"

class QSocketNotifier;
class QTimer;

namespace Zv {
class TransferPacket;
}

// Receives tester data records from an instrument over a serial port, one record per
// acknowledged packet of the tester link, and stores each as it arrives. The download wakes when
// the line has bytes and reads at most 100 of them per pass of the event loop.
//
// It ends on the end record, on a record it refuses (after which no packet is answered and
// nothing more is stored), on a failed or hung-up line, or on Abort. No byte is read while a
// packet is being handled, so a box opened from inside the handler cannot let the next packet in.
class PNQSerialDownload : public SerialDownload
{
    Q_OBJECT
public:
    PNQSerialDownload();
    ~PNQSerialDownload() override;

    // Runs the download; returns when the dialog has ended, or at once when the port cannot be
    // opened (reported with code 8).
    void start() override;

    // Milliseconds without a byte from the instrument after which the dialog says that it is
    // waiting for the instrument and shows no estimate.
    static const int SilenceMs = 2000;

protected slots:
    // Reads what the line holds, at most 100 bytes; the packet layer acknowledges whole packets.
    // A wake-up that finds nothing waits for the next one; a failed or hung-up line ends the
    // download.
    void update();
    void packetReceived(quint8 id, const QByteArray& data);
    // Shows that the download waits for the instrument once the line has been silent for
    // SilenceMs (by MillisecondClock). Run every second while receiving.
    void checkSilence();

private:
    void stopReceiving();

    Zv::SerialPort m_port;
    Zv::TransferPacket* m_packets;
    QSocketNotifier* m_lineNotifier;
    QTimer* m_silenceTimer;
    quint32 m_lastArrival;
};
