// The instrument-type chooser's remembered row ("win/DialogMultiAssetPrint" in the settings),
// read when the chooser opens.

#include "FuzzSupport.h"

#include "assets/DialogMultiAssetPrint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const int rowCount = 11;
    const int row = DialogMultiAssetPrint::readRememberedRow(bytes, rowCount);
    FUZZ_CHECK(row >= -1 && row < rowCount);
    if (row >= 0) {
        FUZZ_CHECK(size >= 4);
        FUZZ_CHECK(DialogMultiAssetPrint::rememberedRowBytes(row) == bytes.left(4));
    }
    return 0;
}
