// The applied-parts blob of a result set (big-endian): a 32-bit count of parts, then the ten
// entries of connections, connection class and name. A count outside 0..10 is damage; the
// entries are read whatever it says. The asset model reads the same bytes into its parts and
// writes them again.

#include "FuzzSupport.h"

#include "assets/AppliedPartsModel.h"
#include "testerdata/PnqRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    const QByteArray input = Fuzz::bytes(data, size);
    QDataStream stream(input);
    Fuzz::setUp(stream, QDataStream::BigEndian);
    qint32 count = 0;
    stream >> count;
    QVector<Zv::PnqAppliedPartEntry> entries;
    Zv::readAppliedPartEntries(stream, entries);
    FUZZ_CHECK(entries.size() == 10);
    const int used = qBound(0, count, int(entries.size()));
    for (int i = 0; i < used; ++i)
        FUZZ_CHECK(entries.at(i).name.size() <= int(size));

    // The model takes the entries up to the first without connections, and writes what it
    // took back in the same form (names cut to what the readers keep whole).
    AppliedPartsModel model(nullptr);
    model.fromByteArray(input);
    FUZZ_CHECK(model.rowCount() <= 10);
    for (int row = 0; row < model.rowCount(); ++row) {
        FUZZ_CHECK(entries.at(row).numberOfConnections != 0);
        FUZZ_CHECK(model.index(row, 2).data().toInt() == entries.at(row).numberOfConnections);
        FUZZ_CHECK(model.index(row, 0).data().toString() == entries.at(row).name);
    }
    FUZZ_CHECK(model.rowCount() == 10 || entries.at(model.rowCount()).numberOfConnections == 0);
    QByteArray written;
    FUZZ_CHECK(model.toByteArray(written));
    AppliedPartsModel again(nullptr);
    again.fromByteArray(written);
    FUZZ_CHECK(again.rowCount() == model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 1; column < 3; ++column)
            FUZZ_CHECK(again.index(row, column).data() == model.index(row, column).data());
        FUZZ_CHECK(again.index(row, 0).data().toString()
                   == model.index(row, 0).data().toString().left(AppliedPartsModel::MaxNameLength));
    }
    return 0;
}
