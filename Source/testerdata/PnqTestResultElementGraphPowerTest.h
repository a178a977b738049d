/*
 * Combines the record base, the power fields and the graph fields, and adds the status byte that
 * precedes both groups on the stream.
 */
#pragma once

#include "testerdata/PnqEsaGraphResultFields.h"
#include "testerdata/PnqEsaPowerResultFields.h"
#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// One point of a graph power result (id 227).
struct PnqTestResultElementGraphPowerTest
    : public PnqTestResultElement
    , public PnqEsaPowerResultFields<quint16>
    , public PnqEsaGraphResultFields
{
    PnqResultStatusByte Status;

    PnqTestResultElementGraphPowerTest();

    int status() const override { return Status.status(); }
    // WattResult is inherited from the power fields, so it holds a received value only after
    // read() has run.
    float result() const override { return WattResult; }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
