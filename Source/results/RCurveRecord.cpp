/*
 * Keeps the block's fields at fixed offsets in the byte array, their only storage, so that after
 * each setter the bytes can be compared or copied out without a packing step.
 */
#include "results/RCurveRecord.h"

#include <QtEndian>

#include <algorithm>

namespace {
// Each offset is the one before plus its field's length: 2 + 32 = 34, 34 + 16 = 50, 50 + 7 = 57;
// the pairs end at 57 + 3 * 52 = 213.
const int nameAt = 2;
const int adaptorsAt = 34;
const int sensorAt = 50;
const int pairsAt = 57;
} // namespace

void RCurveLibraryRecord::setName(const QString& name)
{
    const QByteArray latin1 = name.toLatin1().left(NameSize);
    // Without the fill, a shorter name would keep the tail of a longer one.
    std::fill(bytes.begin() + nameAt, bytes.begin() + nameAt + NameSize, quint8(0));
    std::copy(latin1.cbegin(), latin1.cend(), bytes.begin() + nameAt);
}

QString RCurveLibraryRecord::name() const
{
    const char* start = reinterpret_cast<const char*>(bytes.data() + nameAt);
    return QString::fromLatin1(start, int(qstrnlen(start, NameSize)));
}

void RCurveLibraryRecord::setAdaptor(int adaptor)
{
    if (adaptor < 1 || adaptor > 128)
        return;
    // Adaptor 10 sets bit 9 % 8 = 1 of byte 34 + 9 / 8 = 35; adaptors set before stay set.
    bytes[size_t(adaptorsAt + (adaptor - 1) / 8)] |= quint8(1u << ((adaptor - 1) % 8));
}

bool RCurveLibraryRecord::hasAdaptor(int adaptor) const
{
    if (adaptor < 1 || adaptor > 128)
        return false;
    return bytes[size_t(adaptorsAt + (adaptor - 1) / 8)] & (1u << ((adaptor - 1) % 8));
}

void RCurveLibraryRecord::setSensor(quint16 thresholdRed, quint16 thresholdInfraRed, quint8 digipotRed,
                             quint8 digipotInfraRed, quint8 control)
{
    qToLittleEndian(thresholdRed, bytes.data() + sensorAt);
    qToLittleEndian(thresholdInfraRed, bytes.data() + sensorAt + 2);
    bytes[sensorAt + 4] = digipotRed;
    bytes[sensorAt + 5] = digipotInfraRed;
    bytes[sensorAt + 6] = control;
}

void RCurveLibraryRecord::setPair(int slot, quint16 ratio, quint8 saturation)
{
    if (slot < 0 || slot >= PairSlots)
        return;
    // The last slot, 51, starts at 57 + 153 = 210 and fills the block's last three bytes.
    quint8* at = bytes.data() + pairsAt + 3 * slot;
    qToLittleEndian(ratio, at);
    at[2] = saturation;
}

QByteArray RCurveLibraryRecord::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), Size);
}
