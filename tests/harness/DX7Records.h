#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QVector>

// The newer defibrillator analyser's result segments, written here from the analyser's layouts
// rather than by the program: tag-length-value elements whose tag and length are 7-bit groups
// (least significant first, 0x80 on every byte but the last), little-endian values, and the
// packed pulse (4-bit digits, high nibble first: method (2 digits), count (4), first sample (4),
// then runs).
namespace DX7Records {

QByteArray number(quint64 value);
QByteArray element(quint32 tag, const QByteArray& value);
QByteArray le16(quint16 value);
QByteArray le32(quint32 value);
QByteArray real(float value);
// Year (16 bits), month, day, hour, minute, second, one unused byte.
QByteArray dateTime(const QDateTime& when);

// A criteria segment: tags 1-4 (texts), 5 (date and time), 6 (test type), 7 (status).
QByteArray criteria(quint8 testType, quint8 status, const QByteArray& assetId = "A-17",
                    const QByteArray& manufacturer = "Acme", const QByteArray& model = "Shock 2",
                    const QByteArray& serialNumber = "SN-99",
                    const QDateTime& when = QDateTime(QDate(2014, 3, 5), QTime(14, 7, 9)));

// Bytes from a string of hex digits, one nibble each, high nibble first; an odd count ends in
// a 0 digit.
QByteArray digits(const char* text);

// The samples packed with first differences (method 1): runs of up to 4096 differences of one
// width each.
QByteArray packDifferences(const QVector<quint16>& samples);

// A smooth two-phase pulse around zeroLevel, then the zero level to the end.
QVector<quint16> pulse(int count, quint16 zeroLevel = 2048, int amplitude = 1500, int width = 2500);
// A smooth one-phase pulse from zeroLevel, up for a positive amplitude and down for a negative
// one, never across the zero level; then the zero level to the end.
QVector<quint16> monophasicPulse(int count, quint16 zeroLevel = 2048, int amplitude = 1500, int width = 2500);

// A result as the program stores it (a big-endian stream): tester serial "DX" (byte count and
// UTF-16), info 1, criteria CRC 0, criteria count and bytes, raw CRC 0, raw count and bytes. Stored
// CRCs are not checked when the result is rebuilt.
QByteArray storedResult(const QByteArray& criteria, const QByteArray& raw);

} // namespace DX7Records
