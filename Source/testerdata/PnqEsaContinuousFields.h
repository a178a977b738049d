#pragma once

#include <QDataStream>

namespace Zv {

// Settings of the continuous power and current steps of the electrosurgical analysers.
struct PnqEsaContinuousFields
{
    quint8 cutCoag = 0;          // 0 cut, 1 coagulation
    quint16 upperLimit = 120;    // watts (milliamperes for current tests)
    quint16 lowerLimit = 80;
    quint8 duration = 40;        // seconds
    quint8 mode = 0;             // 0 monopolar, 1 bipolar
    quint16 loadResistance = 100; // ohms
    quint16 startDelay = 200;    // milliseconds
    quint8 onTime = 10;          // seconds
    quint8 offTime = 30;         // seconds
    quint16 power = 100;         // watts

    void writeFields(QDataStream& stream) const;
    void readFields(QDataStream& stream);
};

} // namespace Zv
