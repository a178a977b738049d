// An SpO2 R-curve file ("RCurves/<curve>/data.csv" in the data folder) read and checked as the
// R-curve library reads each curve.

#include "FuzzSupport.h"

#include "results/RCurveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    const RCurveManager::Parsed parsed = RCurveManager::parse(Fuzz::bytes(data, size));

    // A name is read only within its limit and lands in the record up to a NUL byte; a curve
    // without a name has an error.
    FUZZ_CHECK(parsed.nameRead || !parsed.error.isEmpty());
    if (parsed.nameRead) {
        FUZZ_CHECK(parsed.name.size() <= RCurveLibraryRecord::NameSize);
        QByteArray expected = parsed.name.toLatin1();
        const int nul = expected.indexOf('\0');
        if (nul >= 0)
            expected.truncate(nul);
        FUZZ_CHECK(parsed.record.name() == QString::fromLatin1(expected));
    }
    // The reserved word is never written; the last pair slot stays empty.
    FUZZ_CHECK(parsed.record.bytes[0] == 0 && parsed.record.bytes[1] == 0);
    FUZZ_CHECK(parsed.record.bytes[210] == 0 && parsed.record.bytes[211] == 0 && parsed.record.bytes[212] == 0);
    return 0;
}
