// Two stored infusion results (the Data of Result rows) compared as the infusion data-file import
// compares a stored set with a record before it stores the record again. The first byte chooses
// the rows' test element id (235 flow and volume, 236 occlusion, 237 PCA, by its value modulo 3)
// and the set's verdict; the rest is the stored result, and its two halves a second pair.

#include "FuzzSupport.h"

#include "infusion/IrvenaAssetExport.h"
#include "infusion/IrvenaCompatibility.h"
#include "infusion/IrvenaFileResult.h"
#include "infusion/IrvenaHeldRecord.h"
#include "infusion/IrvenaResultData.h"

namespace {

// What the import stores of what the upload writes of a stored result.
QByteArray kvdnHeldThroughFile(int testId, const QByteArray& stored)
{
    IrvenaFileResult result;
    IrvenaAssetExport::measuredResult(testId, stored, result);
    return IrvenaCompatibility::storedResult(result, 0);
}

// A flow rate whose whole part looks like a version marker is read as one from the import's
// layout, which carries none: such a result does not come back as it went.
bool kvdnHeldMarkerLike(int testId, const QByteArray& stored)
{
    IrvenaResultData data;
    IrvenaResultData::decode(stored, testId, data);
    return testId == 235 && IrvenaResultData::isMarker(data.flowRate);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const int testId = 235 + data[0] % 3;
    const QByteArray held = Fuzz::bytes(data + 1, size - 1);
    FUZZ_CHECK(IrvenaHeldRecord::sameMeasuredResult(testId, held, held));

    // A stored result uploaded and imported back is the same result, and stays so.
    const QByteArray given = kvdnHeldThroughFile(testId, held);
    if (!kvdnHeldMarkerLike(testId, held)) {
        FUZZ_CHECK(IrvenaHeldRecord::sameMeasuredResult(testId, held, given));
        FUZZ_CHECK(IrvenaHeldRecord::sameMeasuredResult(testId, given, kvdnHeldThroughFile(testId, given)));

        Database::HeldResultSet set;
        set.overallResult = data[0] / 3;
        Database::HeldTest stored;
        stored.testId = testId;
        stored.status = 1;
        stored.data = held;
        set.tests = {stored};
        Database::HeldTest imported = stored;
        imported.status = IrvenaCompatibility::statusOf(IrvenaAssetExport::overallResultOf(set.overallResult));
        imported.data = given;
        FUZZ_CHECK(IrvenaHeldRecord::holds(set, imported.status, {imported}));
    }

    // The comparison does not depend on which side is held.
    const QByteArray first = held.left(held.size() / 2);
    const QByteArray second = held.mid(held.size() / 2);
    FUZZ_CHECK(IrvenaHeldRecord::sameMeasuredResult(testId, first, second)
               == IrvenaHeldRecord::sameMeasuredResult(testId, second, first));
    return 0;
}
