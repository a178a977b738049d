/*
 * Writes, reads and prints the sequence block, leaving each slot to the functions for a single
 * slot. No slot count is stored, so both directions run through the whole array, and changing
 * SlotCount would change the stored form.
 */
#include "testerdata/DextanTestSequence.h"

#include "support/BoundedStreamReads.h"

namespace Zv {

void writeDextanTestSlots(QDataStream& stream, const DextanTestSequence& block)
{
    // With its 4-byte length the name takes 30 bytes, the index 1 and the slots 100 times 44,
    // which makes 4431.
    stream << QByteArray(block.name, sizeof(block.name)) << quint8(block.storedSequenceIndex);
    for (const DextanTestSlot& slot : block.testSlots)
        writeDextanTestSlot(stream, slot);
}

void readDextanTestSlots(QDataStream& stream, DextanTestSequence& block)
{
    QByteArray name;
    quint8 index = 0;
    readByteArray(stream, name);
    stream >> index;
    copyDextanText(name, block.name, sizeof(block.name));
    block.storedSequenceIndex = index;
    for (DextanTestSlot& slot : block.testSlots)
        readDextanTestSlot(stream, slot);
}

void dumpDextanTestSlots(QDebug debug, const DextanTestSequence& block)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << dextanText(block.name, sizeof(block.name)) << " testseq= { " << int(block.storedSequenceIndex);
    for (const DextanTestSlot& slot : block.testSlots) {
        debug << " , ";
        // The copy of debug passed on writes to the same output, so the slots appear in place.
        dumpDextanTestSlot(debug, slot);
    }
    debug << " }";
}

} // namespace Zv
