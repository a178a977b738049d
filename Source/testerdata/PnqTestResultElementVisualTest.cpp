/*
 * Streams and dumps a visual inspection result, whose body is nothing but the status byte.
 */
#include "testerdata/PnqTestResultElementVisualTest.h"

#include "testerdata/ResultFieldIo.h"

namespace Zv {

// Length 3 is the two header bytes plus the status byte.
PnqTestResultElementVisualTest::PnqTestResultElementVisualTest()
    : PnqTestResultElement(3, 1)
{
}

void PnqTestResultElementVisualTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
}

void PnqTestResultElementVisualTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
}

void PnqTestResultElementVisualTest::dump(QDebug debug) const
{
    // Restores the caller's debug formatting on return; without it, nospace() and noquote() would
    // stay in force for later output.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementVisualTest {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "Status", Status);
    debug << "}\n";
}

} // namespace Zv
