/*
 * Builds and streams the step with id 187, whose record varies in size with the monitor name.
 * Writing encodes the name once to measure it and then streams it ahead of the settings; reading
 * expects the same order.
 */
#include "testerdata/PnqTestSequenceElementMerritSetOxletSettings.h"

#include "testerdata/ElementFieldIo.h"
#include "testerdata/PnqTextFields.h"

namespace Zv {

PnqTestSequenceElementMerritSetOxletSettings::PnqTestSequenceElementMerritSetOxletSettings(
    const PnqTestSequenceElementMerritSetOxletSettings* copy)
    : PnqTestSequenceElement(49, 187)
    , monitorName(QStringLiteral("Masimo"))
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementMerritSetOxletSettings::write(QDataStream& stream, bool header)
{
    // Counts encoded bytes, not QString characters, within one less than the limit used for
    // writing.
    const QByteArray name = pnqTextBytes(monitorName, AsciiString32ReadLimit - 1);
    // A 6-byte name gives 24, a 31-byte one the constructor's 49.
    length = static_cast<quint8>(name.size() + 18);
    PnqTestSequenceElement::write(stream, header);
    writePnqString(stream, monitorName, AsciiString32ReadLimit);
    stream << fixed1 << monitorIndex << heartRate;
    writeTenthsByte(stream, perfusion);
    stream << skinColour << fixed2 << fixed3;
    writeTenthsWord(stream, spo2);
    stream << fixed4 << fixed5 << ledState;
}

void PnqTestSequenceElementMerritSetOxletSettings::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readAsciiString32(stream, monitorName);
    stream >> fixed1 >> monitorIndex >> heartRate;
    perfusion = readTenthsByte(stream);
    stream >> skinColour >> fixed2 >> fixed3;
    spo2 = readTenthsWord(stream);
    stream >> fixed4 >> fixed5 >> ledState;
}

} // namespace Zv
