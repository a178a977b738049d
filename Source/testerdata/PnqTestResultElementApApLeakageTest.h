#pragma once

#include "testerdata/PnqLeakageResultElement.h"
#include "testerdata/PnqResultConditionByte2.h"

namespace Zv {

// Applied part to applied part leakage result (id 113), in microamperes, with the second
// applied part's connection type.
struct PnqTestResultElementApApLeakageTest : public PnqLeakageResultElement<113>
{
    PnqResultConditionByte2 Condition2;

    PnqTestResultElementApApLeakageTest();

    int patientAuxConnection() const override { return Condition2.patientConnection(); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
