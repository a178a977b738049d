#pragma once

#include "testerdata/PnqTestConditions.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Earth, enclosure and equipment leakage step (ids 48-51, 64, 66, 67, 69, 70, 83); limits in
// microamperes for normal and single-fault conditions.
struct PnqTestSequenceElementLeakageTest : public PnqTestSequenceElement
{
    quint8 duration = 2;
    double mainsLimit = 0.0;
    double sfcLimit = 0.0;
    PnqTestConditions conditions;

    PnqTestSequenceElementLeakageTest(quint8 id, int equipmentClass, const PnqTestSequenceElementLeakageTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
