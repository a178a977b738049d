// The test results list's saved column widths ("win/AssetTabs" in the settings), read when the
// main window is built. Replayed inputs are also handed to a tab, as the settings give them.

#include "FuzzSupport.h"

#include "assets/TestResultsTab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QVector<int> widths = TestResultsTab::readState(bytes);
    // Four widths whatever the bytes; none of them 0, which stands for a missing one, and none
    // negative (a damaged state gives the defaults).
    FUZZ_CHECK(widths.size() == 4);
    for (int width : widths)
        FUZZ_CHECK(width > 0);
#ifndef ORVALIS_FUZZING
    TestResultsTab tab;
    tab.restoreState(bytes);
    FUZZ_CHECK(tab.saveState().size() == 12);
#endif
    return 0;
}
