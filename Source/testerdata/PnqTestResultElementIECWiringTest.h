#pragma once

#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// IEC lead wiring result (id 145): code 1 means the wiring passed.
struct PnqTestResultElementIECWiringTest : public PnqTestResultElement
{
    int ResultCode = 0;

    PnqTestResultElementIECWiringTest();

    int status() const override { return ResultCode == 1 ? 1 : 2; }
    float result() const override { return float(ResultCode); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
