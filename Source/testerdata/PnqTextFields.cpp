/*
 * Converts between QString and the text fields of tester data. The writers take their bytes from
 * pnqTextBytes, so one set of rules decides what is kept. NUL-ended fields go through
 * readLimitedString and writeLimitedString, fixed-width ones through the padded pair, and the
 * remaining functions just supply a limit or width.
 */
#include "testerdata/PnqTextFields.h"

namespace Zv {

QByteArray pnqTextBytes(const QString& text, int maxLength)
{
    QByteArray bytes = text.toLatin1();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // A negative limit means no cut, while 0 gives an empty result.
    if (maxLength >= 0 && bytes.size() > maxLength)
        bytes.truncate(maxLength);
    return bytes;
}

QDataStream& readLimitedString(QDataStream& stream, QString& text, int readLimit)
{
    QByteArray bytes;
    // The limit is tested before the next byte is taken. With limit 5, ABCD and its NUL are
    // consumed together, but after ABCDE the NUL stays in the stream for the next field.
    while (readLimit < 0 || bytes.size() < readLimit) {
        quint8 c = 0;
        stream >> c;
        // A failed read ends the text too, and the bytes gathered so far are kept.
        if (stream.status() != QDataStream::Ok || c == 0)
            break;
        bytes.append(static_cast<char>(c));
    }
    text = QString::fromLatin1(bytes);
    return stream;
}

QDataStream& writeLimitedString(QDataStream& stream, const QString& text, int readLimit)
{
    // Limit 5 leaves 4 characters, which with the NUL make the 5 bytes the reader takes.
    const QByteArray bytes = pnqTextBytes(text, readLimit < 0 ? -1 : readLimit - 1);
    // Raw output, because streaming a QByteArray would put a 32-bit size in front.
    stream.writeRawData(bytes.constData(), bytes.size());
    stream << quint8(0);
    return stream;
}

QDataStream& writePnqString(QDataStream& stream, const QString& text, int readLimit)
{
    return writeLimitedString(stream, text, readLimit);
}

QDataStream& readPnqString5(QDataStream& stream, QString& text)
{
    return readLimitedString(stream, text, PnqString5ReadLimit);
}

QDataStream& readPnqString128(QDataStream& stream, QString& text)
{
    return readLimitedString(stream, text, PnqString128ReadLimit);
}

QDataStream& readNulString(QDataStream& stream, QString& text)
{
    return readLimitedString(stream, text, NoTextLimit);
}

QDataStream& readAsciiString32(QDataStream& stream, QString& text)
{
    return readLimitedString(stream, text, AsciiString32ReadLimit);
}

QDataStream& writePaddedString(QDataStream& stream, const QString& text, int width)
{
    QByteArray bytes = pnqTextBytes(text, width);
    // The cut above keeps this count from going negative. At width 16, 4 characters get 12 NULs
    // and 16 characters get none.
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    stream.writeRawData(bytes.constData(), bytes.size());
    return stream;
}

QDataStream& readPaddedString(QDataStream& stream, QString& text, int width)
{
    QByteArray bytes(width, '\0');
    const int got = stream.readRawData(bytes.data(), width);
    if (got < width) {
        // A read error returns -1, which counts as no bytes; a short read keeps what arrived.
        bytes.truncate(qMax(got, 0));
        // Marks the short field for the caller; setStatus leaves an earlier error in place.
        stream.setStatus(QDataStream::ReadPastEnd);
    }
    // A text filling the whole width has no NUL and is kept entire.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    text = QString::fromLatin1(bytes);
    return stream;
}

QDataStream& writePaddedString16(QDataStream& stream, const QString& text)
{
    return writePaddedString(stream, text, 16);
}

QDataStream& writePaddedString20(QDataStream& stream, const QString& text)
{
    return writePaddedString(stream, text, 20);
}

QDataStream& writePaddedString26(QDataStream& stream, const QString& text)
{
    return writePaddedString(stream, text, 26);
}

QDataStream& readPaddedString16(QDataStream& stream, QString& text)
{
    return readPaddedString(stream, text, 16);
}

QDataStream& readPaddedString20(QDataStream& stream, QString& text)
{
    return readPaddedString(stream, text, 20);
}

QDataStream& readPaddedString26(QDataStream& stream, QString& text)
{
    return readPaddedString(stream, text, 26);
}

} // namespace Zv
