/*
 * Lets graph fields travel as part of a step by overriding the step's virtual stream methods.
 */
#pragma once

#include "testerdata/PnqEsaGraphFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Graph power step, point to point (id 239).
struct PnqTestSequenceElementESAGraphPowerTestP2P : public PnqTestSequenceElement, public PnqEsaGraphFields
{
    // With no argument this also serves as default constructor.
    explicit PnqTestSequenceElementESAGraphPowerTestP2P(const PnqTestSequenceElementESAGraphPowerTestP2P* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
