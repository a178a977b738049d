/*
 * Writes the layout with four limits between the duration and the conditions byte.
 */
#pragma once

#include "database/V1SqElement.h"

namespace Sq {

struct PatientLeakageFTypeTest : Element
{
    explicit PatientLeakageFTypeTest(quint8 elementId)
        : Element(elementId)
    {
    }
    void write(QDataStream& stream) const override
    {
        // 2 + 1 + 4 x 2 + 1 = 12, so resizing limits means changing this number too.
        writeHeader(stream, 12, id);
        stream << duration;
        for (quint16 limit : limits)
            writeWord(stream, limit);
        stream << testConditions;
    }

    quint8 duration = 0;
    quint16 limits[4] = {};
    quint8 testConditions = 0;
};

} // namespace Sq
