/*
 * Ties the shared limit fields to the record base, so callers can ask for status, limit and result
 * through the base type.
 */
#pragma once

#include "testerdata/PnqLimitResultFields.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// Earth-bond (protective-earth resistance) result (ids 17, 18, 21), in ohms.
struct PnqTestResultElementResistanceTest : public PnqTestResultElement, public PnqLimitResultFields
{
    PnqTestResultElementResistanceTest();

    int status() const override { return Status.status(); }
    float limit() const override { return Limit; }
    float result() const override { return Result; }
    // The current type, the relation and the pass status all come from the one Status object, so
    // they change together when it is read.
    int acDc() const override { return Status.acDc(); }
    int relation() const override { return Status.relation(); }
    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
    void dump(QDebug debug) const override;
};

} // namespace Zv
