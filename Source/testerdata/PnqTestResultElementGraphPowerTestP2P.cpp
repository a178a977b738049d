/*
 * Streams and dumps one point of a point-to-point graph power result, using the same sequence of
 * steps as the graph current result with id 242.
 */
#include "testerdata/PnqTestResultElementGraphPowerTestP2P.h"

namespace Zv {

PnqTestResultElementGraphPowerTestP2P::PnqTestResultElementGraphPowerTestP2P()
    : PnqTestResultElement(24, 239)
{
}

void PnqTestResultElementGraphPowerTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    // The point-to-point fields must go out before the graph fields, as read() takes them in that
    // order. Each call names its base because both bases have a writeFields().
    PnqEsaP2PResultFields<quint16>::writeFields(stream);
    PnqEsaGraphResultFields::writeFields(stream);
}

void PnqTestResultElementGraphPowerTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    PnqEsaP2PResultFields<quint16>::readFields(stream);
    PnqEsaGraphResultFields::readFields(stream);
}

void PnqTestResultElementGraphPowerTestP2P::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementGraphPowerTestP2P {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    PnqEsaP2PResultFields<quint16>::dumpFields(debug);
    PnqEsaGraphResultFields::dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
