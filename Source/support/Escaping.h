#pragma once

#include <QByteArray>

namespace Zv {

// Byte stuffing of the tester packet link: 0x02, 0x03 and 0x7F travel as 0x7F followed by
// 0xF2, 0xF3 and 0x7F, so that STX and ETX mark frame boundaries only.
QByteArray escape(const QByteArray& bytes);

// Removes the stuffing: 0x7F marks the next byte; a marked 0xF2 is 0x02, 0xF3 is 0x03, 0x7F is
// 0x7F, and any other marked byte becomes 0x00. A 0x7F at the very end marks nothing.
QByteArray unescape(const QByteArray& bytes);

// The same for a stream that arrives over several reads: afterEscape carries the mark from one read
// to the next, so an escape pair split between two reads still decodes.
QByteArray unescape(const QByteArray& bytes, bool* afterEscape);

} // namespace Zv
