// The layout the sequence dialogs keep under "win/TestSequence" and "win/GlobalTestSequences" in
// the settings, read when the dialogs open.

#include "FuzzSupport.h"

#include "sequences/DialogLayoutState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    QByteArray geometry;
    QList<int> widths;
    if (DialogLayoutState::read(Fuzz::bytes(data, size), 4, geometry, widths)) {
        FUZZ_CHECK(geometry.size() <= int(size));
        FUZZ_CHECK(widths.size() <= 4);
        for (int width : widths)
            FUZZ_CHECK(width >= 10 && width <= 1000);
    } else {
        FUZZ_CHECK(geometry.isEmpty() && widths.isEmpty());
    }
    return 0;
}
