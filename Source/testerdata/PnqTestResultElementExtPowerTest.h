/*
 * Joins the common record base with the shared power fields and adds a status byte, so that one
 * object holds the whole record.
 */
#pragma once

#include "testerdata/PnqEsaPowerResultFields.h"
#include "testerdata/PnqResultStatusByte.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// External-load power result (id 228); the load resistance travels scaled.
struct PnqTestResultElementExtPowerTest : public PnqTestResultElement, public PnqEsaPowerResultFields<float>
{
    // Not covered by writeFields(), readFields() or dumpFields(), so write(), read() and dump()
    // each handle it separately before the shared fields.
    PnqResultStatusByte Status;

    PnqTestResultElementExtPowerTest();

    int status() const override { return Status.status(); }
    float result() const override { return WattResult; }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
