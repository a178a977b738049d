/*
 * Writes, reads and dumps a measured value, its limit and status byte, the sign travelling apart
 * from the magnitude.
 */
#include "testerdata/PnqLimitResultFields.h"

#include "testerdata/Patval.h"
#include "testerdata/ResultFieldIo.h"

namespace Zv {

void PnqLimitResultFields::writeFields(QDataStream& stream)
{
    // Comes before Status.value is written, because it sets the negative bit there.
    writeSignedResult(stream, Result, Status);
    stream << patvalEncode(Limit) << Status.value;
}

void PnqLimitResultFields::readFields(QDataStream& stream)
{
    quint16 result = 0;
    quint16 limit = 0;
    stream >> result >> limit >> Status.value;
    // Needs the status byte already read for the sign.
    Result = signedResult(result, Status);
    Limit = patvalDecode(limit);
}

void PnqLimitResultFields::dumpFields(QDebug& debug) const
{
    dumpLine(debug, "Result", Result);
    dumpLine(debug, "Limit", Limit);
    dumpStatusLine(debug, "Status", Status);
}

} // namespace Zv
