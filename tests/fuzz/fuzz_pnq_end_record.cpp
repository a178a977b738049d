// The end record through its typed reader.

#include "FuzzSupport.h"

#include "testerdata/PnqRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDataStream stream(Fuzz::bytes(data, size));
    Fuzz::setUp(stream, QDataStream::BigEndian); // the reader sets its own byte order
    Zv::PnqRecordHeader header;
    Zv::readEndRecord(stream, header);
    FUZZ_CHECK(stream.byteOrder() == QDataStream::LittleEndian);
    return 0;
}
