#pragma once

#include "testerdata/PnqEsaGraphFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Graph current step, point to point (id 242); the curve values are milliamperes.
struct PnqTestSequenceElementESAGraphCurrentTestP2P : public PnqTestSequenceElement, public PnqEsaGraphFields
{
    explicit PnqTestSequenceElementESAGraphCurrentTestP2P(const PnqTestSequenceElementESAGraphCurrentTestP2P* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
