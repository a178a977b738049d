#pragma once

#include "testerdata/PnqLeakageResultFields.h"
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

// A leakage result in microamperes, made with the test element id Id. The earth, enclosure,
// equipment and patient leakage results and the applied-part leakage results read, write and
// dump alike, all under the leakage result's name; the applied part to applied part result adds
// a byte to them (and so a record length of 9).
template<quint8 Id>
struct PnqLeakageResultElement : public PnqTestResultElement, public PnqLeakageResultFields
{
    explicit PnqLeakageResultElement(quint8 length = 8)
        : PnqTestResultElement(length, Id)
    {
    }

    int status() const override { return Status.status(); }
    float limit() const override { return Limit; }
    float result() const override { return Result; }
    int acDc() const override { return Status.acDc(); }
    int relation() const override { return Status.relation(); }
    int conditions() const override { return Condition.condition; }
    int patientConnection() const override { return Condition.patientConnection(); }

    void write(QDataStream& stream, bool header) override
    {
        PnqTestResultElement::write(stream, header);
        writeFields(stream);
    }

    void read(QDataStream& stream, bool header) override
    {
        PnqTestResultElement::read(stream, header);
        readFields(stream);
    }

    void dump(QDebug debug) const override
    {
        QDebugStateSaver saver(debug);
        debug.nospace().noquote() << "Zv::PnqTestResultElementLeakageTest {\n";
        dumpHeader(debug);
        dumpFields(debug);
        debug << "}\n";
    }
};

} // namespace Zv
