/*
 * Streams and dumps one measured value without a limit. Here the 16-bit result comes before the
 * status byte, unlike in the records that open with their status.
 */
#include "testerdata/PnqTestResultElementSingleTest.h"

#include "testerdata/ResultFieldIo.h"

namespace Zv {

PnqTestResultElementSingleTest::PnqTestResultElementSingleTest()
    : PnqTestResultElement(5, 144)
{
}

void PnqTestResultElementSingleTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    writeSignedResult(stream, Result, Status);
    stream << Status.value;
}

void PnqTestResultElementSingleTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    quint16 result = 0;
    stream >> result >> Status.value;
    // The conversion needs the status, which follows the result on the stream, so the raw word is
    // held until both have been read.
    Result = signedResult(result, Status);
}

void PnqTestResultElementSingleTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementSingleTest {\n";
    dumpHeader(debug);
    dumpLine(debug, "Result", Result);
    dumpStatusLine(debug, "Status", Status);
    debug << "}\n";
}

} // namespace Zv
