#pragma once

#include <QDataStream>
#include <QtGlobal>

// SpO2 sensor calibration of one R-curve: 213 bytes, multi-byte fields in host (little-endian)
// order. The R-curve library fills it; the SpO2 steps with an R-curve carry it.
#pragma pack(push, 1)
struct RCurveRecord
{
    struct Pair
    {
        quint16 ratio;
        quint8 saturation;
    };

    quint16 reserved = 0;
    char name[32] = {};            // NUL-padded; a name of 32 characters has no NUL
    quint8 adaptors[16] = {};      // adaptor a sets bit (a - 1) % 8 of byte (a - 1) / 8
    quint16 thresholdRed = 0;
    quint16 thresholdInfraRed = 0;
    quint8 digipotRed = 0;
    quint8 digipotInfraRed = 0;
    quint8 sensorControl = 0;
    Pair pairs[52] = {};
};
#pragma pack(pop)

static_assert(sizeof(RCurveRecord) == 213, "the R-curve record is 213 bytes");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the R-curve record is kept in little-endian order");

namespace Zv {

// The record on the wire: the name takes only its characters (at most 31) and a NUL, so the
// block takes name length + 182 bytes.
void writeRCurveBlock(QDataStream& stream, const RCurveRecord& record);
// Clears the record, then reads the block; the name is read up to its NUL and never past the
// 32-byte field.
void readRCurveBlock(QDataStream& stream, RCurveRecord& record);
// Number of name characters the block carries on the wire.
int rCurveWireNameLength(const RCurveRecord& record);

} // namespace Zv
