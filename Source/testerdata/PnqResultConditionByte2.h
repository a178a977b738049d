#pragma once

#include <QDebug>

namespace Zv {

// Second condition byte of the applied part to applied part leakage result: bits 4-7 the
// second patient connection type; bits 0-3 carried unchanged.
struct PnqResultConditionByte2
{
    quint8 value = 0;

    int patientConnection() const { return value >> 4; }

    void dump(QDebug debug) const;
};

} // namespace Zv
