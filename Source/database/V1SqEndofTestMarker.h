/*
 * Writes the two-byte record, id 254, that V1TestSequence::blob() puts after the last step.
 */
#pragma once

#include "database/V1SqElement.h"

namespace Sq {

struct EndofTestMarker : Element
{
    EndofTestMarker()
        : Element(254)
    {
    }
    void write(QDataStream& stream) const override { writeHeader(stream, 2, id); }
};

} // namespace Sq
