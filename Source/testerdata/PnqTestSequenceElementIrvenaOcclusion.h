#pragma once

#include "testerdata/PnqTestSequenceElement.h"

#include <QString>

namespace Zv {

// Occlusion step of the infusion pump analyser (id 236); length byte 26.
struct PnqTestSequenceElementIrvenaOcclusion : public PnqTestSequenceElement
{
    QString name;
    qint32 pumpType = 0;          // 0 manual, 1 auto reverse
    float pumpPressure = 0.0f;    // mmHg
    qint32 pressureUnit = 0;      // unit the pressure is shown in
    qint32 upperLimit = 10;
    qint32 lowerLimit = 10;

    explicit PnqTestSequenceElementIrvenaOcclusion(const PnqTestSequenceElementIrvenaOcclusion* copy = nullptr);
    // A new step showing its pressure in the unit given, for a caller that knows it already
    // (the one above reads the default unit from the settings).
    explicit PnqTestSequenceElementIrvenaOcclusion(qint32 unit);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
