#pragma once

#include "testerdata/PnqEsaP2PResultFields.h"
#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// External-load current result, point to point (id 243); laid out as the power result.
struct PnqTestResultElementExtCurrentTestP2P : public PnqTestResultElement, public PnqEsaP2PResultFields<float>
{
    PnqResultStatusByte Status;

    PnqTestResultElementExtCurrentTestP2P();

    int status() const override { return Status.status(); }
    float result() const override { return WattResult; }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
