#pragma once

#include "testerdata/PnqTestSequenceElement.h"

#include <QString>

namespace Zv {

// SpO2 simulator monitor type (id 180); the record length follows the name's length.
struct PnqTestSequenceElementSPO2MonitorType : public PnqTestSequenceElement
{
    QString monitorName;
    quint8 fixed = 0;
    quint8 monitorIndex = 0;

    explicit PnqTestSequenceElementSPO2MonitorType(const PnqTestSequenceElementSPO2MonitorType* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
