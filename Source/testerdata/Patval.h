#pragma once

#include <QDataStream>
#include <QtGlobal>

namespace Zv {

// The instruments' 16-bit scaled number: bits 15-14 select a divisor of 1, 10, 100 or 1000 for
// the magnitude in bits 13-0. Values are clamped to 0 .. 15500.
typedef quint16 Patval;

Patval patvalEncode(float value);
float patvalDecode(Patval word);

// A field of one scaled value: the value is narrowed to a float and encoded; reading decodes
// the word.
void writePatvalField(QDataStream& stream, double value);
float readPatvalField(QDataStream& stream);

} // namespace Zv
