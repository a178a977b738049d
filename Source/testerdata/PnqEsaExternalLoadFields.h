#pragma once

#include <QDataStream>

namespace Zv {

// Settings of the external-load power and current steps: the continuous settings with the load
// resistance held as a double and sent as a scaled value.
struct PnqEsaExternalLoadFields
{
    quint8 cutCoag = 0;
    quint16 upperLimit = 120;
    quint16 lowerLimit = 80;
    quint8 duration = 40;
    quint8 mode = 0;
    double loadResistance = 0.5; // ohms
    quint16 startDelay = 200;
    quint8 onTime = 10;
    quint8 offTime = 30;
    quint16 power = 100;

    void writeFields(QDataStream& stream) const;
    void readFields(QDataStream& stream);
};

} // namespace Zv
