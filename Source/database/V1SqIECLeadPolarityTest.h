/*
 * Writes a polarity step, whose only setting is how often the test runs.
 */
#pragma once

#include "database/V1SqElement.h"

namespace Sq {

struct IECLeadPolarityTest : Element
{
    IECLeadPolarityTest()
        : Element(145)
    {
    }
    void write(QDataStream& stream) const override
    {
        // 2 header bytes and 1 count byte.
        writeHeader(stream, 3, id);
        stream << numberOfTests;
    }

    quint8 numberOfTests = 0;
};

} // namespace Sq
