/*
 * Ties the external-load fields to the step base class, whose virtual write and read it overrides
 * to add them.
 */
#pragma once

#include "testerdata/PnqEsaExternalLoadFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// External-load power step, point to point (id 240).
struct PnqTestSequenceElementESAExtPowerTestP2P : public PnqTestSequenceElement, public PnqEsaExternalLoadFields
{
    // Takes a pointer, so null can mean a fresh step.
    explicit PnqTestSequenceElementESAExtPowerTestP2P(const PnqTestSequenceElementESAExtPowerTestP2P* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
