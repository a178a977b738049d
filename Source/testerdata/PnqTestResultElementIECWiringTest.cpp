/*
 * Streams and dumps a wiring result whose body is a single code byte, held in memory as an int.
 */
#include "testerdata/PnqTestResultElementIECWiringTest.h"

#include "testerdata/ResultFieldIo.h"

namespace Zv {

PnqTestResultElementIECWiringTest::PnqTestResultElementIECWiringTest()
    : PnqTestResultElement(3, 145)
{
}

void PnqTestResultElementIECWiringTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    // Streaming the int itself would take four bytes. Only the low eight bits are kept, so codes 0
    // to 255 survive a round trip.
    stream << quint8(ResultCode & 0xFF);
}

void PnqTestResultElementIECWiringTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    // If the stream has run out, code is 0 and status() then returns 2.
    quint8 code = 0;
    stream >> code;
    ResultCode = code;
}

void PnqTestResultElementIECWiringTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementIECWiringTest {\n";
    dumpHeader(debug);
    dumpLine(debug, "Result", ResultCode);
    debug << "}\n";
}

} // namespace Zv
