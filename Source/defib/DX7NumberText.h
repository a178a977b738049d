#pragma once

#include <QString>

namespace DX7 {

// Numbers of the analyser's results as shown on screen and on certificates: C digits (a point,
// a leading minus, no group separators, no padding) whatever the application locale, with a
// fixed number of decimals per field. A value that is not finite, or too large for a whole
// number, is written as Qt writes it ("nan", "inf").
class DX7NumberText
{
public:
    // Fixed-point with the given decimals, correctly rounded.
    static QString fixed(double value, int decimals);
    // 0.5 added, then the fraction dropped towards zero (2.5 gives 3, -0.3 gives 0).
    static QString rounded(double value);
    // Halves away from zero: 0.5 added to a positive value, taken from a zero or negative one,
    // then the fraction dropped towards zero (-500.5 gives -501, -500.4 gives -500).
    static QString roundedAwayFromZero(double value);

private:
    static QString whole(double truncated);
};

} // namespace DX7
