// An element-list blob: the steps of a test sequence as records and stored sequences hold them.
// Each element read is written again.

#include "ElementUse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    readSequenceList(Fuzz::bytes(data, size));
    return 0;
}
