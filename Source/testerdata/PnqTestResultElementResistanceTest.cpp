/*
 * Streams and dumps an earth-bond resistance result, with the body left to the shared limit
 * fields.
 */
#include "testerdata/PnqTestResultElementResistanceTest.h"

namespace Zv {

// The same length, 7, as the insulation result, which uses the same field group; ids 18 and 21
// have to be set after construction.
PnqTestResultElementResistanceTest::PnqTestResultElementResistanceTest()
    : PnqTestResultElement(7, 17)
{
}

void PnqTestResultElementResistanceTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    writeFields(stream);
}

void PnqTestResultElementResistanceTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    readFields(stream);
}

void PnqTestResultElementResistanceTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementResistanceTest {\n";
    dumpHeader(debug);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
