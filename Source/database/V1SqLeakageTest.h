/*
 * Writes the layout with a normal limit, a second limit and a conditions byte.
 */
#pragma once

#include "database/V1SqElement.h"

namespace Sq {

// Earth, enclosure, equipment and auxiliary leakage steps.
struct LeakageTest : Element
{
    explicit LeakageTest(quint8 elementId)
        : Element(elementId)
    {
    }
    void write(QDataStream& stream) const override
    {
        // 2 header bytes, 1 duration, 2 for each of the two limits and 1 conditions byte make 8.
        writeHeader(stream, 8, id);
        stream << duration;
        writeWord(stream, limit);
        writeWord(stream, sfcLimit);
        stream << testConditions;
    }

    quint8 duration = 0;
    quint16 limit = 0;
    quint16 sfcLimit = 0;
    quint8 testConditions = 0;
};

} // namespace Sq
