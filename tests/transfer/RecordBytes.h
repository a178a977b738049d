#pragma once

#include <QByteArray>
#include <QList>

// Tester data records written out by hand for the transfer tests: the pieces of the record
// tables (16-bit little-endian numbers, NUL-ended and fixed-width texts) and the frame around a
// body. Independent of the program's record writers.
namespace RecordBytes {

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

inline QByteArray le16(int value)
{
    QByteArray bytes;
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
    return bytes;
}

// A NUL-ended text field.
inline QByteArray text(const char* value)
{
    return QByteArray(value) + '\0';
}

// A text in a fixed field, padded with NULs.
inline QByteArray padded(const char* value, int width)
{
    QByteArray bytes(value);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

// Start byte, length (body + type byte), checksum (type plus the body's bytes), type, body.
inline QByteArray frame(quint8 type, const QByteArray& body)
{
    quint32 sum = type;
    for (char c : body)
        sum += quint8(c);
    QByteArray bytes;
    bytes.append(char(0x60));
    bytes += le16(body.size() + 1);
    bytes += le16(int(sum & 0xFFFF)) + le16(int(sum >> 16));
    bytes.append(char(type));
    return bytes + body;
}

// A test record's body from its two blocks and its result elements.
inline QByteArray testBody(const QByteArray& blockA, const QByteArray& blockB, const QByteArray& results)
{
    return le16(blockA.size() + 2) + blockA + le16(blockB.size() + 2) + blockB + results + hex("02 FF");
}

inline QByteArray sequenceRecord(const char* name, int equipmentClass, const QByteArray& elements)
{
    QByteArray body = le16(elements.size() + 31) + padded(name, 26);
    body.append(char(equipmentClass));
    return frame(0x10, body + elements + hex("02 FE FF"));
}

// A header record naming the instrument; without a count it ends after the serial number (the
// length is then 42, below the 43 that carry a count, a date and a firmware version).
inline QByteArray headerRecord(const char* name, const char* count = "3", const char* serial = "TX-000123")
{
    QByteArray body = padded(name, 20) + padded(serial, 20);
    if (count)
        body += text(count) + text("14.03.2025") + text("3.09");
    return frame(0x55, body + hex("FF"));
}

// The header record of an upload: no instrument name or serial number, the record count, the
// date 01.01.1970 and the version "3.09".
inline QByteArray uploadHeader(const char* count)
{
    return frame(0x55, QByteArray(40, '\0') + text(count) + text("01.01.1970") + text("3.09") + hex("FF"));
}

// An asset test record with the overall result and result elements given; its other fields are
// those of the first asset of the tester data fixture. Its test date and time, seven bytes (hour,
// minute, second, day, month, 16-bit year), are 09:30:15 on 14 March 2025 unless given.
inline QByteArray assetRecord(int overall, const QByteArray& results, const char* name = "Infusion Pump 7",
                              const char* serial = "SN4471", const QByteArray& when = hex("09 1E 0F 0E 03 E9 07"))
{
    QByteArray a;
    a.append(char(overall));
    a += when + hex("0C 00 02") + text(name) + text("North Campus") + text("") + text("") + text("") +
         text("Ward 3") + text("Acme Medical") + text("IP-200") + text("") + text(serial) + text("City Hospital") +
         text("") + hex("01 02") + text("ECG leads") + QByteArray(27, '\0') + QByteArray(16, '\0');
    const QByteArray b = padded("Class I default", 26) + hex("01 02 01 02 FE");
    return frame(0x02, testBody(a, b, results));
}

inline QByteArray endRecord()
{
    return hex("60 02 00 A9 01 00 00 AA FF");
}

// The record with the last byte `from` changed to `to` and its checksum left as it was: a record
// damaged after it was written.
inline QByteArray withByteChanged(QByteArray record, char from, char to)
{
    const int at = record.lastIndexOf(from);
    if (at >= 0)
        record[at] = to;
    return record;
}

// Splits a run of tester data records by their length fields.
inline QList<QByteArray> splitRecords(const QByteArray& bytes)
{
    QList<QByteArray> records;
    for (int at = 0; at + 3 <= bytes.size();) {
        const int size = 7 + (quint8(bytes.at(at + 1)) | quint8(bytes.at(at + 2)) << 8);
        records << bytes.mid(at, size);
        at += size;
    }
    return records;
}

} // namespace RecordBytes
