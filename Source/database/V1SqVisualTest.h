/*
 * Writes a visual check as a bare two-byte header, since it has no settings.
 */
#pragma once

#include "database/V1SqElement.h"

namespace Sq {

struct VisualTest : Element
{
    VisualTest()
        : Element(1)
    {
    }
    void write(QDataStream& stream) const override { writeHeader(stream, 2, id); }
};

} // namespace Sq
