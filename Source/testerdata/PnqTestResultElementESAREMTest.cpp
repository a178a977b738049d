/*
 * Streams and dumps a return-electrode monitoring result: the base part, one status byte, then the
 * two resistances. read() must take the fields in the order write() sends them, because nothing in
 * the body marks them.
 */
#include "testerdata/PnqTestResultElementESAREMTest.h"

#include "testerdata/ResultFieldIo.h"

namespace Zv {

// Length 7 is two header bytes, one status byte and two 16-bit values: 2 + 1 + 2 + 2.
PnqTestResultElementESAREMTest::PnqTestResultElementESAREMTest()
    : PnqTestResultElement(7, 224)
{
}

void PnqTestResultElementESAREMTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value << UpResult << DownResult;
}

void PnqTestResultElementESAREMTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value >> UpResult >> DownResult;
}

void PnqTestResultElementESAREMTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementESAREMTest {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    dumpLine(debug, "UpResult", UpResult);
    dumpLine(debug, "DownResult", DownResult);
    debug << "}\n";
}

} // namespace Zv
