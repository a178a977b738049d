#pragma once

#include "testerdata/PnqEsaContinuousFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Continuous power step of the electrosurgical analysers (id 226).
struct PnqTestSequenceElementESAContPowerTest : public PnqTestSequenceElement, public PnqEsaContinuousFields
{
    explicit PnqTestSequenceElementESAContPowerTest(const PnqTestSequenceElementESAContPowerTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
