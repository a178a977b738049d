#pragma once

#include "testerdata/PnqTestConditions.h"
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Patient leakage with mains on the applied part (ids 96, 98, 99, 100); limits in microamperes.
struct PnqTestSequenceElementPatientLeakageFTest : public PnqTestSequenceElement
{
    quint8 duration = 2;
    double bfMainsLimit = 0.0;
    double bfSfcLimit = 0.0;
    double cfMainsLimit = 0.0;
    double cfSfcLimit = 0.0;
    PnqTestConditions conditions;

    explicit PnqTestSequenceElementPatientLeakageFTest(quint8 id, const PnqTestSequenceElementPatientLeakageFTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
