#pragma once

#include "support/SerialPort.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QTimer;

namespace Zv {
class TransferPacket;
}

// An upload of assets and global test sequences to an instrument over a serial port, without its
// dialog: one tester data record per packet of the tester link, the header, the asset and
// sequence records given and the end record. One packet is outstanding at a time; an
// acknowledgement (of any id) sends the next, a refusal or a silent instrument gets the same
// packet again, and after its second resend the session gives up.
//
// It ends when the end record has been sent (sent), when it gives up (gaveUp) or on stop(). Both
// signals come after the port is no longer read, so their receiver may open a box.
class PnqUploadSession : public QObject
{
    Q_OBJECT
public:
    explicit PnqUploadSession(QObject* parent = nullptr);
    ~PnqUploadSession() override;

    // Opens the port; false, with errorString() saying why, when it does not open.
    bool open(const QString& portName, int baudRate);
    QString errorString() const;
    // Begins sending the header, the records (as UploadRecords read them) and the end record.
    void begin(const QList<QByteArray>& records);
    // Stops reading the port and closes it.
    void stop();

    // How long the instrument may stay silent before the packet is sent again (5000 ms).
    static int replyTimeoutMs();
    static void setReplyTimeoutMs(int ms);
    // How often the port is read for the instrument's answers (100 ms).
    static int pollIntervalMs();
    static void setPollIntervalMs(int ms);

signals:
    // The share of the records sent so far, 0 to 1.
    void progress(float fraction);
    // The end record has been sent.
    void sent();
    // The instrument refused or ignored a packet sent three times.
    void gaveUp();

public slots:
    // Reads the instrument's answers and resends the packet once the reply is overdue; run by
    // the session's poll timer.
    void onPollPort();

private slots:
    void ackReceived(quint8 id);
    void nckReceived(quint8 id);

private:
    void writeNextPacket();
    void resendLastPacket();
    void stopPolling();

    Zv::SerialPort m_port;
    Zv::TransferPacket* m_packets;
    QTimer* m_pollTimer;
    QElapsedTimer m_replyClock;
    QList<QByteArray> m_records;
    int m_recordsSent;
    quint8 m_nextPacketId;
    int m_recordTotal;
    int m_numResendAttempts;
};
