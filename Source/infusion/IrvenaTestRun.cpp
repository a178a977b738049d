/*
 * Supplies the defaults of a run that ignores its records, and builds a stored outcome from a
 * writer callback.
 */
#include "infusion/IrvenaTestRun.h"

#include <QDataStream>

IrvenaTestRun::~IrvenaTestRun() = default;

void IrvenaTestRun::takeRecord(const IrvenaDataRecord&)
{
}

bool IrvenaTestRun::reachedEnd(const IrvenaDataRecord&) const
{
    return false;
}

IrvenaTestOutcome IrvenaTestRun::recordOutcome(const std::function<int(QDataStream&)>& write)
{
    IrvenaTestOutcome outcome;
    {
        // The inner scope ends the stream before the outcome owning its buffer is returned.
        QDataStream stream(&outcome.data, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::BigEndian);
        outcome.status = write(stream);
    }
    m_status = outcome.status;
    return outcome;
}
