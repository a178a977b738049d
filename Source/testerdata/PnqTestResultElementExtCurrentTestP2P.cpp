/*
 * Streams and dumps an external-load current result, sending the base part, then the status byte,
 * then the shared point-to-point fields.
 */
#include "testerdata/PnqTestResultElementExtCurrentTestP2P.h"

namespace Zv {

// Length 19 is the same as for the point-to-point power result with id 240, so the id is what
// tells the two records apart.
PnqTestResultElementExtCurrentTestP2P::PnqTestResultElementExtCurrentTestP2P()
    : PnqTestResultElement(19, 243)
{
}

void PnqTestResultElementExtCurrentTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    writeFields(stream);
}

void PnqTestResultElementExtCurrentTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    readFields(stream);
}

void PnqTestResultElementExtCurrentTestP2P::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementExtCurrentTestP2P {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
