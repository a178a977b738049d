#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// NIBP leak, static pressure and IBP static steps (ids 176, 190, 192).
struct PnqTestSequenceElementNIBPLeakTest : public PnqTestSequenceElement
{
    quint16 setPoint = 0; // mmHg
    quint16 duration = 0; // seconds

    explicit PnqTestSequenceElementNIBPLeakTest(quint8 id, const PnqTestSequenceElementNIBPLeakTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
