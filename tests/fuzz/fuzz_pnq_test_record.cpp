// A test record through its typed reader: the header, the body, then the element lists it
// carries.

#include "ElementUse.h"

#include "testerdata/PnqRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    QDataStream stream(Fuzz::bytes(data, size));
    Fuzz::setUp(stream, QDataStream::LittleEndian);
    Zv::PnqTestRecord record;
    Zv::readRecordHeader(stream, record);
    if (!Zv::readTestRecord(stream, record))
        return 0;
    FUZZ_CHECK(record.appliedParts.size() == 10);
    FUZZ_CHECK(record.comments.size() <= 127);
    readSequenceList(record.sequenceData);
    readResultList(record.resultData, QDataStream::LittleEndian);
    return 0;
}
