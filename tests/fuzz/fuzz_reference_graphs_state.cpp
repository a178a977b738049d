// The window state the reference graphs dialog keeps under "win/ReferenceGraphs", read when
// the dialog opens.

#include "FuzzSupport.h"

#include "results/DialogReferenceGraphs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    QByteArray geometry;
    QString path;
    QVector<int> widths;
    if (DialogReferenceGraphs::readState(Fuzz::bytes(data, size), &geometry, &path, &widths)) {
        FUZZ_CHECK(geometry.size() <= int(size));
        FUZZ_CHECK(path.size() <= int(size));
    } else {
        FUZZ_CHECK(geometry.isEmpty() && path.isEmpty() && widths.isEmpty());
    }
    FUZZ_CHECK(widths.size() <= 4);
    for (int width : widths)
        FUZZ_CHECK(width >= 10 && width <= 1000);
    return 0;
}
