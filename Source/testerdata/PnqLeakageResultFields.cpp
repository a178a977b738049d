/*
 * Puts one condition byte after the limit result's fields, in writing, reading and dumping alike.
 */
#include "testerdata/PnqLeakageResultFields.h"

namespace Zv {

void PnqLeakageResultFields::writeFields(QDataStream& stream)
{
    // The base fields go first, as readFields expects the condition byte last.
    PnqLimitResultFields::writeFields(stream);
    stream << Condition.condition;
}

void PnqLeakageResultFields::readFields(QDataStream& stream)
{
    PnqLimitResultFields::readFields(stream);
    stream >> Condition.condition;
}

void PnqLeakageResultFields::dumpFields(QDebug& debug) const
{
    PnqLimitResultFields::dumpFields(debug);
    debug << "\tCondition = ";
    Condition.dump(debug);
}

} // namespace Zv
