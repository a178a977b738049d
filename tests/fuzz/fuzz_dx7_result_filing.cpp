// A result of the newer defibrillator analyser as its download files it: the stored form rebuilt
// (the download stores exactly what it received), made into its result object, decoded, filed
// into a database made from the schema, then filed again, which must find the row written; the
// analyser named by the result's tester serial number is stored twice and found again. A
// result without a serial number is filed beside an asset of its name made as the asset page
// makes one with an empty serial number box. Filed into a database that refuses every write, or
// one that takes every statement and refuses the commit, the result is not filed (-1, not held),
// which the download never counts as stored, and nothing of it is kept.

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/SqliteTestDatabase.h"

#include "defib/DX7CmdResultData.h"
#include "defib/DX7InstrumentIdentity.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7ResultFiling.h"

#include <QSqlQuery>

#include <memory>
#include <stdexcept>

namespace {

// One database for the whole process, never destroyed: its connection must not be closed after
// Qt's SQL drivers are gone at the process's end.
SqliteTestDatabase& dx7FilingFuzzDatabase()
{
    static SchemaFixture fixture;
    static SqliteTestDatabase* db = nullptr;
    if (!db) {
        const QString file = fixture.createCurrent();
        FUZZ_CHECK(!file.isEmpty());
        db = new SqliteTestDatabase(file);
        QSqlQuery(db->connection()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        QSqlQuery(db->connection()).exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        // While RefuseCommit holds a row, a result row written leaves a key that the commit
        // finds missing.
        for (const char* statement :
             {"CREATE TABLE RefuseCommit (Id INTEGER)",
              "CREATE TABLE CommitGuard (AssetId INTEGER REFERENCES Asset (Id) DEFERRABLE INITIALLY DEFERRED)",
              "CREATE TRIGGER refuseAtCommit AFTER INSERT ON Result WHEN EXISTS (SELECT 1 FROM RefuseCommit) "
              "BEGIN INSERT INTO CommitGuard VALUES (0); END"})
            FUZZ_CHECK(QSqlQuery(db->connection()).exec(QLatin1String(statement)));
        setCurrentDatabase(db);
    }
    return *db;
}

int dx7FilingFuzzCount(SqliteTestDatabase& db, const char* table)
{
    QSqlQuery query(db.connection());
    FUZZ_CHECK(query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && query.next());
    return query.value(0).toInt();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::coreApplication();
    Fuzz::quietMessages();
    SqliteTestDatabase& db = dx7FilingFuzzDatabase();
    std::unique_ptr<DX7::DX7CmdResultData> stored;
    std::unique_ptr<DX7::DX7Result> result;
    try {
        stored = std::make_unique<DX7::DX7CmdResultData>(Fuzz::bytes(data, size));
        result = DX7::DX7ResultFactory::instance().create(*stored);
        if (!result)
            return 0;
        DX7::DX7ResultDecoder decoder;
        FUZZ_CHECK(result->accept(decoder));
    } catch (const std::runtime_error&) {
        // Refused: the download shows the text and tries again.
        return 0;
    }

    db.resetSqlStatus();
    FUZZ_CHECK(db.transaction());
    // A result without a serial number finds the asset the user made on the asset page with the
    // serial number box left empty, and must find the set it files there again.
    if (result->serialNumber().trimmed().isEmpty()) {
        QSqlQuery asset(db.connection());
        asset.prepare(QStringLiteral("INSERT INTO Asset (Name, SerialNo) VALUES (:Name, '')"));
        asset.bindValue(QStringLiteral(":Name"), DX7::DX7ResultFiling::assetName(*result));
        FUZZ_CHECK(asset.exec());
    }
    DX7::InstrumentIdentity identity;
    identity.serialNumber = stored->testerSerial();
    DX7::DX7ResultFiling filing([](const QString&) { FUZZ_CHECK(!"a row just written cannot be read back"); });
    bool held = true;
    const int first = filing.file(*result, identity, &held);
    FUZZ_CHECK(first > 0);
    FUZZ_CHECK(!held);
    const int results = dx7FilingFuzzCount(db, "Result");
    const int sets = dx7FilingFuzzCount(db, "ResultSet");
    // Filed again, the result is found held and counted as nothing new.
    FUZZ_CHECK(filing.file(*result, identity, &held) == first);
    FUZZ_CHECK(held);
    FUZZ_CHECK(dx7FilingFuzzCount(db, "Result") == results);
    FUZZ_CHECK(dx7FilingFuzzCount(db, "ResultSet") == sets);
    // The analyser is found again by its serial number, an empty or absent one too.
    const int instrument = filing.storeInstrument(identity.serialNumber, QDate(), QString());
    FUZZ_CHECK(instrument > 0);
    FUZZ_CHECK(filing.storeInstrument(identity.serialNumber, QDate(), QString()) == instrument);
    FUZZ_CHECK(dx7FilingFuzzCount(db, "Instrument") == 1);
    FUZZ_CHECK(db.rollback());

    // A filing that fails keeps nothing and leaves the status good for the next result.
    QSqlQuery(db.connection()).exec(QStringLiteral("PRAGMA query_only = ON"));
    held = true;
    FUZZ_CHECK(filing.file(*result, identity, &held) == -1);
    FUZZ_CHECK(!held);
    FUZZ_CHECK(db.sqlStatus() && !db.inTransaction());
    QSqlQuery(db.connection()).exec(QStringLiteral("PRAGMA query_only = OFF"));
    for (const char* table : {"Equipment", "Asset", "ResultSet", "Result"})
        FUZZ_CHECK(dx7FilingFuzzCount(db, table) == 0);

    // A commit the database refuses is a filing that failed.
    FUZZ_CHECK(QSqlQuery(db.connection()).exec(QStringLiteral("INSERT INTO RefuseCommit VALUES (1)")));
    held = true;
    FUZZ_CHECK(filing.file(*result, identity, &held) == -1);
    FUZZ_CHECK(!held);
    FUZZ_CHECK(db.sqlStatus() && !db.inTransaction());
    FUZZ_CHECK(QSqlQuery(db.connection()).exec(QStringLiteral("DELETE FROM RefuseCommit")));
    for (const char* table : {"Equipment", "Asset", "ResultSet", "Result", "CommitGuard"})
        FUZZ_CHECK(dx7FilingFuzzCount(db, table) == 0);
    return 0;
}
