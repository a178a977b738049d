/*
 * Streams and dumps a leakage result, starting out with id 48 and length 8.
 */
#include "testerdata/PnqTestResultElementLeakageTest.h"

namespace Zv {

PnqTestResultElementLeakageTest::PnqTestResultElementLeakageTest()
    : PnqTestResultElement(8, 48)
{
}

void PnqTestResultElementLeakageTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    // The base part must already be on the stream here, because read() takes the base part first
    // and hands what follows to readFields().
    writeFields(stream);
}

void PnqTestResultElementLeakageTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    readFields(stream);
}

void PnqTestResultElementLeakageTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementLeakageTest {\n";
    dumpHeader(debug);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
