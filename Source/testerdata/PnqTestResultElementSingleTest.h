#pragma once

#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// A single measured value without a limit (ids 144, 146-149: load in kVA, supply voltages in V,
// load current in A).
struct PnqTestResultElementSingleTest : public PnqTestResultElement
{
    float Result = 0.0f;
    PnqResultStatusByte Status;

    PnqTestResultElementSingleTest();

    int status() const override { return Status.status(); }
    float result() const override { return Result; }
    int acDc() const override { return Status.acDc(); }
    int relation() const override { return Status.relation(); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
