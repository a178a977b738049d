/*
 * Builds the byte frames of the analyser's link in both directions and plays the analyser's side
 * of the identity exchange. Each message function lays out its payload with the append helpers,
 * low byte first, and frame() adds sequence, length, type and CRC. No state is kept between calls,
 * so a caller that needs running sequence numbers must count them itself.
 */
#include "IrvenaAnalyser.h"

#include "PtyInstrument.h"

#include <QtEndian>

#include <cstring>

namespace IrvenaAnalyser {

namespace {

void irvenaAppend8(QByteArray& out, quint8 v)
{
    out.append(char(v));
}

// 0x1234 goes out as 34 12.
void irvenaAppend16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void irvenaAppend32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

void irvenaAppend64(QByteArray& out, quint64 v)
{
    for (int i = 0; i < 8; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// The bits are copied rather than the value converted: 1.0f is 0x3F800000 and goes out as 00 00 80
// 3F.
void irvenaAppendFloat(QByteArray& out, float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, 4);
    irvenaAppend32(out, bits);
}

// Text fields are exactly 30 bytes, cut or filled with zeros. A text of 30 characters or more
// therefore has no zero at its end.
void irvenaAppendText(QByteArray& out, const QString& text)
{
    QByteArray bytes = text.toLatin1().left(30);
    bytes.append(QByteArray(30 - bytes.size(), '\0'));
    out.append(bytes);
}

QByteArray irvenaChannelPayload(quint8 channel)
{
    return QByteArray(1, char(channel));
}

} // namespace

// Starts from 0, takes the high bit first and has no final inversion. For the single byte 0x01 the
// register starts at 0x0100, seven shifts make it 0x8000, and the eighth drops the top bit and
// leaves 0x1021.
quint16 crc(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint16(quint8(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray frame(quint32 type, const QByteArray& payload, quint32 sequence)
{
    QByteArray body;
    irvenaAppend32(body, sequence);
    // The 12 stands for the sequence, length and type words; the CRC is not counted. A one-byte
    // payload gives length 13 in a frame of 15 bytes.
    irvenaAppend32(body, quint32(12 + payload.size()));
    irvenaAppend32(body, type);
    body.append(payload);
    QByteArray out;
    // The CRC leads the frame but covers everything after it, so the body must be complete first.
    irvenaAppend16(out, crc(body));
    return out + body;
}

// Fields are appended one by one because the struct in memory has padding that the wire format
// lacks. The order is the format: moving a line shifts all that follow. Signed values keep their
// two's complement bits, so a pressure of -2 goes out as FE FF.
QByteArray record(const Record& r)
{
    QByteArray out;
    irvenaAppend8(out, r.spareByte1);
    irvenaAppend8(out, r.spareByte2);
    irvenaAppend16(out, quint16(r.pressure));
    irvenaAppend64(out, r.elapsedSeconds);
    irvenaAppendFloat(out, r.volume);
    irvenaAppend64(out, r.spareValue1);
    irvenaAppendFloat(out, r.instantFlow);
    irvenaAppendFloat(out, r.averageFlow);
    irvenaAppendFloat(out, r.peakFlow);
    irvenaAppendFloat(out, r.minimumFlow);
    irvenaAppend16(out, r.bolusNumber);
    irvenaAppendFloat(out, r.bolusFlow);
    irvenaAppendFloat(out, r.bolusVolume);
    irvenaAppend64(out, quint64(r.bolusDuration));
    irvenaAppendFloat(out, r.meanBolusVolume);
    irvenaAppendFloat(out, r.meanBolusFlow);
    irvenaAppend64(out, r.meanBolusDuration);
    irvenaAppend16(out, quint16(r.peakPressure));
    irvenaAppend64(out, r.spareValue2);
    irvenaAppend8(out, r.pumpType);
    irvenaAppend16(out, quint16(r.backOffPressure));
    return out;
}

// The payload is 1 + 4 + 4 + 87 = 96 bytes, so the length field reads 108.
QByteArray data(quint8 channel, const Record& r, quint32 spareWord1, quint32 spareWord2)
{
    QByteArray payload;
    irvenaAppend8(payload, channel);
    irvenaAppend32(payload, spareWord1);
    irvenaAppend32(payload, spareWord2);
    payload.append(record(r));
    return frame(1, payload);
}

QByteArray data(quint8 channel, quint32 elapsedSeconds, float volume)
{
    Record r;
    r.elapsedSeconds = elapsedSeconds;
    r.volume = volume;
    return data(channel, r);
}

QByteArray alarm(quint8 channel)
{
    return frame(3, irvenaChannelPayload(channel));
}

QByteArray stop(quint8 channel)
{
    return frame(4, irvenaChannelPayload(channel));
}

QByteArray confirm(quint8 channel)
{
    return frame(6, irvenaChannelPayload(channel));
}

QByteArray retry()
{
    return frame(7, QByteArray::fromHex("0900000000"));
}

QByteArray meta(quint16 value)
{
    QByteArray payload;
    irvenaAppend16(payload, value);
    return frame(8, payload);
}

// The order on the wire differs from the parameters: deviceInfo goes before channelInfo. The
// payload is 7 bytes, five texts of 30 and 29 fixed bytes, 186 in all.
QByteArray request(quint8 channelNumber, const QString& deviceSerial, const QString& channelInfo,
                   const QString& deviceInfo, const QString& extra1, const QString& extra2)
{
    QByteArray payload;
    irvenaAppend8(payload, 0);
    irvenaAppend32(payload, 0);
    irvenaAppend8(payload, channelNumber);
    irvenaAppend8(payload, 0);
    irvenaAppendText(payload, deviceSerial);
    irvenaAppendText(payload, deviceInfo);
    irvenaAppendText(payload, channelInfo);
    irvenaAppendText(payload, extra1);
    irvenaAppendText(payload, extra2);
    payload.append(QByteArray(29, '\x5A'));
    return frame(5, payload);
}

QByteArray poll(quint8 channel, quint32 value, quint32 sequence)
{
    QByteArray payload;
    irvenaAppend8(payload, channel);
    irvenaAppend32(payload, value);
    return frame(1, payload, sequence);
}

QByteArray requestInfo(quint8 channelNumber, quint32 sequence)
{
    return frame(5, irvenaChannelPayload(channelNumber), sequence);
}

// Type numbers depend on direction: 3 from the computer asks for a stop, while 3 from the analyser
// is alarm() and its stop() is 4.
QByteArray stopRequest(quint8 channelNumber, quint32 sequence)
{
    return frame(3, irvenaChannelPayload(channelNumber), sequence);
}

bool answerIdentityRequests(PtyInstrument& instrument, const QString& serial, const QStringList& descriptions,
                            int answers, int timeoutMs, const QByteArray& lineNoise)
{
    for (int n = 1; n <= 4; ++n) {
        // Each request is built in a packet of its own, so each carries sequence number 1.
        if (!instrument.expect(requestInfo(quint8(n), 1), timeoutMs))
            return false;
        // The first request past the limit is still read and checked, then left unanswered. With
        // answers = 2, requests 1 to 3 are expected and only 1 and 2 get a reply; with 0 no line
        // noise is sent either.
        if (n > answers)
            return true;
        if (n == 1 && !lineNoise.isEmpty())
            instrument.send(lineNoise);
        // value() gives an empty text when the list is shorter than four, which reads as a channel
        // not fitted.
        instrument.send(request(quint8(n), serial, descriptions.value(n - 1)));
    }
    return true;
}

} // namespace IrvenaAnalyser
