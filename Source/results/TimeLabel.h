#pragma once

#include <QString>

// A time in seconds as a clock time "hh:mm:ss", preceded from one day on by the day count, the
// translated "d" and a blank ("01d 01:01:01"); empty for a negative time.
QString timeLabel(double seconds);
