// An info record through its typed reader: the header, then the body.

#include "FuzzSupport.h"

#include "testerdata/PnqRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    QDataStream stream(Fuzz::bytes(data, size));
    Fuzz::setUp(stream, QDataStream::LittleEndian);
    Zv::PnqInfoRecord record;
    Zv::readRecordHeader(stream, record);
    Zv::readInfoRecord(stream, record);
    FUZZ_CHECK(record.serialNumber.size() <= 20 && record.instrumentName.size() <= 20);
    return 0;
}
