#pragma once

#include "testerdata/Patval.h"

#include <QDataStream>

namespace Zv {

// Field codecs shared by the element classes.

// A value with one decimal goes out as ten times the value, truncated toward zero, in one or two
// bytes (clamped to what the field holds), and comes back times 0.1.
void writeTenthsByte(QDataStream& stream, double value);
void writeTenthsWord(QDataStream& stream, double value);
double readTenthsByte(QDataStream& stream);
double readTenthsWord(QDataStream& stream);

} // namespace Zv
