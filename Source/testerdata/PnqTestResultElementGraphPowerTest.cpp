/*
 * Streams and dumps one point of a graph power result. Two independent groups of fields follow the
 * status byte, the power fields first and the graph fields second.
 */
#include "testerdata/PnqTestResultElementGraphPowerTest.h"

namespace Zv {

PnqTestResultElementGraphPowerTest::PnqTestResultElementGraphPowerTest()
    : PnqTestResultElement(22, 227)
{
}

void PnqTestResultElementGraphPowerTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    PnqEsaPowerResultFields<quint16>::writeFields(stream);
    PnqEsaGraphResultFields::writeFields(stream);
}

void PnqTestResultElementGraphPowerTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    // The class name picks which base's readFields() runs, as both bases have one. The graph
    // fields have no marker of their own and are found only because the power fields were consumed
    // first.
    PnqEsaPowerResultFields<quint16>::readFields(stream);
    PnqEsaGraphResultFields::readFields(stream);
}

void PnqTestResultElementGraphPowerTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementGraphPowerTest {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    PnqEsaPowerResultFields<quint16>::dumpFields(debug);
    PnqEsaGraphResultFields::dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
