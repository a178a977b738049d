#pragma once

#include "testerdata/PnqLeakageResultFields.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Earth, enclosure, equipment and patient leakage result (ids 48-51, 64, 66, 67, 69, 70, 80, 83),
// in microamperes.
struct PnqTestResultElementLeakageTest : public PnqTestResultElement, public PnqLeakageResultFields
{
    PnqTestResultElementLeakageTest();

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
