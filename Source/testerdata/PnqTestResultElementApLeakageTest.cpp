/*
 * Streams a leakage record as an optional header followed by the leakage fields, with read taking
 * the two parts in the order write puts them out.
 */
#include "testerdata/PnqTestResultElementApLeakageTest.h"

namespace Zv {

// Of the 8 bytes, two are header and six are body.
PnqTestResultElementApLeakageTest::PnqTestResultElementApLeakageTest()
    : PnqTestResultElement(8, 71)
{
}

void PnqTestResultElementApLeakageTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    writeFields(stream);
}

void PnqTestResultElementApLeakageTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    readFields(stream);
}

void PnqTestResultElementApLeakageTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementLeakageTest {\n";
    dumpHeader(debug);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
