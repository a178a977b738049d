#pragma once

#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Result of a user-defined test (id 253), carrying its own name and units. The name holds at
// most 200 characters and the units 25; longer texts are cut when written.
struct PnqTestResultElementUserTest : public PnqTestResultElement
{
    QString TestName;
    QString TestUnits;
    float Result = 0.0f;
    PnqResultStatusByte Status;

    PnqTestResultElementUserTest();

    int status() const override { return Status.status(); }
    float result() const override { return Result; }
    int acDc() const override { return Status.acDc(); }
    int relation() const override { return Status.relation(); }
    QString testName() const override { return TestName; }
    QString testUnits() const override { return TestUnits; }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
