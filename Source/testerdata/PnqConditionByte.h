#pragma once

#include <QDebug>

namespace Zv {

// Condition byte of a leakage result: bit 0 mains polarity reversed, bits 1-3 single-fault
// conditions (neutral open, earth open, source reversed), bits 4-7 patient connection type.
// The valid-conditions mask is kept in memory only.
struct PnqConditionByte
{
    quint8 condition = 0;
    quint8 validConditions = 15;

    int patientConnection() const { return condition >> 4; }

    void dump(QDebug debug) const;
};

} // namespace Zv
