#pragma once

#include "testerdata/ResultFieldIo.h"

namespace Zv {

// The graph bounds of a graph-point result and the number of points of its graph (the run of
// elements of the same id that starts with the first point, that point included).
struct PnqEsaGraphResultFields
{
    quint16 UpperLimit = 0;
    quint16 LowerLimit = 0;
    quint8 u8NumResults = 0;

    void writeFields(QDataStream& stream) const { stream << UpperLimit << LowerLimit << u8NumResults; }
    void readFields(QDataStream& stream) { stream >> UpperLimit >> LowerLimit >> u8NumResults; }
    void dumpFields(QDebug& debug) const
    {
        dumpLine(debug, "UpperLimit", UpperLimit);
        dumpLine(debug, "LowerLimit", LowerLimit);
        dumpLine(debug, "u8NumResults", int(u8NumResults));
    }
};

} // namespace Zv
