/*
 * Joins the common step interface to the shared continuous fields, so a step can be streamed
 * through a base pointer.
 */
#pragma once

#include "testerdata/PnqEsaContinuousFields.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Continuous power step, point to point (id 238).
struct PnqTestSequenceElementESAContPowerTestP2P : public PnqTestSequenceElement, public PnqEsaContinuousFields
{
    // Without a source the defaults stay.
    explicit PnqTestSequenceElementESAContPowerTestP2P(const PnqTestSequenceElementESAContPowerTestP2P* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
