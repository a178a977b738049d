#pragma once

#include "testerdata/PnqEsaGraphResultFields.h"
#include "testerdata/PnqEsaP2PResultFields.h"
#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// One point of a graph current result, point to point (id 242); laid out as the power result.
struct PnqTestResultElementGraphCurrentTestP2P
    : public PnqTestResultElement
    , public PnqEsaP2PResultFields<quint16>
    , public PnqEsaGraphResultFields
{
    PnqResultStatusByte Status;

    PnqTestResultElementGraphCurrentTestP2P();

    int status() const override { return Status.status(); }
    float result() const override { return WattResult; }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
