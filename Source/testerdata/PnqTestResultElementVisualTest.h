/*
 * Holds a visual inspection outcome, which is a status with no measured value or limit.
 */
#pragma once

#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Result of a visual inspection (id 1).
struct PnqTestResultElementVisualTest : public PnqTestResultElement
{
    PnqResultStatusByte Status;

    PnqTestResultElementVisualTest();

    // The one query answered here; result() and the others keep the base's behaviour.
    int status() const override { return Status.status(); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
