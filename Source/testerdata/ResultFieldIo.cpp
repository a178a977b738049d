/*
 * Carries a signed result as a magnitude plus a sign flag: writing -2.5 encodes 2.5 and marks the
 * status byte, and reading negates the decoded word when that flag is set.
 */
#include "testerdata/ResultFieldIo.h"

#include "testerdata/Patval.h"

namespace Zv {

void writeSignedResult(QDataStream& stream, float result, PnqResultStatusByte& status)
{
    if (result < 0.0f) {
        result = -result;
        status.setResultNegative();
    }
    stream << patvalEncode(result);
}

float signedResult(quint16 word, const PnqResultStatusByte& status)
{
    const float value = patvalDecode(word);
    return status.resultNegative() ? -value : value;
}

void dumpStatusLine(QDebug& debug, const char* label, const PnqResultStatusByte& status)
{
    debug << "\t" << label << " = ";
    status.dump(debug);
}

} // namespace Zv
