/*
 * Joins the element base, which brings the header and the virtual getters, with the shared power
 * fields, and adds the status that precedes them in the record.
 */
#pragma once

#include "testerdata/PnqEsaPowerResultFields.h"
#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Continuous power result (id 226).
struct PnqTestResultElementContPowerTest : public PnqTestResultElement, public PnqEsaPowerResultFields<quint16>
{
    PnqResultStatusByte Status;

    PnqTestResultElementContPowerTest();

    int status() const override { return Status.status(); }
    // Callers holding just a base reference get the watt value as the main result.
    float result() const override { return WattResult; }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
