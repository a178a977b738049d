#pragma once

#include <QtGlobal>

namespace Zv {

// Test conditions of a leakage step: the conditions to run under and the ones the test id
// allows (bits: 1 mains polarity reversed, 2 neutral open, 4 earth open, 8 source reversed).
// Only the selected mask is streamed.
struct PnqTestConditions
{
    quint8 selected = 0;
    quint8 available = 0;

    void setChecked(quint8 mask) { selected = mask; }
};

} // namespace Zv
