/*
 * Writes the record layout shared by test ids 71 and 72.
 */
#pragma once

#include "database/V1SqElement.h"

namespace Sq {

struct AppliedPartLeakageTest : Element
{
    explicit AppliedPartLeakageTest(quint8 elementId)
        : Element(elementId)
    {
    }
    void write(QDataStream& stream) const override
    {
        // 2 header bytes, 1 for the duration and 2 for each limit make 7.
        writeHeader(stream, 7, id);
        stream << duration;
        writeWord(stream, firstLimit);
        writeWord(stream, secondLimit);
    }

    quint8 duration = 0;
    quint16 firstLimit = 0;
    quint16 secondLimit = 0;
};

} // namespace Sq
