#pragma once

#include <QByteArray>
#include <QDate>
#include <QMutex>
#include <QVector>

#include <functional>

class PtyInstrument;

// The newer defibrillator analyser as the program meets it over its serial line, built from the
// link's byte layouts rather than from the program's link code.
//
// Frames (both ways): FA | escaped(length lo, length hi, payload..., CRC-32 lo..hi) | FB, where
// FA, FB and FC inside travel as FC FD, FC FE and FC FF; the CRC-32 (reflected 0xEDB88320,
// started at 0xFFFFFFFF, not inverted) covers the unescaped length and payload bytes.
// Requests: sequence (16), command (16), arguments. Replies: command (16), sequence (16),
// status (16), reply word (16), data. All little-endian.
class DX7Analyser
{
public:
    struct StoredResult
    {
        quint32 info = 0;
        QByteArray criteria;   // without its CRC
        QByteArray raw;        // without its CRC
    };

    // One request as the analyser received it, and what it is about to do about it. A tamper
    // function may change anything here before the answer goes out.
    struct Exchange
    {
        int number = 0;            // requests received before this one
        quint16 sequence = 0;
        quint16 code = 0;
        QByteArray arguments;      // the request after sequence and command
        QByteArray reply;          // the reply payload, header included
        bool silent = false;       // send nothing
        QByteArray before;         // bytes sent ahead of the reply frame
        QByteArray after;          // bytes sent behind it
        int chunkSize = 0;         // send in pieces of this size (0: at once)
        bool corruptCrc = false;   // flip a bit of the reply frame's CRC
    };

    // What the analyser holds.
    QByteArray serialField = "DX7-004711";      // the 20-byte field, NUL-padded
    QDate serviceDate = QDate(2014, 1, 15);
    quint32 firmwareRevision = 12;
    QDate firmwareDate = QDate(2013, 5, 6);
    QVector<StoredResult> results;
    std::function<void(Exchange&)> tamper;

    // The wire format, independent of the program.
    static quint32 crc32(const QByteArray& bytes);
    static QByteArray frame(const QByteArray& payload);
    static QByteArray frameWithCrc(const QByteArray& payload, quint32 crc);
    static QByteArray escaped(const QByteArray& bytes);
    static QByteArray header(quint16 code, quint16 sequence, quint16 status = 0, quint16 word = 0);
    static QByteArray request(quint16 sequence, quint16 code, const QByteArray& arguments = QByteArray());
    // A stored result as it is fetched: criteria, its CRC, raw, its CRC.
    static QByteArray resultBytes(const StoredResult& result);
    static QByteArray le16(quint16 value);
    static QByteArray le32(quint32 value);

    // The reply the analyser gives to a request, from what it holds.
    QByteArray answer(quint16 code, quint16 sequence, const QByteArray& arguments) const;

    // From a script: reads request frames and answers them until `requests` have come (-1: until
    // the program stops sending for timeoutMs) or the script is asked to stop. A frame that
    // is not a sound request is recorded as a failure.
    void serve(PtyInstrument& instrument, int requests = -1, int timeoutMs = 10000);
    // The next request payload (unescaped, CRC checked); empty when none came in time.
    QByteArray readRequest(PtyInstrument& instrument, int timeoutMs);

    // Every request received, as its unescaped payload, and the frames on the wire.
    QVector<QByteArray> requests() const;
    QVector<QByteArray> requestFrames() const;
    // Bytes sent in both directions (frames as on the wire).
    qint64 wireBytes() const;

private:
    mutable QMutex m_lock;
    QByteArray m_pending;
    QVector<QByteArray> m_requests;
    QVector<QByteArray> m_requestFrames;
    qint64 m_wireBytes = 0;
};
