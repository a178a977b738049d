/*
 * Plays the analyser's side of the serial conversation. serve() takes requests one at a time from
 * readRequest(), has answer() build a reply from the public fields, lets tamper alter the
 * exchange, then frames the reply and sends it. m_lock guards the request lists and the byte
 * count, so another thread may read them through the getters while a script is serving. The public
 * fields and m_pending are used without that lock, so they must not be changed elsewhere while
 * serve() runs.
 */
#include "DX7Analyser.h"

#include "PtyInstrument.h"

#include <QMutexLocker>

// Works bit by bit, lowest bit first. As the result is not inverted, running it over data followed
// by that data's own CRC, low byte first, gives 0; readRequest() relies on this.
quint32 DX7Analyser::crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

QByteArray DX7Analyser::le16(quint16 value)
{
    QByteArray bytes;
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
    return bytes;
}

QByteArray DX7Analyser::le32(quint32 value)
{
    return le16(quint16(value & 0xFFFF)) + le16(quint16(value >> 16));
}

QByteArray DX7Analyser::escaped(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16 + 8);
    for (const char c : bytes) {
        // char may be signed, and then 0xFA would compare as a negative number; the cast makes the
        // range test hold.
        const quint8 b = quint8(c);
        if (b >= 0xFA && b <= 0xFC) {
            out.append(char(0xFC));
            // Adding 3 moves FA, FB and FC to FD, FE and FF, so neither frame marker can appear
            // inside a frame and a plain search finds its end.
            out.append(char(b + 3));
        } else {
            out.append(c);
        }
    }
    return out;
}

// Takes the CRC as given, so that a wrong one can be sent too. Escaping comes last because length
// and CRC bytes may also fall in FA to FC. The length counts unescaped payload bytes and has 16
// bits, so a payload must stay within 65535 bytes.
QByteArray DX7Analyser::frameWithCrc(const QByteArray& payload, quint32 crc)
{
    const QByteArray body = le16(quint16(payload.size())) + payload;
    return char(0xFA) + escaped(body + le32(crc)) + char(0xFB);
}

QByteArray DX7Analyser::frame(const QByteArray& payload)
{
    return frameWithCrc(payload, crc32(le16(quint16(payload.size())) + payload));
}

QByteArray DX7Analyser::header(quint16 code, quint16 sequence, quint16 status, quint16 word)
{
    return le16(code) + le16(sequence) + le16(status) + le16(word);
}

// The sequence comes before the code here, the other way round from header().
QByteArray DX7Analyser::request(quint16 sequence, quint16 code, const QByteArray& arguments)
{
    return le16(sequence) + le16(code) + arguments;
}

QByteArray DX7Analyser::resultBytes(const StoredResult& result)
{
    return result.criteria + le32(crc32(result.criteria)) + result.raw + le32(crc32(result.raw));
}

namespace {

// Reads the 32-bit argument at the given position, low byte first. When the arguments are too
// short it returns the largest value, which fails the range checks answer() makes on index, offset
// and length.
quint32 dx7AnalyserArgument(const QByteArray& arguments, int index)
{
    if (arguments.size() < 4 * (index + 1))
        return 0xFFFFFFFFu;
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(arguments.at(4 * index + i));
    return value;
}

} // namespace

QByteArray DX7Analyser::answer(quint16 code, quint16 sequence, const QByteArray& arguments) const
{
    switch (code) {
    case 0x2804: // set the clock
    case 0x2823: // end of download
        return header(code, sequence);
    case 0x2820: // result count
        return header(code, sequence) + le32(quint32(results.size()));
    case 0x2807: { // firmware
        // The offsets below count from the start of the reply, so they include the 8 header bytes:
        // the revision at 92 is byte 84 of the data.
        QByteArray reply = header(code, sequence) + QByteArray(104, '\0');
        reply.replace(92, 4, le32(firmwareRevision));
        reply.replace(96, 2, le16(quint16(firmwareDate.year())));
        reply[98] = char(firmwareDate.month());
        reply[99] = char(firmwareDate.day());
        return reply;
    }
    case 0x2900: { // serial number (0) or service date (1)
        // With fewer than two argument bytes the selector becomes 0xFFFF, which matches neither
        // field and ends in status 1.
        const quint16 which = arguments.size() >= 2 ? quint16(quint8(arguments[0]) | quint8(arguments[1]) << 8) : 0xFFFF;
        if (which == 0) {
            // Cutting to 20 first keeps the padding count from going negative; a 10-character
            // serial gets 10 zero bytes.
            QByteArray field = serialField.left(20);
            field.append(QByteArray(20 - field.size(), '\0'));
            return header(code, sequence) + QByteArray(4, '\0') + field;
        }
        if (which == 1)
            return header(code, sequence) + QByteArray(4, '\0') + le16(quint16(serviceDate.year()))
                + char(serviceDate.month()) + char(serviceDate.day()) + QByteArray(4, '\0');
        return header(code, sequence, 1);
    }
    case 0x2821: { // result info
        const quint32 index = dx7AnalyserArgument(arguments, 0);
        if (index >= quint32(results.size()))
            return header(code, sequence, 1);
        const StoredResult& result = results.at(int(index));
        // Both sizes include the 4 CRC bytes, so together they give the length of resultBytes():
        // criteria of 60 and raw data of 100 bytes are announced as 64 and 104, 168 in all.
        return header(code, sequence) + le32(result.info) + QByteArray(2, '\0')
            + le16(quint16(result.criteria.size() + 4)) + le16(quint16(result.raw.size() + 4));
    }
    case 0x2822: { // result data
        const quint32 index = dx7AnalyserArgument(arguments, 0);
        const quint32 offset = dx7AnalyserArgument(arguments, 1);
        const quint32 length = dx7AnalyserArgument(arguments, 2);
        if (index >= quint32(results.size()) || length > 4096)
            return header(code, sequence, 1);
        const QByteArray bytes = resultBytes(results.at(int(index)));
        // An offset equal to the size is allowed and yields a header without data. mid() shortens
        // the last piece: of 5000 bytes, a request for 4096 at offset 4096 returns 904.
        if (offset > quint32(bytes.size()))
            return header(code, sequence, 1);
        return header(code, sequence) + bytes.mid(int(offset), int(length));
    }
    default:
        return header(code, sequence, 1);
    }
}

