#pragma once

#include "defib/SimWaveForm.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

namespace DX7 {

// Reads the tag-length-value segments of a result: tags and lengths are numbers of 7-bit
// groups (least significant first, 0x80 while more follow, at most six bytes, the low 32 bits
// count); values are little-endian. Nothing is read outside the segment: each typed read
// tests the bytes left in the segment and throws its own text when they are too few.
class DX7SegmentReader
{
    Q_DECLARE_TR_FUNCTIONS(DX7SegmentReader)

public:
    // The one-byte read, which has no text of its own, throws tagFailure past the end.
    DX7SegmentReader(const QByteArray& segment, const QString& tagFailure);

    // The tag and length at position, which moves past them. False when the segment ends
    // inside a number, a number runs to a seventh byte, or the value runs past the segment.
    static bool readTag(const QByteArray& segment, qint64& position, quint32& tag, quint32& length);

    const QByteArray& segment() const { return m_segment; }
    bool atEnd(qint64 position) const { return position >= m_segment.size(); }
    // readTag(), throwing tagFailure when the element cannot be read.
    void nextElement(qint64& position, quint32& tag, quint32& length) const;

    QString string(qint64 position, quint32 length) const;
    quint8 byte(qint64 position) const;
    quint16 word(qint64 position) const;
    float real(qint64 position) const;
    QDateTime dateTime(qint64 position) const;
    SimWaveForm waveform(qint64 position) const;

private:
    // Throws text unless size bytes remain at position.
    void require(qint64 position, qint64 size, const QString& text) const;
    quint16 wordAt(qint64 position) const;

    const QByteArray& m_segment;
    QString m_tagFailure;
};

} // namespace DX7
