#pragma once

#include "testerdata/PnqEsaExternalLoadFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// External-load current step, point to point (id 243); the limits are milliamperes.
struct PnqTestSequenceElementESAExtCurrentTestP2P : public PnqTestSequenceElement, public PnqEsaExternalLoadFields
{
    explicit PnqTestSequenceElementESAExtCurrentTestP2P(const PnqTestSequenceElementESAExtCurrentTestP2P* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
