// A sequence record through its typed reader: the header, the body, then its elements.

#include "ElementUse.h"

#include "testerdata/PnqRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    QDataStream stream(Fuzz::bytes(data, size));
    Fuzz::setUp(stream, QDataStream::LittleEndian);
    Zv::PnqSequenceRecord record;
    Zv::readRecordHeader(stream, record);
    if (Zv::readSequenceRecord(stream, record))
        readSequenceList(record.sequenceData);
    return 0;
}
