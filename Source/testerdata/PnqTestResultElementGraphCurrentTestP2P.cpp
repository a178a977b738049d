/*
 * Streams and dumps one point of a graph current result. The base part and status byte come first,
 * followed by the point-to-point fields and last the graph fields.
 */
#include "testerdata/PnqTestResultElementGraphCurrentTestP2P.h"

namespace Zv {

PnqTestResultElementGraphCurrentTestP2P::PnqTestResultElementGraphCurrentTestP2P()
    : PnqTestResultElement(24, 242)
{
}

void PnqTestResultElementGraphCurrentTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    // Both field bases have a writeFields(), so an unqualified call would be ambiguous and not
    // compile. The order of these two calls fixes the layout that read() expects.
    PnqEsaP2PResultFields<quint16>::writeFields(stream);
    PnqEsaGraphResultFields::writeFields(stream);
}

void PnqTestResultElementGraphCurrentTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    PnqEsaP2PResultFields<quint16>::readFields(stream);
    PnqEsaGraphResultFields::readFields(stream);
}

void PnqTestResultElementGraphCurrentTestP2P::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementGraphCurrentTestP2P {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    PnqEsaP2PResultFields<quint16>::dumpFields(debug);
    PnqEsaGraphResultFields::dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
