// A stored infusion result (the Data column of a Result row) read back as the result views and
// the CSV export read it. The first byte chooses the row's test element id (235 flow and volume,
// 236 occlusion, 237 PCA, by its value modulo 3); the rest is the record.

#include "FuzzSupport.h"

#include "infusion/IrvenaResultData.h"

#include <QDataStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const int testId = 235 + data[0] % 3;
    const QByteArray record = Fuzz::bytes(data + 1, size - 1);
    IrvenaResultData result;
    const bool complete = IrvenaResultData::decode(record, testId, result);

    // Only whole samples and bolus rows are kept, and none beyond the bytes there are.
    const int sampleBytes = testId == 236 ? 60 : 76;
    FUZZ_CHECK(result.samples.size() <= record.size() / sampleBytes);
    if (testId == 237 && !record.isEmpty() && record.size() >= 4) {
        FUZZ_CHECK(!result.boluses.isEmpty());
        FUZZ_CHECK(result.boluses.first().number == 0);
        FUZZ_CHECK(result.boluses.size() - 1 <= record.size() / 22);
    } else if (testId != 237) {
        FUZZ_CHECK(result.boluses.isEmpty());
    }

    // A whole record is written again and reads back with the same samples.
    if (complete) {
        QByteArray again;
        QDataStream out(&again, QIODevice::WriteOnly);
        IrvenaResultData::prepareStream(out);
        IrvenaBolus mean;
        QVector<IrvenaBolus> boluses = result.boluses;
        if (testId == 235) {
            result.writeFlowVolume(out);
        } else if (testId == 236) {
            result.writeOcclusion(out);
        } else {
            mean = boluses.takeFirst();
            IrvenaResultData running = result;
            running.boluses = boluses;
            running.writePca(out, mean);
        }
        IrvenaResultData reread;
        FUZZ_CHECK(IrvenaResultData::decode(again, testId, reread));
        FUZZ_CHECK(reread.samples.size() == result.samples.size());
        FUZZ_CHECK(reread.boluses.size() == result.boluses.size());
    }
    return 0;
}
