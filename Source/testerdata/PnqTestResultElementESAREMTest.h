#pragma once

#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Return-electrode monitoring result (id 224): the resistances, in ohms, at which the alarm
// went on and off.
struct PnqTestResultElementESAREMTest : public PnqTestResultElement
{
    PnqResultStatusByte Status;
    quint16 UpResult = 0;
    quint16 DownResult = 0;

    PnqTestResultElementESAREMTest();

    int status() const override { return Status.status(); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
