/*
 * Turns the bytes of a segment into tags, lengths and typed values. The caller keeps the position:
 * reading a tag and length moves it on to the value, while the typed reads leave it where it is,
 * so the caller adds the length to reach the next element. The segment is held by reference and
 * must outlive the reader.
 */
#include "defib/DX7SegmentReader.h"

#include "defib/DX7Error.h"

#include <cstring>

namespace DX7 {

DX7SegmentReader::DX7SegmentReader(const QByteArray& segment, const QString& tagFailure)
    : m_segment(segment)
    , m_tagFailure(tagFailure)
{
}

namespace {

bool dx7SegmentNumber(const QByteArray& segment, qint64& position, quint32& value)
{
    quint64 number = 0;
    for (int i = 0; i < 6; ++i) {
        if (position >= segment.size())
            return false;
        const quint8 byte = quint8(segment.at(int(position++)));
        // Each byte adds seven bits above those before it: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        // Six groups make 42 bits, hence the 64-bit sum.
        number |= quint64(byte & 0x7F) << (7 * i);
        if (!(byte & 0x80)) {
            value = quint32(number);
            return true;
        }
    }
    return false;
}

} // namespace

bool DX7SegmentReader::readTag(const QByteArray& segment, qint64& position, quint32& tag, quint32& length)
{
    if (!dx7SegmentNumber(segment, position, tag) || !dx7SegmentNumber(segment, position, length))
        return false;
    // Added in 64 bits, so a huge length cannot wrap round and pass. A value ending exactly at the
    // segment's end is accepted.
    return position + qint64(length) <= segment.size();
}

void DX7SegmentReader::nextElement(qint64& position, quint32& tag, quint32& length) const
{
    if (!readTag(m_segment, position, tag, length))
        throwError(m_tagFailure);
}

void DX7SegmentReader::require(qint64 position, qint64 size, const QString& text) const
{
    if (position < 0 || position + size > m_segment.size())
        throwError(text);
}

// Tests no bounds itself: callers first call require() for the bytes they use.
quint16 DX7SegmentReader::wordAt(qint64 position) const
{
    return quint16(quint8(m_segment.at(int(position))) | quint16(quint8(m_segment.at(int(position + 1)))) << 8);
}

QString DX7SegmentReader::string(qint64 position, quint32 length) const
{
    require(position, length, tr("StringFromVector: Not enough bytes left to provide the value requested."));
    return QString::fromLatin1(m_segment.constData() + position, int(length));
}

quint8 DX7SegmentReader::byte(qint64 position) const
{
    require(position, 1, m_tagFailure);
    return quint8(m_segment.at(int(position)));
}

quint16 DX7SegmentReader::word(qint64 position) const
{
    require(position, 2, tr("WordFromVector: Not enough bytes left to provide the value requested."));
    return wordAt(position);
}

float DX7SegmentReader::real(qint64 position) const
{
    require(position, 4, tr("FloatFromVector: Not enough bytes left to provide the value requested."));
    // The low word comes first: 00 00 80 3F gives 0x3F800000, which is 1.0.
    const quint32 bits = quint32(wordAt(position)) | quint32(wordAt(position + 2)) << 16;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QDateTime DX7SegmentReader::dateTime(qint64 position) const
{
    require(position, 8, tr("DateTimeFromVector: Not enough bytes left to provide the value requested."));
    const auto at = [this, position](int i) { return int(quint8(m_segment.at(int(position + i)))); };
    // Year word, then month, day, hour, minute and second. The eighth byte must be present but is
    // not read. Fields out of range give an invalid date-time, not an error.
    return QDateTime(QDate(wordAt(position), at(2), at(3)), QTime(at(4), at(5), at(6)), Qt::LocalTime);
}

SimWaveForm DX7SegmentReader::waveform(qint64 position) const
{
    require(position, 8, tr("SimWaveFormFromVector: Not enough bytes left to provide the value requested."));
    SimWaveForm waveform;
    waveform.waveform = quint8(m_segment.at(int(position)));
    waveform.auxByte = quint8(m_segment.at(int(position + 1)));
    waveform.rate = wordAt(position + 2);
    // The word is signed and counts thousandths: 0xFC18 is -1000 and gives -1.0.
    waveform.peak = float(qint16(wordAt(position + 4)) * 0.001);
    return waveform;
}

} // namespace DX7
