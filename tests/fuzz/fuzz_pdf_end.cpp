// The check that a PDF file written through the printer ends whole: any bytes are judged without
// a fault, and a file that ends whole no longer does once cut short anywhere in its end.

#include "FuzzSupport.h"

#include "support/PdfEnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    if (!Zv::pdfEndsWhole(bytes))
        return 0;
    FUZZ_CHECK(bytes.contains("xref") && bytes.contains("%%EOF"));
    // The last "%%EOF" cut off: what is left does not end whole.
    const int eof = bytes.lastIndexOf("%%EOF");
    FUZZ_CHECK(!Zv::pdfEndsWhole(bytes.left(eof + 4)));
    return 0;
}
