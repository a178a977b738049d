/*
 * Streams and dumps an external-load power result in the order base part, status byte, shared
 * power fields.
 */
#include "testerdata/PnqTestResultElementExtPowerTest.h"

namespace Zv {

PnqTestResultElementExtPowerTest::PnqTestResultElementExtPowerTest()
    : PnqTestResultElement(17, 228)
{
}

void PnqTestResultElementExtPowerTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    writeFields(stream);
}

void PnqTestResultElementExtPowerTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    // The status byte has to come off the stream before readFields() runs, because the power
    // fields start right after it; swapping the two steps would misread both.
    stream >> Status.value;
    readFields(stream);
}

void PnqTestResultElementExtPowerTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementExtPowerTest {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
