/*
 * Puts header, status and power fields on a stream in that order and takes them back the same way,
 * so a change to one side needs the same change on the other.
 */
#include "testerdata/PnqTestResultElementContPowerTest.h"

namespace Zv {

// Length 17 must follow the layout: two header bytes plus a 15-byte body.
PnqTestResultElementContPowerTest::PnqTestResultElementContPowerTest()
    : PnqTestResultElement(17, 226)
{
}

void PnqTestResultElementContPowerTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    writeFields(stream);
}

void PnqTestResultElementContPowerTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    readFields(stream);
}

void PnqTestResultElementContPowerTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementContPowerTest {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
