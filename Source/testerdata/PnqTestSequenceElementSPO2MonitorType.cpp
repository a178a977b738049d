/*
 * Moves a monitor name and two single bytes between memory and a QDataStream, with the length
 * recomputed from the name at each write.
 */
#include "testerdata/PnqTestSequenceElementSPO2MonitorType.h"

#include "testerdata/PnqTextFields.h"

namespace Zv {

PnqTestSequenceElementSPO2MonitorType::PnqTestSequenceElementSPO2MonitorType(const PnqTestSequenceElementSPO2MonitorType* copy)
    : PnqTestSequenceElement(36, 180)
    , monitorName(QStringLiteral("Nellcor (standard)"))
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementSPO2MonitorType::write(QDataStream& stream, bool header)
{
    const QByteArray name = pnqTextBytes(monitorName, AsciiString32ReadLimit - 1);
    // The 5 is the name's NUL, the two bytes after it and 2 more. The default name of 18
    // characters gives 23, the longest of 31 gives 36.
    length = static_cast<quint8>(name.size() + 5);
    PnqTestSequenceElement::write(stream, header);
    writePnqString(stream, monitorName, AsciiString32ReadLimit);
    stream << fixed << monitorIndex;
}

void PnqTestSequenceElementSPO2MonitorType::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readAsciiString32(stream, monitorName);
    stream >> fixed >> monitorIndex;
}

} // namespace Zv
