#pragma once

#include "testerdata/PnqConditionByte.h"
#include "testerdata/PnqLimitResultFields.h"

namespace Zv {

// The fields of a leakage result: value, limit, status byte and the condition byte.
struct PnqLeakageResultFields : public PnqLimitResultFields
{
    PnqConditionByte Condition;

    void writeFields(QDataStream& stream);
    void readFields(QDataStream& stream);
    void dumpFields(QDebug& debug) const;
};

} // namespace Zv
