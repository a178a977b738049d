#pragma once

#include "testerdata/PnqDurationLimitFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Earth-bond step (ids 17, 18, 21); the limit is in ohms.
struct PnqTestSequenceElementResistanceTest : public PnqTestSequenceElement, public PnqDurationLimitFields
{
    explicit PnqTestSequenceElementResistanceTest(quint8 id, const PnqTestSequenceElementResistanceTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
