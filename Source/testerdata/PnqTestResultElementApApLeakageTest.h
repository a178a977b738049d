#pragma once

#include "testerdata/PnqLeakageResultFields.h"
#include "testerdata/PnqResultConditionByte2.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Applied part to applied part leakage result (id 113), in microamperes, with the second
// applied part's connection type.
struct PnqTestResultElementApApLeakageTest : public PnqTestResultElement, public PnqLeakageResultFields
{
    PnqResultConditionByte2 Condition2;

    PnqTestResultElementApApLeakageTest();

    int status() const override { return Status.status(); }
    float limit() const override { return Limit; }
    float result() const override { return Result; }
    int acDc() const override { return Status.acDc(); }
    int relation() const override { return Status.relation(); }
    int conditions() const override { return Condition.condition; }
    int patientConnection() const override { return Condition.patientConnection(); }
    int patientAuxConnection() const override { return Condition2.patientConnection(); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
