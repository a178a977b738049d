#pragma once

#include <QDataStream>

#include <type_traits>

namespace Zv {

// Settings of the continuous and external-load power and current steps of the electrosurgical
// analysers. Load is quint16 for a continuous step's load in whole ohms and double for an
// external load, which is sent as a scaled value.
template<typename Load>
struct PnqEsaLoadStepFields
{
    static constexpr bool scaledLoad = std::is_floating_point<Load>::value;

    quint8 cutCoag = 0;          // 0 cut, 1 coagulation
    quint16 upperLimit = 120;    // watts (milliamperes for current tests)
    quint16 lowerLimit = 80;
    quint8 duration = 40;        // seconds
    quint8 mode = 0;             // 0 monopolar, 1 bipolar
    Load loadResistance = scaledLoad ? Load(0.5) : Load(100); // ohms
    quint16 startDelay = 200;    // milliseconds
    quint8 onTime = 10;          // seconds
    quint8 offTime = 30;         // seconds
    quint16 power = 100;         // watts

    void writeFields(QDataStream& stream) const;
    void readFields(QDataStream& stream);
};

extern template struct PnqEsaLoadStepFields<quint16>;
extern template struct PnqEsaLoadStepFields<double>;

using PnqEsaContinuousFields = PnqEsaLoadStepFields<quint16>;
using PnqEsaExternalLoadFields = PnqEsaLoadStepFields<double>;

} // namespace Zv
