/*
 * Packs a value into a 16-bit word, with a divisor picked by the size of the value, and unpacks it
 * again. The field functions put this pair around a stream, so a value read back can differ from
 * the one written through rounding or clamping.
 */
#include "testerdata/Patval.h"

#include <QDebug>

namespace Zv {

Patval patvalEncode(float value)
{
    // A value that is not a number is treated like a negative one.
    if (!(value >= 0.0f)) {
        qDebug("Warning - Patval <0. Setting to 0");
        value = 0.0f;
    } else if (value > 15500.0f) {
        qDebug("Warning - Patval >15500.0 Setting to 15500.0");
        value = 15500.0f;
    }
    const double x = value;
    quint16 scale;
    double magnitude;
    if (value >= 1000.0f) {
        scale = 0;
        magnitude = x;
    } else if (value >= 100.0f) {
        scale = 1;
        magnitude = x * 10.0;
    } else if (value >= 10.0f) {
        scale = 2;
        magnitude = x * 100.0;
    } else {
        scale = 3;
        magnitude = x * 1000.0;
    }
    // Adding 0.5 rounds to the nearest step: 12.34 has scale 2 and magnitude 1234, giving 0x84D2.
    // Rounding up at a range edge still fits 14 bits, as 9.9999 becomes 10000.
    const quint16 m = static_cast<quint16>(magnitude + 0.5);
    return static_cast<Patval>((scale << 14) | (m & 0x3FFF));
}

float patvalDecode(Patval word)
{
    float magnitude = static_cast<float>(word & 0x3FFF);
    switch (word >> 14) {
    case 3:
        return magnitude / 1000.0f;
    case 2:
        return magnitude / 100.0f;
    case 1:
        return magnitude / 10.0f;
    default:
        return magnitude;
    }
}

void writePatvalField(QDataStream& stream, double value)
{
    stream << patvalEncode(static_cast<float>(value));
}

float readPatvalField(QDataStream& stream)
{
    Patval word = 0;
    stream >> word;
    return patvalDecode(word);
}

} // namespace Zv
