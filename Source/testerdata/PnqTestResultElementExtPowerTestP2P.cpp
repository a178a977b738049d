/*
 * Streams and dumps a point-to-point external-load power result: base part, then status byte, then
 * the shared fields, in the same order both ways.
 */
#include "testerdata/PnqTestResultElementExtPowerTestP2P.h"

namespace Zv {

PnqTestResultElementExtPowerTestP2P::PnqTestResultElementExtPowerTestP2P()
    : PnqTestResultElement(19, 240)
{
}

void PnqTestResultElementExtPowerTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value;
    writeFields(stream);
}

void PnqTestResultElementExtPowerTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value;
    readFields(stream);
}

void PnqTestResultElementExtPowerTestP2P::dump(QDebug debug) const
{
    // The saver puts back the caller's spacing and quoting settings when dump() returns, so it
    // must exist before nospace() and noquote() change them.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementExtPowerTestP2P {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    dumpFields(debug);
    debug << "}\n";
}

} // namespace Zv
