/*
 * Moves a point-to-point power result to and from a stream as optional header, status and shared
 * fields.
 */
#include "testerdata/PnqTestResultElementContPowerTestP2P.h"

namespace Zv {

PnqTestResultElementContPowerTestP2P::PnqTestResultElementContPowerTestP2P()
    : PnqTestResultElement(19, 238)
{
}

void PnqTestResultElementContPowerTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    writeFields(stream);
}

void PnqTestResultElementContPowerTestP2P::read(QDataStream& stream, bool header)
{
    // With header false this consumes nothing and leaves length 19 and id 238 as constructed, so
    // Status is the first value taken from the stream.
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    readFields(stream);
}

void PnqTestResultElementContPowerTestP2P::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementContPowerTestP2P {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
