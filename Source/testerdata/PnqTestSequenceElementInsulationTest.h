#pragma once

#include "testerdata/PnqDurationLimitFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Insulation-resistance step (ids 32-35, 46, 47, 114, 208-213); the limit is in megohms and its
// default depends on the id and the sequence's equipment class.
struct PnqTestSequenceElementInsulationTest : public PnqTestSequenceElement, public PnqDurationLimitFields
{
    PnqTestSequenceElementInsulationTest(quint8 id, int equipmentClass, const PnqTestSequenceElementInsulationTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
