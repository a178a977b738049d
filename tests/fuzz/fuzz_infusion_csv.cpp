// A stored infusion result (the Data column of a Result row) decoded as the CSV export decodes it
// and written into the text of its file beside a second copy of itself. The first byte chooses
// the row's test element id (235, 236 or 237 by its value modulo 3); the rest is the record.

#include "FuzzSupport.h"

#include "infusion/ExportCSV.h"
#include "infusion/IrvenaResultData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const int testId = 235 + data[0] % 3;
    IrvenaResultData result;
    IrvenaResultData::decode(Fuzz::bytes(data + 1, size - 1), testId, result);
    const QByteArray text = ExportCSV::fileText({result, result});

    // Title, flow-rate lines, summary and samples, each followed by an empty line; every block
    // line holds two blocks of 12 cells.
    const int flowLines = IrvenaResultData::kindOf(result.kind) == IrvenaResultData::FlowVolume ? 4 : 0;
    const int sampleLines = result.samples.size() + result.boluses.size() + 10;
    FUZZ_CHECK(text.count('\n') == 2 + flowLines + 9 + sampleLines + 1);
    FUZZ_CHECK(!text.contains('\r'));
    return 0;
}
