/*
 * Moves blood-pressure settings, a monitor name and a curve between memory and a QDataStream. The
 * name varies in size, so its length is settled before the base class part is written, and reading
 * follows the same field order.
 */
#include "testerdata/PnqTestSequenceElementNIBPSettingsOCurve.h"

#include "testerdata/OCurvePoints.h"
#include "testerdata/PnqTextFields.h"

namespace Zv {

PnqTestSequenceElementNIBPSettingsOCurve::PnqTestSequenceElementNIBPSettingsOCurve(const PnqTestSequenceElementNIBPSettingsOCurve* copy)
    : PnqTestSequenceElement(177, 178)
    , monitorName(QStringLiteral("Default"))
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementNIBPSettingsOCurve::write(QDataStream& stream, bool header)
{
    // The name is cut to what its reader holds, so the length byte never wraps.
    const QByteArray name = pnqTextBytes(monitorName, AsciiString32ReadLimit - 1);
    // The default name of 7 characters gives 177, as in the constructor; the longest name kept, 31
    // characters, gives 201.
    length = static_cast<quint8>(name.size() + 170);
    PnqTestSequenceElement::write(stream, header);
    stream << systolic << diastolic << fixedValue << adultInfant;
    writePnqString(stream, monitorName, AsciiString32ReadLimit);
    writeOCurvePoints(stream, curve);
}

void PnqTestSequenceElementNIBPSettingsOCurve::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> systolic >> diastolic >> fixedValue >> adultInfant;
    // Stops after the NUL that the writer's matching limit guarantees, leaving the stream at the
    // curve.
    readAsciiString32(stream, monitorName);
    readOCurvePoints(stream, curve);
}

} // namespace Zv
