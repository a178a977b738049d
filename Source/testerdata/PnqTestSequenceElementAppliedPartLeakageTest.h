#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Applied-part leakage step (ids 71, 72); limits in microamperes for BF and CF parts.
struct PnqTestSequenceElementAppliedPartLeakageTest : public PnqTestSequenceElement
{
    quint8 duration = 2;
    double bfLimit = 5000.0;
    double cfLimit = 50.0;

    explicit PnqTestSequenceElementAppliedPartLeakageTest(quint8 id, const PnqTestSequenceElementAppliedPartLeakageTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
