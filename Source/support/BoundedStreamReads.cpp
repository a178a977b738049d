#include "support/BoundedStreamReads.h"

#include <QIODevice>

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
        stream >> text;
        if (stream.status() != QDataStream::Ok) {
            list.clear();
            return stream;
        }
        list.append(text);
    }
    return stream;
}

} // namespace Zv
