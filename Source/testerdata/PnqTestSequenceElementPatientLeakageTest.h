#pragma once

#include "testerdata/PnqTestConditions.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Patient leakage step (ids 80, 81, 84, 85, 112, 113, 115). The twelve limits, in microamperes,
// are for connection types B, BF and CF in turn: normal AC, normal DC, single-fault AC,
// single-fault DC.
struct PnqTestSequenceElementPatientLeakageTest : public PnqTestSequenceElement
{
    enum { LimitCount = 12 };

    quint8 duration = 2;
    double limits[LimitCount] = {};
    PnqTestConditions conditions;

    PnqTestSequenceElementPatientLeakageTest(quint8 id, int equipmentClass, const PnqTestSequenceElementPatientLeakageTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
