#pragma once

#include "testerdata/OCurvePoints.h"
#include "testerdata/PnqTestSequenceElement.h"

#include <QString>

namespace Zv {

// NIBP settings with an oscillometric curve (id 178); the record length follows the name's
// length.
struct PnqTestSequenceElementNIBPSettingsOCurve : public PnqTestSequenceElement
{
    quint16 systolic = 120;
    quint16 diastolic = 80;
    quint16 fixedValue = 90;
    quint8 adultInfant = 180; // 180 adult, 30 infant; above 45 counts as adult
    QString monitorName;
    OCurvePoints curve = {}; // first and second column of the curve file

    explicit PnqTestSequenceElementNIBPSettingsOCurve(const PnqTestSequenceElementNIBPSettingsOCurve* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
