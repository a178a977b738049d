#pragma once

#include <QString>
#include <QVector>

// The points text of a reference graph: whole numbers from 0 to 65535 separated by commas,
// point by point the load (ohms) first and then the limit value. Blanks around a value do not
// matter, and empty pieces ("1,,2" or a trailing comma) are dropped. The graph step editors
// take the values as their limit curves, so a text holding anything else gives no values.
namespace RefGraphPoints {

// The values in order; false, with no values, when a piece is not a whole number in range.
bool parse(const QString& text, QVector<int>* values);

// True when the text parses and holds 2 x numPoints values (an empty text with 0 points
// included). The point count as stored: text that is not a number counts as 0.
bool consistent(const QString& numPoints, const QString& text);
bool consistent(int numPoints, const QString& text);

// The stored point count read as the rule reads it: a whole number, else 0.
int numPointsOf(const QString& numPoints);

} // namespace RefGraphPoints
