#pragma once

#include "testerdata/PnqEsaP2PResultFields.h"
#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Continuous current result, point to point (id 241); laid out as the power result.
struct PnqTestResultElementContCurrentTestP2P : public PnqTestResultElement, public PnqEsaP2PResultFields<quint16>
{
    PnqResultStatusByte Status;

    PnqTestResultElementContCurrentTestP2P();

    int status() const override { return Status.status(); }
    float result() const override { return WattResult; }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
