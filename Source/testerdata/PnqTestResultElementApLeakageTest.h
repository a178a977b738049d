#pragma once

#include "testerdata/PnqLeakageResultFields.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Applied-part leakage result (ids 71, 72, 81, 82, 84, 85, 96, 98-100, 112, 114, 115), in
// microamperes; it reads, writes and dumps as the leakage result.
struct PnqTestResultElementApLeakageTest : public PnqTestResultElement, public PnqLeakageResultFields
{
    PnqTestResultElementApLeakageTest();

    int status() const override { return Status.status(); }
    float limit() const override { return Limit; }
    float result() const override { return Result; }
    int acDc() const override { return Status.acDc(); }
    int relation() const override { return Status.relation(); }
    int conditions() const override { return Condition.condition; }
    int patientConnection() const override { return Condition.patientConnection(); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
