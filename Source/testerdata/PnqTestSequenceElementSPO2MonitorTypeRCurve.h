#pragma once

#include "testerdata/PnqTestSequenceElement.h"
#include "testerdata/RCurveRecord.h"

namespace Zv {

// SpO2 monitor type with an R-curve (id 194); its length byte is always 215.
struct PnqTestSequenceElementSPO2MonitorTypeRCurve : public PnqTestSequenceElement
{
    RCurveRecord rCurve;

    explicit PnqTestSequenceElementSPO2MonitorTypeRCurve(const PnqTestSequenceElementSPO2MonitorTypeRCurve* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
