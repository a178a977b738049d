#pragma once

#include "testerdata/DextanTestSlot.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Defibrillator, AED, synchronised and charge test steps of the older defibrillator analyser
// (ids 229, 230, 233, 234). The body is one test slot in its 44-byte stream form; the length
// byte 42 is not the record's byte count (46).
struct PnqTestSequenceElementDextanEnergy : public PnqTestSequenceElement
{
    DextanTestSlot slot;

    explicit PnqTestSequenceElementDextanEnergy(const PnqTestSequenceElementDextanEnergy* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
