/*
 * Finds the slot an energy record refers to and ties the record to Qt's streams. The stream
 * operator leaves the reading to readDextanRecord and reports failure only through the stream's
 * status, while the dump prints the fields in their order in the struct.
 */
#include "testerdata/DextanEnergyRecord.h"

#include "testerdata/DextanRecordStream.h"

const DextanTestSlot* DextanEnergyRecord::selectedSlot() const
{
    // The index is unsigned, so the upper bound is the only test needed: 99 gives the last slot,
    // 100 gives null.
    return stepIndex < DextanTestSequence::SlotCount ? &sequence.testSlots[stepIndex] : nullptr;
}

namespace Zv {

QDataStream& operator>>(QDataStream& stream, DextanEnergyRecord& record)
{
    readDextanRecord(stream, record);
    return stream;
}

void dumpDextanEnergyRecord(QDebug debug, const DextanEnergyRecord& record)
{
    // Puts the caller's spacing and quoting settings back on return.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote();
    debug << "energy_result= { " << dextanText(record.assetName, 26) << " , " << dextanText(record.manufacturer, 26) << " , "
          << dextanText(record.model, 26) << " , " << dextanText(record.serialNumber, 26);
    for (quint8 b : record.timeBytes)
        debug << " , " << int(b);
    debug << " , " << int(record.reserved) << " , " << int(record.passFlag) << " , " << record.energy << " , " << record.peakVoltage
          << " , " << record.peakCurrent << " , " << record.minimumVoltage << " , " << record.maximumVoltage << " , "
          << record.pulseWidth << " , " << int(record.syncTime) << " , " << record.chargeTime << " , " << int(record.stepIndex) << " , ";
    dumpDextanTestSlots(debug, record.sequence);
    debug << " , " << int(record.sampleCount);
    // The count is printed as it stands, but the loop stays inside the array: a count of 5000 is
    // followed by 4998 values.
    const int n = qMin<int>(record.sampleCount, DextanEnergyRecord::MaxSamples);
    for (int i = 0; i < n; ++i)
        debug << " , " << record.samples[i];
    debug << " }";
}

} // namespace Zv
