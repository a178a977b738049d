// A list of result elements, as a test record carries it (little-endian) and as a stored
// result's Data holds it (big-endian).

#include "ElementUse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    readResultList(Fuzz::bytes(data, size), QDataStream::LittleEndian);
    readResultList(Fuzz::bytes(data, size), QDataStream::BigEndian);
    return 0;
}
