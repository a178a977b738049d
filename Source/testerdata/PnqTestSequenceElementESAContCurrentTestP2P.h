#pragma once

#include "testerdata/PnqEsaContinuousFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Continuous current step, point to point (id 241); the limits are milliamperes.
struct PnqTestSequenceElementESAContCurrentTestP2P : public PnqTestSequenceElement, public PnqEsaContinuousFields
{
    explicit PnqTestSequenceElementESAContCurrentTestP2P(const PnqTestSequenceElementESAContCurrentTestP2P* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
