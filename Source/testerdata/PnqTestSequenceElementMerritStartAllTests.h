#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Start of all tests of the vital-signs simulator (id 189).
struct PnqTestSequenceElementMerritStartAllTests : public PnqTestSequenceElement
{
    quint8 duration = 30;

    explicit PnqTestSequenceElementMerritStartAllTests(const PnqTestSequenceElementMerritStartAllTests* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
