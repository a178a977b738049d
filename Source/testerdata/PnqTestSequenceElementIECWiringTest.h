/*
 * Extends the streamable step by a one-byte test count that starts at 1.
 */
#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// IEC lead wiring step (id 145).
struct PnqTestSequenceElementIECWiringTest : public PnqTestSequenceElement
{
    quint8 numberOfTests = 1;

    // A null source leaves the count at 1.
    explicit PnqTestSequenceElementIECWiringTest(const PnqTestSequenceElementIECWiringTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
