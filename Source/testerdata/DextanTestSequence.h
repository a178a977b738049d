#pragma once

#include "testerdata/DextanTestSlot.h"

// The test sequence inside an energy record: its name, a stored-sequence index and 100 testSlots.
#pragma pack(push, 1)
struct DextanTestSequence
{
    enum { SlotCount = 100 };

    char name[26] = {};
    quint8 storedSequenceIndex = 0;
    DextanTestSlot testSlots[SlotCount];
};
#pragma pack(pop)

static_assert(sizeof(DextanTestSequence) == 4027, "the test-sequence block is 4027 bytes");

namespace Zv {

// Stream form: the name as a byte array, the index byte, then the 100 testSlots in their 44-byte
// form (4431 bytes).
void writeDextanTestSlots(QDataStream& stream, const DextanTestSequence& block);
void readDextanTestSlots(QDataStream& stream, DextanTestSequence& block);
void dumpDextanTestSlots(QDebug debug, const DextanTestSequence& block);

} // namespace Zv
