#pragma once

#include "support/SerialPort.h"

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;
struct DownloadSummary;

namespace Zv {
class TransferPacket;
}

// A download of tester data records from an instrument over a serial port, without its dialog:
// one record per acknowledged packet of the tester link, each stored as it arrives through
// ImportPnq and counted in the summary. The session wakes when the line has bytes and reads at
// most 100 of them per pass of the event loop.
//
// It ends on the end record (endRecordRead), on a record it refuses (refused: no packet is
// answered and nothing more is stored after it), at a record the database refuses when it
// refuses every record after it too (a full disk, a file that cannot be written: storeRefused),
// on a failed or hung-up line (lineLost) or on stop(). Each of these signals comes after the
// session has stopped receiving, so its receiver may open a box. No byte is read while a packet is being handled, so a box opened from inside
// the handler (the import's own report of a refused header) cannot let the next packet in.
class PnqDownloadSession : public QObject
{
    Q_OBJECT
public:
    explicit PnqDownloadSession(QObject* parent = nullptr);
    ~PnqDownloadSession() override;

    // The summary the stored records are counted in; not owned, may be null.
    void setSummary(DownloadSummary* summary);
    // The instrument type the records are read as until a header names another.
    int currentInstrumentType() const;
    void setCurrentInstrumentType(int type);

    // Opens the port and begins receiving; false, with errorString() saying why, when the port
    // does not open.
    bool open(const QString& portName, int baudRate);
    QString errorString() const;
    bool isReceiving() const;
    // Stops receiving and closes the port; nothing after it is answered.
    void stop();

    // Milliseconds without a byte from the instrument after which the session reports silence.
    static const int SilenceMs = 2000;
    // The tester sends a packet again when it has had no acknowledgement 5 s after sending it,
    // and gives up after its second time. It sends the next packet as soon as a record's packet
    // is acknowledged, and that packet is answered once the record is filed: the filing of a
    // record waits for another program that holds the database at most this long in all, so
    // that the next packet is answered before the tester sends it again.
    static const int FilingWaitMs = 3000;

public slots:
    // Reads what the line holds, at most 100 bytes; the packet layer acknowledges whole packets.
    // A wake-up that finds nothing waits for the next one; a failed or hung-up line ends the
    // session.
    void update();
    // Tells silent() once the line has been quiet for SilenceMs (by MillisecondClock). Run every
    // second while receiving.
    void checkSilence();

signals:
    // A packet with this id arrived and is about to be handled.
    void packetArrived(quint8 id);
    // A header, asset or sequence record has been handled: one step of the download.
    void recordHandled();
    // The end record has been read and acknowledged; the session has stopped receiving.
    void endRecordRead();
    // The record was refused; the ending is DownloadSummary::Refused, Damaged or HeaderMissing
    // (a record came before the instrument's header) and the reason says why a damaged or
    // header-less record was refused (a refused header was reported by the import).
    void refused(int ending, const QString& reason);
    // The database refused to store the record and refuses every record after it (the summary
    // names why); the session has stopped receiving.
    void storeRefused();
    // The line failed or hung up after it had opened.
    void lineLost();
    // No byte has come for SilenceMs.
    void silent();

private slots:
    void packetReceived(quint8 id, const QByteArray& data);

private:
    Zv::SerialPort m_port;
    Zv::TransferPacket* m_packets;
    QSocketNotifier* m_lineNotifier;
    QTimer* m_silenceTimer;
    quint32 m_lastArrival;
    DownloadSummary* m_summary;
    int m_currentInstrumentType;
};
