#pragma once

#include <qwt_text.h>

#include <QString>

// An axis title of the result plots: Arial, 10 points, normal weight, not italic, drawn without
// antialiasing.
QwtText plotAxisTitle(const QString& text);
