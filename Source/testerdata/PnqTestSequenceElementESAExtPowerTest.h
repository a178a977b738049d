/*
 * Combines the overridable stream methods of a step with the reusable external-load fields.
 */
#pragma once

#include "testerdata/PnqEsaExternalLoadFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// External-load power step (id 228).
struct PnqTestSequenceElementESAExtPowerTest : public PnqTestSequenceElement, public PnqEsaExternalLoadFields
{
    // Explicit, so a pointer never turns into a step by implicit conversion.
    explicit PnqTestSequenceElementESAExtPowerTest(const PnqTestSequenceElementESAExtPowerTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
