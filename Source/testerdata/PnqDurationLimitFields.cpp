/*
 * Streams the three settings in a fixed order, four bytes in all; the limit passes through the
 * scaled form and may come back rounded.
 */
#include "testerdata/PnqDurationLimitFields.h"

#include "testerdata/ElementFieldIo.h"

namespace Zv {

void PnqDurationLimitFields::writeFields(QDataStream& stream) const
{
    stream << duration;
    writePatvalField(stream, limit);
    stream << numberOfTests;
}

void PnqDurationLimitFields::readFields(QDataStream& stream)
{
    stream >> duration;
    limit = readPatvalField(stream);
    stream >> numberOfTests;
}

} // namespace Zv
