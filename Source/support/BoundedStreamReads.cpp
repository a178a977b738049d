#include "support/BoundedStreamReads.h"

#include <QIODevice>

#include <climits>

namespace Zv {

qint64 bytesLeft(const QDataStream& stream)
{
    const QIODevice* device = stream.device();
    if (!device || device->isSequential())
        return -1;
    return device->bytesAvailable();
}

bool countFits(const QDataStream& stream, quint32 count, int minItemBytes)
{
    const qint64 left = bytesLeft(stream);
    return left < 0 || qint64(count) * qMax(minItemBytes, 1) <= left;
}

namespace {
// The next length bytes. A length beyond the bytes left passes over the rest and sets
// ReadPastEnd; a device that cannot tell what is left gives the bytes in steps as they arrive.
bool readCounted(QDataStream& stream, quint32 length, QByteArray& bytes)
{
    const qint64 left = bytesLeft(stream);
    if (left >= 0 && qint64(length) > left) {
        stream.skipRawData(int(qMin<qint64>(left, INT_MAX)));
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    if (length > quint32(INT_MAX)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    const quint32 step = 1024 * 1024;
    for (quint32 done = 0; done < length;) {
        const int n = int(qMin(step, length - done));
        bytes.resize(int(done) + n);
        if (stream.readRawData(bytes.data() + done, n) != n) {
            bytes.clear();
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        done += quint32(n);
    }
    return true;
}
// Reads the 32-bit length of a byte array or text; false when there is nothing to read after
// it (the stream failed before or during the read, or the length marks a null value).
bool readLength(QDataStream& stream, quint32& length)
{
    length = 0;
    if (stream.status() != QDataStream::Ok)
        return false;
    stream >> length;
    return stream.status() == QDataStream::Ok && length != 0xFFFFFFFFu;
}
} // namespace

QDataStream& readByteArray(QDataStream& stream, QByteArray& bytes)
{
    bytes.clear();
    quint32 length = 0;
    if (!readLength(stream, length))
        return stream;
    QByteArray read;
    if (readCounted(stream, length, read))
        bytes = read.isNull() ? QByteArray("") : read;
    return stream;
}

QDataStream& readString(QDataStream& stream, QString& text)
{
    text.clear();
    quint32 length = 0;
    if (!readLength(stream, length))
        return stream;
    if (length % 2 != 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    QByteArray raw;
    if (!readCounted(stream, length, raw))
        return stream;
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    text = QString(int(length / 2), Qt::Uninitialized);
    const auto* p = reinterpret_cast<const uchar*>(raw.constData());
    QChar* out = text.data();
    for (int i = 0; i < text.size(); ++i, p += 2)
        out[i] = QChar(bigEndian ? ushort(p[0] << 8 | p[1]) : ushort(p[1] << 8 | p[0]));
    return stream;
}

QDataStream& readStringList(QDataStream& stream, QStringList& list)
{
    list.clear();
    if (stream.status() != QDataStream::Ok)
        return stream;
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return stream;
    // Every string takes at least its 32-bit length.
    if (!countFits(stream, count, 4)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    list.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        readString(stream, text);
        if (stream.status() != QDataStream::Ok) {
            list.clear();
            return stream;
        }
        list.append(text);
    }
    return stream;
}

} // namespace Zv
