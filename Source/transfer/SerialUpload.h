#pragma once

#include "transfer/Upload.h"

#include "support/SerialPort.h"

#include <QElapsedTimer>

class QTimer;
class SerialUploadInfo;

namespace Zv {
class TransferPacket;
}

// Sends assets and global test sequences to an instrument over a serial port, one tester data
// record per packet of the tester link: the header, the asset records, the sequence records and
// the end record. One packet is outstanding at a time; an acknowledgement (of any id) sends the
// next, a refusal or a silent instrument gets the same packet again, and after its second resend
// the upload gives up with a report.
class SerialUpload : public Upload
{
    Q_OBJECT
public:
    // The description is not owned and must outlive the upload.
    explicit SerialUpload(SerialUploadInfo* info, QWidget* parent = nullptr);
    ~SerialUpload() override;

    void start() override;

    // How long the instrument may stay silent before the packet is sent again (5000 ms).
    static int replyTimeoutMs();
    static void setReplyTimeoutMs(int ms);
    // How often the port is read for the instrument's answers (100 ms).
    static int pollIntervalMs();
    static void setPollIntervalMs(int ms);

protected slots:
    void ackReceived(quint8 id);
    void nckReceived(quint8 id);
    void onPollPort();

private:
    void writeNextPacket();
    void resendLastPacket();
    void stop();

    SerialUploadInfo* m_info;
    Zv::SerialPort m_port;
    int m_assetsSent;
    int m_sequencesSent;
    Zv::TransferPacket* m_packets;
    quint8 m_nextPacketId;
    int m_recordTotal;
    QTimer* m_pollTimer;
    QElapsedTimer m_replyClock;
    int m_numResendAttempts;
};
