#pragma once

#include "testerdata/PnqResultStatusByte.h"

#include <QDataStream>

namespace Zv {

// Measured value, limit and status byte of the earth-bond, insulation and leakage results. The
// value may be negative: it travels as the scaled value of its magnitude with bit 3 of the
// status byte set.
struct PnqLimitResultFields
{
    float Result = 0.0f;
    float Limit = 0.0f;
    PnqResultStatusByte Status;

    // Sets the status byte's negative bit for a negative value before writing it.
    void writeFields(QDataStream& stream);
    void readFields(QDataStream& stream);
    void dumpFields(QDebug& debug) const;
};

} // namespace Zv
