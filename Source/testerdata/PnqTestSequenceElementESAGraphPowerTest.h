/*
 * Adds the graph field set to a streamable step by inheriting from both.
 */
#pragma once

#include "testerdata/PnqEsaGraphFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Graph power step (id 227).
struct PnqTestSequenceElementESAGraphPowerTest : public PnqTestSequenceElement, public PnqEsaGraphFields
{
    // Copying goes through this pointer so that unused slots get cleared as well.
    explicit PnqTestSequenceElementESAGraphPowerTest(const PnqTestSequenceElementESAGraphPowerTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
