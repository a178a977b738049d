/*
 * Writes the layout with one limit and a repeat count.
 */
#pragma once

#include "database/V1SqElement.h"

namespace Sq {

// Earth-bond and insulation steps.
struct ResistanceTest : Element
{
    explicit ResistanceTest(quint8 elementId)
        : Element(elementId)
    {
    }
    void write(QDataStream& stream) const override
    {
        // 2 header bytes, 1 duration, 2 limit bytes and 1 count make 6.
        writeHeader(stream, 6, id);
        stream << duration;
        writeWord(stream, limit);
        stream << numberOfTests;
    }

    quint8 duration = 0;
    quint16 limit = 0;
    quint8 numberOfTests = 0;
};

} // namespace Sq
