#pragma once

#include <QtGlobal>

// The infusion analyser link's frame check: CRC-16 with polynomial 0x1021, initial value 0, no
// reflection and no final XOR. "123456789" gives 0x31C3.
namespace IrvenaCrc {

quint16 compute(const char* bytes, int count);

} // namespace IrvenaCrc
