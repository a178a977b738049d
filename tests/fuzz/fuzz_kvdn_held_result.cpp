// Two stored infusion results (the Data of Result rows) compared as the infusion data-file import
// compares a stored set with a record before it stores the record again. The first byte chooses
// the rows' test element id (235 flow and volume, 236 occlusion, 237 PCA, by its value modulo 3)
// and the set's verdict; the rest is the stored result, and its two halves a second pair. The rest
// read as UTF-16 units is also a user test's name and units (its halves), which the import
// compares in the form the database keeps them: that form is what SQLite gives back of them,
// stays so when stored again, and a set holding them is found.

#include "FuzzSupport.h"

#include "infusion/IrvenaAssetExport.h"
#include "infusion/IrvenaAssetRecord.h"
#include "infusion/IrvenaCompatibility.h"
#include "infusion/IrvenaFileResult.h"
#include "infusion/IrvenaHeldRecord.h"
#include "infusion/IrvenaResultData.h"

#include "database/RowValues.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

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

// A text stored in a database of SQLite's own making (UTF-8) and read back, as the program's
// connections store and read a Result's CustomName.
QString kvdnHeldTextThroughSqlite(const QString& text)
{
    static QSqlQuery* store = nullptr;
    static QSqlQuery* read = nullptr;
    if (!store) {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kvdn_held_texts"));
        connection.setDatabaseName(QStringLiteral(":memory:"));
        FUZZ_CHECK(connection.open());
        FUZZ_CHECK(QSqlQuery(connection).exec(QStringLiteral("CREATE TABLE Texts (Id INTEGER PRIMARY KEY, Text TEXT)")));
        store = new QSqlQuery(connection);
        FUZZ_CHECK(store->prepare(QStringLiteral("INSERT OR REPLACE INTO Texts (Id, Text) VALUES (1, :Text)")));
        read = new QSqlQuery(connection);
        FUZZ_CHECK(read->prepare(QStringLiteral("SELECT Text FROM Texts WHERE Id = 1")));
    }
    store->bindValue(QStringLiteral(":Text"), text);
    FUZZ_CHECK(store->exec());
    FUZZ_CHECK(read->exec() && read->next());
    const QString back = read->value(0).toString();
    read->finish();
    return back;
}

// The name and units of a user test: the bytes after the first read as UTF-16 units, halved.
void kvdnHeldUserTexts(const uint8_t* data, size_t size, int testId, int verdict)
{
    QString units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.append(QChar(ushort(data[i] | data[i + 1] << 8)));
    const QString name = units.left(units.size() / 2);
    const QString unit = units.mid(units.size() / 2);
    for (const QString& text : {name, unit}) {
        // The form is what storing the text gives back, unless that begins with a U+FEFF, which
        // storing it again would take off: the form has none in front.
        const QString stored = RowValues::stored(text);
        QString once = kvdnHeldTextThroughSqlite(text);
        while (once.startsWith(QChar(0xFEFF)))
            once.remove(0, 1);
        FUZZ_CHECK(stored == once);
        FUZZ_CHECK(RowValues::stored(stored) == stored);
        FUZZ_CHECK(kvdnHeldTextThroughSqlite(stored) == stored);
        FUZZ_CHECK(RowValues::stored(QVariant(text)).toString() == stored);
    }

    // A set holding the user test as this version stores it holds the test of the file again.
    Database::HeldResultSet set;
    set.overallResult = verdict;
    Database::HeldTest held;
    held.testId = 253;
    held.result = double(testId);
    held.customName = kvdnHeldTextThroughSqlite(RowValues::stored(name));
    held.customUnits = kvdnHeldTextThroughSqlite(RowValues::stored(unit));
    set.tests = {held};
    IrvenaAssetRecord record;
    record.overallResult = IrvenaAssetExport::overallResultOf(verdict);
    IrvenaFileResult result;
    result.kind = IrvenaTestSettings::UserTest;
    result.value = double(testId);
    result.testName = name;
    result.testUnits = unit;
    record.results = {result};
    FUZZ_CHECK(IrvenaHeldRecord::holds(set, IrvenaCompatibility::statusOf(record.overallResult),
                                       IrvenaCompatibility::testRows(record, 0)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::coreApplication();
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

    kvdnHeldUserTexts(data + 1, size - 1, testId, data[0] / 3);

    // The comparison does not depend on which side is held.
    const QByteArray first = held.left(held.size() / 2);
    const QByteArray second = held.mid(held.size() / 2);
    FUZZ_CHECK(IrvenaHeldRecord::sameMeasuredResult(testId, first, second)
               == IrvenaHeldRecord::sameMeasuredResult(testId, second, first));
    return 0;
}
