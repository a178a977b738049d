/*
 * Joins the record base to the shared limit fields and answers the base's queries from them.
 */
#pragma once

#include "testerdata/PnqLimitResultFields.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Insulation-resistance result (ids 32-35, 46, 47, 208-213), in megohms.
struct PnqTestResultElementInsulationTest : public PnqTestResultElement, public PnqLimitResultFields
{
    // Takes no id, so a new element starts as id 32 whichever of the listed tests it is meant for.
    PnqTestResultElementInsulationTest();

    int status() const override { return Status.status(); }
    float limit() const override { return Limit; }
    float result() const override { return Result; }
    int acDc() const override { return Status.acDc(); }
    int relation() const override { return Status.relation(); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
