/*
 * Writes the longest of the fixed layouts, with twelve limits.
 */
#pragma once

#include "database/V1SqElement.h"

namespace Sq {

struct PatientLeakageTest : Element
{
    explicit PatientLeakageTest(quint8 elementId)
        : Element(elementId)
    {
    }
    void write(QDataStream& stream) const override
    {
        // 2 + 1 + 12 x 2 + 1 = 28.
        writeHeader(stream, 28, id);
        stream << duration;
        for (quint16 limit : limits)
            writeWord(stream, limit);
        stream << lastByte;
    }

    quint8 duration = 0;
    quint16 limits[12] = {};
    // V1SequenceRow does not set this, so its records end in 0.
    quint8 lastByte = 0;
};

} // namespace Sq
