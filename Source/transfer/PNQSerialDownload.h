#pragma once

#include "transfer/SerialDownload.h"

#include "support/SerialPort.h"

class QSocketNotifier;

namespace Zv {
class TransferPacket;
}

// Receives tester data records from an instrument over a serial port, one record per
// acknowledged packet of the tester link, and stores each as it arrives. The download wakes when
// the line has bytes and reads at most 100 of them per pass of the event loop.
class PNQSerialDownload : public SerialDownload
{
    Q_OBJECT
public:
    PNQSerialDownload();
    ~PNQSerialDownload() override;

    // Runs the download; returns when the dialog has ended, or at once when the port cannot be
    // opened (reported with code 8).
    void start() override;

protected slots:
    // Reads what the line holds, at most 100 bytes; the packet layer acknowledges whole packets.
    void update();
    void packetReceived(quint8 id, const QByteArray& data);

private:
    void stopReceiving();

    Zv::SerialPort m_port;
    Zv::TransferPacket* m_packets;
    QSocketNotifier* m_lineNotifier;
};
