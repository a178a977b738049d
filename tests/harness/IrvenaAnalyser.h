#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class PtyInstrument;

// The infusion analyser as the program meets it on its live link, built from the analyser's
// own frame layout rather than from the program's link code:
//   CRC (2, little-endian, CRC-16 0x1021 over the rest) | sequence (4) | length (4) | type (4) | payload
// with length = 12 + payload size, all numbers little-endian.
namespace IrvenaAnalyser {

quint16 crc(const QByteArray& bytes);
QByteArray frame(quint32 type, const QByteArray& payload, quint32 sequence = 1);

// The fields of one 87-byte measurement record; eight-byte fields are written whole.
struct Record
{
    quint8 spareByte1 = 0;
    quint8 spareByte2 = 0;
    qint16 pressure = 0;
    quint64 elapsedSeconds = 0;
    float volume = 0;
    quint64 spareValue1 = 0;
    float instantFlow = 0;
    float averageFlow = 0;
    float peakFlow = 0;
    float minimumFlow = 0;
    quint16 bolusNumber = 0;
    float bolusFlow = 0;
    float bolusVolume = 0;
    qint64 bolusDuration = 0;
    float meanBolusVolume = 0;
    float meanBolusFlow = 0;
    quint64 meanBolusDuration = 0;
    qint16 peakPressure = 0;
    quint64 spareValue2 = 0;
    quint8 pumpType = 0;
    qint16 backOffPressure = 0;
};

QByteArray record(const Record& record);

// Analyser to computer (channel: index 0 to 3).
QByteArray data(quint8 channel, const Record& record, quint32 spareWord1 = 0, quint32 spareWord2 = 0);
QByteArray data(quint8 channel, quint32 elapsedSeconds, float volume = 0);
QByteArray alarm(quint8 channel);
QByteArray stop(quint8 channel);
QByteArray confirm(quint8 channel);
QByteArray retry();
QByteArray meta(quint16 value);
// The answer to a request for channel number 1 to 4.
QByteArray request(quint8 channelNumber, const QString& deviceSerial, const QString& channelInfo,
                   const QString& deviceInfo = QString(), const QString& extra1 = QString(),
                   const QString& extra2 = QString());

// Computer to analyser, as the analyser expects them.
QByteArray poll(quint8 channel, quint32 value, quint32 sequence);
QByteArray requestInfo(quint8 channelNumber, quint32 sequence);
QByteArray stopRequest(quint8 channelNumber, quint32 sequence);

// From a script: answers the program's four identity requests (channel numbers 1 to 4) in turn
// with the descriptions given (an empty one: channel not fitted); stops answering after
// `answers` of them. `lineNoise` goes on the line, on its own, before the first answer.
// False (and a failure recorded) when a request is not what was expected.
bool answerIdentityRequests(PtyInstrument& instrument, const QString& serial, const QStringList& descriptions,
                            int answers = 4, int timeoutMs = 10000, const QByteArray& lineNoise = QByteArray());

} // namespace IrvenaAnalyser
