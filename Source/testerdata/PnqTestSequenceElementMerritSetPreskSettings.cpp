/*
 * Moves one simulator settings record between memory and a QDataStream. Writing works out the
 * length byte from the name before the base class part goes out; reading takes the fields in the
 * same order, so both sides must change together.
 */
#include "testerdata/PnqTestSequenceElementMerritSetPreskSettings.h"

#include "testerdata/OCurvePoints.h"
#include "testerdata/PnqTextFields.h"

namespace Zv {

PnqTestSequenceElementMerritSetPreskSettings::PnqTestSequenceElementMerritSetPreskSettings(
    const PnqTestSequenceElementMerritSetPreskSettings* copy)
    : PnqTestSequenceElement(207, 186)
    , monitorName(QStringLiteral("Datex-Omeda S5"))
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementMerritSetPreskSettings::write(QDataStream& stream, bool header)
{
    // The name is cut to what its reader holds, so the length byte never wraps.
    const QByteArray name = pnqTextBytes(monitorName, AsciiString32ReadLimit - 1);
    // The default name of 14 characters gives 190; a name cut to 31 gives 207, the value the
    // constructor starts with.
    length = static_cast<quint8>(name.size() + 176);
    PnqTestSequenceElement::write(stream, header);
    stream << systolic << diastolic << fixedValue << adultInfant << fixedValue2 << heartRate << fixed1 << fixed2 << pulseVolume;
    writePnqString(stream, monitorName, AsciiString32ReadLimit);
    writeOCurvePoints(stream, curve);
}

void PnqTestSequenceElementMerritSetPreskSettings::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> systolic >> diastolic >> fixedValue >> adultInfant >> fixedValue2 >> heartRate >> fixed1 >> fixed2 >> pulseVolume;
    // Uses the writer's limit of 32, so the NUL is consumed and the curve starts at its own first
    // byte.
    readAsciiString32(stream, monitorName);
    readOCurvePoints(stream, curve);
}

} // namespace Zv
