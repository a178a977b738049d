/*
 * Streams a result whose body is the status followed by the point-to-point fields. The base deals
 * with the header first, and read must keep write's order because nothing in the body marks where
 * a field starts.
 */
#include "testerdata/PnqTestResultElementContCurrentTestP2P.h"

namespace Zv {

// Length 19 is two header bytes plus a 17-byte body.
PnqTestResultElementContCurrentTestP2P::PnqTestResultElementContCurrentTestP2P()
    : PnqTestResultElement(19, 241)
{
}

void PnqTestResultElementContCurrentTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    writeFields(stream);
}

void PnqTestResultElementContCurrentTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    readFields(stream);
}

void PnqTestResultElementContCurrentTestP2P::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementContCurrentTestP2P {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
