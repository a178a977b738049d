/*
 * Streams a result that carries its own name and units, so its length is worked out at each write
 * instead of staying fixed. The body is name, units, 16-bit result and status byte.
 */
#include "testerdata/PnqTestResultElementUserTest.h"

#include "testerdata/AsciiString.h"
#include "testerdata/PnqTextFields.h"
#include "testerdata/ReadPnqString.h"
#include "testerdata/ResultFieldIo.h"

namespace Zv {

PnqTestResultElementUserTest::PnqTestResultElementUserTest()
    : PnqTestResultElement(7, 253)
{
}

void PnqTestResultElementUserTest::write(QDataStream& stream, bool header)
{
    const int n = pnqTextBytes(TestName, AsciiStringReadLimit - 1).size();
    const int u = pnqTextBytes(TestUnits, PnqStringReadLimit - 1).size();
    // Set before the base write so that the header carries the current sizes. The 7 covers two
    // header bytes, the result word, the status byte and two bytes for the texts. A 3-byte name
    // with 1-byte units gives 11; the limits of 200 and 25 give 232, which still fits a quint8.
    length = static_cast<quint8>(7 + n + u);
    PnqTestResultElement::write(stream, header);
    writeAsciiString(stream, TestName);
    writePnqString(stream, TestUnits);
    writeSignedResult(stream, Result, Status);
    stream << Status.value;
}

void PnqTestResultElementUserTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    readAsciiString(stream, TestName);
    readPnqString(stream, TestUnits);
    quint16 result = 0;
    stream >> result >> Status.value;
    Result = signedResult(result, Status);
}

void PnqTestResultElementUserTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementUserTest {\n";
    dumpHeader(debug);
    dumpLine(debug, "Test Name", TestName);
    dumpLine(debug, "Test Units", TestUnits);
    dumpLine(debug, "Result", Result);
    dumpStatusLine(debug, "Status", Status);
    debug << "}\n";
}

} // namespace Zv
