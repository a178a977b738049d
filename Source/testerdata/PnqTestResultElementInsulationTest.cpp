/*
 * Streams and dumps an insulation-resistance result; the status, limit and result are all handled
 * by the shared limit fields.
 */
#include "testerdata/PnqTestResultElementInsulationTest.h"

namespace Zv {

PnqTestResultElementInsulationTest::PnqTestResultElementInsulationTest()
    : PnqTestResultElement(7, 32)
{
}

void PnqTestResultElementInsulationTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    writeFields(stream);
}

void PnqTestResultElementInsulationTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    // Runs after the base read, which has to consume its part first so that the limit fields start
    // at the right byte.
    readFields(stream);
}

void PnqTestResultElementInsulationTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementInsulationTest {\n";
    dumpHeader(debug);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
