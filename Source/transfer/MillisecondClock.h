#pragma once

#include <QtGlobal>

// The older defibrillator analyser's link clock: monotonic milliseconds cut to 32 bits.
// Compare two readings by unsigned subtraction (later - earlier), which survives the wrap.
class MillisecondClock
{
public:
    static quint32 now();
    // Moves the clock forward for tests: every later reading is that much later.
    static void advance(quint32 ms);
    // Milliseconds from `earlier` to `later`, across a wrap.
    static quint32 since(quint32 earlier, quint32 later);
};
