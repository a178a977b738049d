/*
 * Handles a single test slot in its stored and printed forms, and holds the two text helpers that
 * the sequence and record code share. Text fields have a fixed width and are padded with NULs;
 * copyDextanText fills them and dextanText reads them back. The write and read functions must keep
 * the same field order and number widths.
 */
#include "testerdata/DextanTestSlot.h"

#include "support/BoundedStreamReads.h"

#include <cstring>

namespace Zv {

void copyDextanText(const QByteArray& text, char* field, int width)
{
    // Clearing the whole field supplies the padding and removes any longer text left from before.
    std::memset(field, 0, static_cast<size_t>(width));
    const int n = qMin(text.size(), width);
    // Stops at the first NUL, so bytes stored behind it are dropped. A text as long as the field
    // fills it and leaves no NUL at the end.
    for (int i = 0; i < n && text.at(i) != '\0'; ++i)
        field[i] = text.at(i);
}

QString dextanText(const char* field, int width)
{
    int n = 0;
    // The width is tested before the character, because a full field has no NUL to stop at.
    while (n < width && field[n] != '\0')
        ++n;
    return QString::fromLatin1(field, n);
}

void writeDextanTestSlot(QDataStream& stream, const DextanTestSlot& slot)
{
    // Written at full width: 4 length bytes, 26 for the name and 14 for the numbers make the 44
    // bytes of a slot.
    stream << QByteArray(slot.name, sizeof(slot.name));
    stream << quint8(slot.nominalLoad) << quint16(slot.nominalEnergy) << quint16(slot.energyLowerLimit)
           << quint16(slot.energyUpperLimit) << quint8(slot.ecgWaveform) << quint16(slot.heartRate);
    stream << quint8(slot.defibFlag) << quint8(slot.aedFlag) << quint8(slot.syncFlag) << quint8(slot.chargeFlag);
}

void readDextanTestSlot(QDataStream& stream, DextanTestSlot& slot)
{
    QByteArray name;
    quint8 b = 0;
    quint16 w = 0;
    readByteArray(stream, name);
    copyDextanText(name, slot.name, sizeof(slot.name));
    stream >> b;
    slot.nominalLoad = b;
    stream >> w;
    slot.nominalEnergy = w;
    stream >> w;
    slot.energyLowerLimit = w;
    stream >> w;
    slot.energyUpperLimit = w;
    stream >> b;
    slot.ecgWaveform = b;
    stream >> w;
    slot.heartRate = w;
    // The flags come in the order defibrillator, AED, sync, charge, as written; swapping two would
    // still read without an error but change the kind of test.
    stream >> b;
    slot.defibFlag = b;
    stream >> b;
    slot.aedFlag = b;
    stream >> b;
    slot.syncFlag = b;
    stream >> b;
    slot.chargeFlag = b;
}

void dumpDextanTestSlot(QDebug debug, const DextanTestSlot& slot)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << " testparam " << dextanText(slot.name, sizeof(slot.name)) << " =" << " { "
                              << int(slot.nominalLoad) << " , " << int(slot.nominalEnergy) << " , " << int(slot.energyLowerLimit) << " , "
                              << int(slot.energyUpperLimit) << " , " << int(slot.ecgWaveform) << " , " << int(slot.heartRate) << " , "
                              << int(slot.defibFlag) << " , " << int(slot.aedFlag) << " , " << int(slot.syncFlag) << " , " << int(slot.chargeFlag)
                              << " }";
}

} // namespace Zv
