#pragma once

#include <QByteArray>
#include <QList>

class PtyInstrument;

// An electrical-safety analyser sending its tester data records over the tester packet link, as
// the program meets it on its serial line: one record per packet, packet ids counting up from 4,
// each packet sent once the program has acknowledged the one before (02 06 id 03). Frames come
// from TesterFrames, never from the program's own link code.
namespace TesterInstrument {

enum { FirstPacketId = 4 };

// Sends the record in a packet and expects the program's ACK. False (and a failure recorded on
// the line) when the ACK does not come within timeoutMs.
bool deliver(PtyInstrument& line, quint8 id, const QByteArray& record, int timeoutMs = 10000);

// Delivers the records one after another from packet id `firstId`; stops at the first packet
// not acknowledged. Returns the number acknowledged.
int deliverAll(PtyInstrument& line, const QList<QByteArray>& records, quint8 firstId = FirstPacketId,
               int timeoutMs = 10000);

// The packets of the records back to back, ids from firstId: what the instrument sends when it
// does not wait for replies.
QByteArray burst(const QList<QByteArray>& records, quint8 firstId);

// The ACKs of packets firstId .. firstId + count - 1, back to back.
QByteArray acks(quint8 firstId, int count);

} // namespace TesterInstrument
