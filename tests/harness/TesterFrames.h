#pragma once

#include <QByteArray>

// The tester packet link's frames, built here independently of the program's own link code so
// that tests compare the program against the wire format rather than against itself.
//
//   02 | stuffed(id, len lo, len hi, payload..., sum lo, sum hi) | 03
//   sum = 1 + id + len lo + len hi + payload bytes (16 bits); stuffing: 02 -> 7F F2,
//   03 -> 7F F3, 7F -> 7F 7F. Replies: ACK 02 06 id 03, NCK 02 15 id 03, never stuffed.
namespace TesterFrames {

// Bytes from hexadecimal text; blanks between the digits are allowed ("02 05 7F F2").
QByteArray hex(const char* text);

quint16 checksum(quint8 id, const QByteArray& payload);
QByteArray stuffed(const QByteArray& bytes);
// The packet as it travels: start, stuffed body, end.
QByteArray packet(quint8 id, const QByteArray& payload);
// The same with a chosen checksum (a damaged packet).
QByteArray packetWithChecksum(quint8 id, const QByteArray& payload, quint16 checksum);

QByteArray ack(quint8 id);
QByteArray nck(quint8 id);

} // namespace TesterFrames
