// The applied-parts blob of a result set (big-endian): a 32-bit count of parts, then the ten
// entries of connections, connection class and name. A count outside 0..10 is damage; the
// entries are read whatever it says.

#include "FuzzSupport.h"

#include "testerdata/PnqRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    QDataStream stream(Fuzz::bytes(data, size));
    Fuzz::setUp(stream, QDataStream::BigEndian);
    qint32 count = 0;
    stream >> count;
    QVector<Zv::PnqAppliedPartEntry> entries;
    Zv::readAppliedPartEntries(stream, entries);
    FUZZ_CHECK(entries.size() == 10);
    const int used = qBound(0, count, int(entries.size()));
    for (int i = 0; i < used; ++i)
        FUZZ_CHECK(entries.at(i).name.size() <= int(size));
    return 0;
}
