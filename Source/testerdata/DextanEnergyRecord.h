#pragma once

#include "testerdata/DextanTestSequence.h"

// The older defibrillator analyser's result record as it arrives: 24162 packed bytes,
// little-endian numbers and 32-bit floats.
#pragma pack(push, 1)
struct DextanEnergyRecord
{
    enum { MaxSamples = 4998 };

    char assetName[26] = {};
    char manufacturer[26] = {};
    char model[26] = {};
    char serialNumber[26] = {};
    quint8 timeBytes[4] = {};     // test time, seconds since 1970 (little-endian), carried as is
    quint8 reserved = 0;
    quint8 passFlag = 0;          // non-zero: the run passed
    float energy = 0;             // J
    float peakVoltage = 0;        // V
    float peakCurrent = 0;        // A
    float minimumVoltage = 0;     // V
    float maximumVoltage = 0;     // V
    float pulseWidth = 0;         // s
    qint16 syncTime = 0;          // ms
    float chargeTime = 0;         // s
    quint8 stepIndex = 0;         // the slot this result belongs to, 0 .. 99
    DextanTestSequence sequence;
    quint16 sampleCount = 0;      // at most MaxSamples
    float samples[MaxSamples] = {}; // volts, one every 4 microseconds

    // The slot the step index names, or null when the index names none.
    const DextanTestSlot* selectedSlot() const;
};
#pragma pack(pop)

static_assert(sizeof(DextanEnergyRecord) == 24162, "the energy record is 24162 bytes");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the energy record is kept in its little-endian wire layout");

namespace Zv {

// Reads a stored record with readDextanRecord.
QDataStream& operator>>(QDataStream& stream, DextanEnergyRecord& record);
void dumpDextanEnergyRecord(QDebug debug, const DextanEnergyRecord& record);

} // namespace Zv
