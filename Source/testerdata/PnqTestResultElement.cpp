/*
 * Gives result elements their shared default behaviour. The virtual getters return fixed defaults
 * until a subclass overrides them, while write and read handle just the two header bytes. A
 * subclass calls these first and then streams its own body.
 */
#include "testerdata/PnqTestResultElement.h"

namespace Zv {

PnqTestResultElement::PnqTestResultElement(quint8 length, quint8 id)
    : length(length)
    , id(id)
{
}

PnqTestResultElement::~PnqTestResultElement() = default;

int PnqTestResultElement::status() const
{
    return -1;
}

float PnqTestResultElement::limit() const
{
    return 0.0f;
}

float PnqTestResultElement::result() const
{
    return 0.0f;
}

int PnqTestResultElement::acDc() const
{
    return 0;
}

int PnqTestResultElement::relation() const
{
    return -1;
}

int PnqTestResultElement::conditions() const
{
    return 0;
}

int PnqTestResultElement::patientConnection() const
{
    return 0;
}

int PnqTestResultElement::patientAuxConnection() const
{
    return 0;
}

QString PnqTestResultElement::testName() const
{
    return QString();
}

QString PnqTestResultElement::testUnits() const
{
    return QString();
}

void PnqTestResultElement::write(QDataStream& stream, bool header)
{
    if (header)
        stream << length << id;
}

void PnqTestResultElement::read(QDataStream& stream, bool header)
{
    // With header false, length and id keep their constructed values and the stream must already
    // stand at the body's first byte.
    if (header)
        stream >> length >> id;
}

void PnqTestResultElement::dumpHeader(QDebug& debug) const
{
    debug << "\tId = " << int(id) << "\n\tLength = " << int(length) << "\n";
}

void PnqTestResultElement::dump(QDebug debug) const
{
    // The QDebug copy shares its formatting state with the caller's, so the saver restores spacing
    // and quoting on return.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElement {\n";
    dumpHeader(debug);
    debug << "}\n";
}

} // namespace Zv
