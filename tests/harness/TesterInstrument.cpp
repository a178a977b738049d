/*
 * Plays the sending side of the link. deliver() is one step of sending and waiting, and
 * deliverAll() repeats it, while burst() and acks() only build bytes and leave the sending and
 * expecting to their caller.
 */
#include "TesterInstrument.h"

#include "PtyInstrument.h"
#include "TesterFrames.h"

namespace TesterInstrument {

bool deliver(PtyInstrument& line, quint8 id, const QByteArray& record, int timeoutMs)
{
    if (!line.send(TesterFrames::packet(id, record)))
        return false;
    return line.expect(TesterFrames::ack(id), timeoutMs);
}

int deliverAll(PtyInstrument& line, const QList<QByteArray>& records, quint8 firstId, int timeoutMs)
{
    // Serves as the result and as the id's offset, so the id wraps from 255 to 0.
    int acknowledged = 0;
    for (const QByteArray& record : records) {
        if (!deliver(line, quint8(firstId + acknowledged), record, timeoutMs))
            break;
        ++acknowledged;
    }
    return acknowledged;
}

QByteArray burst(const QList<QByteArray>& records, quint8 firstId)
{
    QByteArray bytes;
    quint8 id = firstId;
    for (const QByteArray& record : records)
        bytes += TesterFrames::packet(id++, record);
    return bytes;
}

QByteArray acks(quint8 firstId, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += TesterFrames::ack(quint8(firstId + i));
    return bytes;
}

} // namespace TesterInstrument