// Bytes left over after a frame stay in m_pending for the next call, so frames may arrive split or
// several at once. Anything ahead of the FA is dropped together with the frame.
QByteArray DX7Analyser::readRequest(PtyInstrument& instrument, int timeoutMs)
{
    for (;;) {
        const int start = m_pending.indexOf(char(0xFA));
        if (start >= 0) {
            const int end = m_pending.indexOf(char(0xFB), start);
            if (end >= 0) {
                const QByteArray wire = m_pending.mid(start, end - start + 1);
                m_pending.remove(0, end + 1);
                QByteArray body;
                bool escape = false;
                for (int i = 1; i < wire.size() - 1; ++i) {
                    const quint8 b = quint8(wire.at(i));
                    if (escape) {
                        body.append(char(b - 3));
                        escape = false;
                    } else if (b == 0xFC) {
                        escape = true;
                    } else {
                        body.append(char(b));
                    }
                }
                // The frame is recorded before it is checked, so an unsound one shows up in
                // requestFrames() and wireBytes() but not in requests().
                QMutexLocker locker(&m_lock);
                m_requestFrames.append(wire);
                m_wireBytes += wire.size();
                const int length = body.size() >= 2 ? (quint8(body[0]) | quint8(body[1]) << 8) : -1;
                // The body is 2 length bytes, the payload and 4 CRC bytes, hence length + 6.
                if (length < 0 || body.size() != length + 6 || crc32(body) != 0) {
                    // Releases the lock first, so that the instrument is not called while it is
                    // held.
                    locker.unlock();
                    instrument.fail(QStringLiteral("unsound request frame %1").arg(QString::fromLatin1(wire.toHex(' '))));
                    return QByteArray();
                }
                const QByteArray payload = body.mid(2, length);
                m_requests.append(payload);
                return payload;
            }
        }
        if (instrument.stopRequested())
            return QByteArray();
        const QByteArray more = instrument.read(4096, timeoutMs);
        if (more.isEmpty())
            return QByteArray();
        m_pending.append(more);
    }
}

void DX7Analyser::serve(PtyInstrument& instrument, int requests, int timeoutMs)
{
    for (int number = 0; requests < 0 || number < requests; ++number) {
        const QByteArray payload = readRequest(instrument, timeoutMs);
        if (payload.size() < 4) {
            // An empty payload can mean a timeout, a stop or an unsound frame. It counts as a
            // missing request only when a fixed number was asked for and no stop is under way.
            if (requests >= 0 && !instrument.stopRequested())
                instrument.fail(QStringLiteral("request %1 did not come").arg(number));
            return;
        }
        Exchange exchange;
        exchange.number = number;
        exchange.sequence = quint16(quint8(payload[0]) | quint8(payload[1]) << 8);
        exchange.code = quint16(quint8(payload[2]) | quint8(payload[3]) << 8);
        exchange.arguments = payload.mid(4);
        exchange.reply = answer(exchange.code, exchange.sequence, exchange.arguments);
        if (tamper)
            tamper(exchange);
        // An unanswered request still counts towards the number to serve.
        if (exchange.silent)
            continue;
        // The CRC is computed after tamper has run, so an altered reply still carries a matching
        // one unless corruptCrc flips bit 16 of it.
        QByteArray wire = exchange.corruptCrc
            ? frameWithCrc(exchange.reply, crc32(le16(quint16(exchange.reply.size())) + exchange.reply) ^ 0x00010000u)
            : frame(exchange.reply);
        wire = exchange.before + wire + exchange.after;
        {
            QMutexLocker locker(&m_lock);
            m_wireBytes += wire.size();
        }
        instrument.send(wire, exchange.chunkSize);
    }
}

// Returns a copy made under the lock, which later requests do not change.
QVector<QByteArray> DX7Analyser::requests() const
{
    QMutexLocker locker(&m_lock);
    return m_requests;
}

QVector<QByteArray> DX7Analyser::requestFrames() const
{
    QMutexLocker locker(&m_lock);
    return m_requestFrames;
}

qint64 DX7Analyser::wireBytes() const
{
    QMutexLocker locker(&m_lock);
    return m_wireBytes;
}
