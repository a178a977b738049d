#pragma once

#include "testerdata/Patval.h"
#include "testerdata/PnqResultStatusByte.h"

#include <QDataStream>

namespace Zv {

// A signed result goes out as the scaled value of its magnitude; a negative one sets bit 3 of
// the element's status byte (the bit is never cleared here).
void writeSignedResult(QDataStream& stream, float result, PnqResultStatusByte& status);
// The decoded value, negated when the status byte's bit 3 is set.
float signedResult(quint16 word, const PnqResultStatusByte& status);

// One "\t<label> = <value>" line of a dump, and a line followed by the status byte's dump.
template<typename T>
void dumpLine(QDebug& debug, const char* label, const T& value)
{
    debug << "\t" << label << " = " << value << "\n";
}
void dumpStatusLine(QDebug& debug, const char* label, const PnqResultStatusByte& status);

} // namespace Zv

namespace Zv {

// The load resistance of the electrosurgical results: a plain 16-bit value, or a scaled one
// where the load is held as a float (external loads).
inline void writeLoad(QDataStream& stream, quint16 load)
{
    stream << load;
}
inline void writeLoad(QDataStream& stream, float load)
{
    writePatvalField(stream, load);
}
inline void readLoad(QDataStream& stream, quint16& load)
{
    stream >> load;
}
inline void readLoad(QDataStream& stream, float& load)
{
    load = readPatvalField(stream);
}

} // namespace Zv
