/*
 * Holds an HF leakage record as plain integers, just as they travel, and converts to float only
 * when result() is asked.
 */
#pragma once

#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// HF leakage result (id 225); Result in milliamperes.
struct PnqTestResultElementHfTest : public PnqTestResultElement
{
    PnqResultStatusByte Status;
    quint16 EsuPowerSetting = 0;
    quint16 LoadResistance = 0;
    quint16 Result = 0;
    quint16 TestConfig = 0;

    PnqTestResultElementHfTest();

    int status() const override { return Status.status(); }
    // Exact over the whole range 0 to 65535, since a float holds integers up to 16777216 without
    // rounding.
    float result() const override { return float(Result); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
