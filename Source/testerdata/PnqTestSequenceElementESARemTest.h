#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// Return-electrode monitoring step (id 224); limits in ohms.
struct PnqTestSequenceElementESARemTest : public PnqTestSequenceElement
{
    quint8 fixed = 171; // carried unchanged
    quint16 upLimit = 400;
    quint16 downLimit = 100;

    explicit PnqTestSequenceElementESARemTest(const PnqTestSequenceElementESARemTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
