// The version-1 import over real SQLite files: a stand-in source filled by v1source.sql and a
// target of the current schema.

#include "FileDialogAnswers.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/AssetTreeListener.h"
#include "database/DatabaseSchema.h"
#include "database/DialogImportV1Database.h"
#include "database/ImportDatabase.h"
#include "database/ImportDatabaseOptions.h"
#include "database/ImportDatabaseThread.h"
#include "database/HeldJobThread.h"
#include "database/SqliteTestDatabase.h"

#include "database/ThreadObject.h"

#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <sched.h>
#include <sys/mount.h>

namespace {

// A database object of either kind over a SQLite file, for the statements that differ by kind.
class TypedTestDatabase : public Database
{
public:
    TypedTestDatabase(const QString& file, int type)
        : Database(type)
    {
        setConnection(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionNameFor(file)));
        connection().setDatabaseName(file);
        connection().open();
    }
    QString name() const override { return QStringLiteral("typed"); }
    void writeSchemaScript(QTextStream*) override {}
    bool tableExists(const QString&) override { return true; }
    int tableCount() override { return 11; }
};

// The asset tree as the import sees it: records each new asset, on which thread, and whether
// the asset could already be read through the tree's own connection.
class FakeAssetTree : public QObject, public AssetTreeListener
{
    Q_OBJECT
    Q_INTERFACES(AssetTreeListener)
public:
    explicit FakeAssetTree(Database* database)
        : m_database(database)
    {
    }
    void populate() override {}
    void addAssetLocation(int assetId) override
    {
        added << assetId;
        onGuiThread = onGuiThread && QThread::currentThread() == thread();
        QSqlQuery query(m_database->connection());
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM Asset WHERE Id=:Id"));
        query.bindValue(QStringLiteral(":Id"), assetId);
        visible = visible && query.exec() && query.next() && query.value(0).toInt() == 1;
        if (onAdded)
            onAdded();
    }

    std::function<void()> onAdded;
    QList<int> added;
    bool onGuiThread = true;
    bool visible = true;

private:
    Database* m_database;
};

// The import whose target refuses the commit of the step that first reports progress (the
// commit hook of the job's own connection, set on the job's thread, turns it into a rollback, as
// a database that refuses a commit does); every later commit is taken.
class CommitRefusingImport : public ImportDatabaseThread
{
public:
    using ImportDatabaseThread::ImportDatabaseThread;
    // Whether the hook was set on the job's target connection.
    bool armed() const { return m_armed; }

protected:
    ThreadObject* createJob() override
    {
        ThreadObject* job = ImportDatabaseThread::createJob();
        QObject::connect(
            job, &ThreadObject::updateProgress, job,
            [this]() {
                if (!m_armed)
                    m_armed = refuseNextCommit();
            },
            Qt::DirectConnection);
        return job;
    }

private:
    bool refuseNextCommit()
    {
        for (const QString& name : QSqlDatabase::connectionNames()) {
            if (!name.startsWith(QLatin1String("ImportDatabase target")))
                continue;
            const QVariant handle = QSqlDatabase::database(name, false).driver()->handle();
            if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
                return false;
            sqlite3* const database = *static_cast<sqlite3* const*>(handle.data());
            sqlite3_commit_hook(
                database,
                [](void* refusals) {
                    int& left = *static_cast<int*>(refusals);
                    return left-- > 0 ? 1 : 0;
                },
                &m_refusals);
            return true;
        }
        return false;
    }

    bool m_armed = false;
    int m_refusals = 1;
};

bool importConnectionsOpen()
{
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith(QLatin1String("ImportDatabase")))
            return true;
    return false;
}

} // namespace

// Child: a row operation's statement fails with the fatal report, which ends the program once
// the report is closed. The job stops at once and is deleted (switching constraint checking
// on again) while the report is still open.
ORVALIS_CHILD_CASE(fatalDuringImport)
{
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    SchemaFixture fixture;
    const QString sourceFile = fixture.path(QStringLiteral("v1.db"));
    fixture.runScript(sourceFile, QStringLiteral(ORVALIS_TEST_DIR "/v1source.sql"));
    const QString targetFile = fixture.createCurrent(QStringLiteral("target.db"));
    fixture.execute(targetFile, {QStringLiteral("DROP TABLE Client")});
    SqliteTestDatabase source(sourceFile);
    SqliteTestDatabase target(targetFile);

    ModalAnswerer answerer;
    answerer.answerWith([](QWidget* report) {
        QElapsedTimer waited;
        waited.start();
        while (importConnectionsOpen() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::printf("job %s while the report was open\n", importConnectionsOpen() ? "still running" : "ended");
        std::fflush(stdout);
        QMetaObject::invokeMethod(report, "reject");
    });
    ImportDatabaseOptions options;
    options.source = &source;
    options.target = &target;
    ImportDatabaseThread thread(&options, nullptr);
    thread.exec();
    QCoreApplication::exec();
    return 0; // not reached: the closed report ends the program
}

// Child: the import of a version-1 database of 3,000 assets, each with a result, into a database
// on a small file system of its own (mounted in a mount namespace of this process alone on the
// folder given), filled so that only a part fits, at several fill levels; then, with room made,
// the same import again. Prints a line of outcome words for each; 77 when no file system can be
// mounted.
ORVALIS_CHILD_CASE(importOnFullDisk)
{
    const QString folder = TestHarness::childArguments().value(0);
    const QByteArray path = QFile::encodeName(folder);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=4m") != 0) {
        std::printf("no file system can be mounted here: %s\n", std::strerror(errno));
        return 77;
    }
    Zv::installReportHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    SchemaFixture fixture;
    const QString sourceFile = fixture.path(QStringLiteral("v1.db"));
    const QString rows = QStringLiteral("(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 3000) "
                                        "SELECT x FROM c)");
    if (!fixture.runScript(sourceFile, QStringLiteral(ORVALIS_TEST_DIR "/v1source.sql"))
        || !fixture.execute(sourceFile,
                            {QStringLiteral("DELETE FROM Assetdetails"), QStringLiteral("DELETE FROM AppliedParts"),
                             QStringLiteral("DELETE FROM TblTestResults"), QStringLiteral("DELETE FROM TblUserResult"),
                             QStringLiteral("INSERT INTO Assetdetails SELECT printf('A%04d', x), 'Infusion pump ' || x, "
                                            "'Clinic ' || (x % 7), 'North', 'Ward ' || (x % 3), 'Acme', 'P1', 'S' || x, "
                                            "'SC' || x, 12, 'Ann', 'checked', 'Active' FROM ")
                                 + rows,
                             QStringLiteral("INSERT INTO TblTestResults SELECT printf('A%04d', x), "
                                            "'05/03/2009 01:15:30 PM', 'Earth Bond DC(200mA)', 'Normal', 'Normal', '', "
                                            "'0.2', '0.1', '', 'Passed', 'Halvern TX8', 'T100', 'x', 'p', 'r', 'c' FROM ")
                                 + rows}))
        return 4;
    const QString schema = fixture.createCurrent(QStringLiteral("target.db"));
    if (schema.isEmpty())
        return 4;
    const QString file = folder + QStringLiteral("/target.db");
    const QString filler = folder + QStringLiteral("/filler");
    const auto count = [&](const char* table) {
        return fixture.value(file, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    const auto import = [&](const QString& label) {
        int finished = -1;
        QList<CapturedReport> reports;
        {
            SqliteTestDatabase source(sourceFile);
            SqliteTestDatabase target(file);
            ReportCapture capture;
            ImportDatabaseOptions options;
            options.source = &source;
            options.target = &target;
            options.importAssets = true;
            options.importResults = true;
            ImportDatabaseThread thread(&options, nullptr);
            finished = thread.exec();
            reports = capture.reports();
        }
        QStringList codes;
        for (const CapturedReport& report : reports)
            codes << QString::number(report.code);
        std::printf("%s: finished=%d reports=%d codes=%s assets=%d sets=%d results=%d integrity=%s told=%s\n",
                    qPrintable(label), finished, int(reports.size()),
                    codes.isEmpty() ? "-" : qPrintable(codes.join(QLatin1Char(','))), count("Asset"), count("ResultSet"),
                    count("Result"), qPrintable(fixture.value(file, QStringLiteral("PRAGMA integrity_check")).toString()),
                    reports.isEmpty() ? "" : qPrintable(QString(reports.first().text).replace(QLatin1Char('\n'), QLatin1Char('/'))));
        std::fflush(stdout);
    };
    // The room left after the database's file, in KiB: the assets alone need several hundred, so
    // the import stops among the assets at the first two levels and among the results at the last.
    for (int level : {8, 320, 576}) {
        QFile::remove(file);
        QFile::remove(filler);
        if (!QFile::copy(schema, file))
            return 4;
        {
            QFile fill(filler);
            if (!fill.open(QIODevice::WriteOnly))
                return 4;
            const qint64 room = QStorageInfo(folder).bytesAvailable() - qint64(level) * 1024;
            // Written, not only sized: tmpfs counts the pages written.
            const QByteArray block(64 * 1024, 'x');
            for (qint64 at = 0; at < room; at += block.size())
                if (fill.write(block.constData(), qMin<qint64>(block.size(), room - at)) <= 0)
                    return 4;
        }
        import(QStringLiteral("level %1").arg(level));
        QFile::remove(filler);
        import(QStringLiteral("again %1").arg(level));
    }
    ::umount(path.constData());
    return 0;
}

class TestImportDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void importsAsThePartsMapThem();
    void importingTwiceAddsNothing();
    void assetStoredWithoutNameFound();
    void assetsOnlyThenResultsOnly();
    void nothingChosenEndsAtOnce();
    void noAssetsEndsAtOnce();
    void onlyUserResultsEndsAtOnce();
    void assetTreeHearsAfterCommit();
    void sequencesStored();
    void unconvertibleStepEndsTheJob();
    void failingStatementEndsTheJob();
    void textThatIsNoNumberEndsTheJob();
    void assetMissingFromVersion1EndsTheJob();
    void constraintsSwitchedOnEveryWay();
    void fatalReportStopsTheJob();
    void instrumentFoundByTheRule_data();
    void instrumentFoundByTheRule();
    void resultsGoToTheOldestAsset();
    void refusedCommitForgetsTheStep();
    void fullDiskStopsWithWhatWasImported();

    void dialogFileFieldEnablesOk();
    void dialogBrowse();
    void dialogStateBlob();

private:
    // Runs the import behind its thread; 1 finished, 0 ended early.
    int runImport(bool assets, bool results, bool sequences = false, Database* target = nullptr);
    QVariant value(const QString& statement);
    int count(const QString& table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // The target's rows, a NULL read as an invalid value.
    QList<QVariantList> rows(const QString& statement)
    {
        QList<QVariantList> result = m_fixture->rows(m_targetFile, statement);
        for (QVariantList& row : result)
            for (QVariant& value : row)
                if (value.isNull())
                    value = QVariant();
        return result;
    }
    bool addSourceRows(const QStringList& statements) { return m_fixture->execute(m_sourceFile, statements); }

    std::unique_ptr<SchemaFixture> m_fixture;
    QString m_sourceFile;
    QString m_targetFile;
    std::unique_ptr<Database> m_source;
    std::unique_ptr<Database> m_target;
};

void TestImportDatabase::init()
{
    m_fixture = std::make_unique<SchemaFixture>();
    m_sourceFile = m_fixture->path(QStringLiteral("v1.db"));
    QVERIFY2(m_fixture->runScript(m_sourceFile, QStringLiteral(ORVALIS_TEST_DIR "/v1source.sql")),
             qPrintable(m_fixture->lastError()));
    m_targetFile = m_fixture->createCurrent(QStringLiteral("target.db"));
    QVERIFY2(!m_targetFile.isEmpty(), qPrintable(m_fixture->lastError()));
    m_source = std::make_unique<SqliteTestDatabase>(m_sourceFile);
    m_target = std::make_unique<SqliteTestDatabase>(m_targetFile);
}

void TestImportDatabase::cleanup()
{
    m_source.reset();
    m_target.reset();
    m_fixture.reset();
}

int TestImportDatabase::runImport(bool assets, bool results, bool sequences, Database* target)
{
    ImportDatabaseOptions options;
    options.source = m_source.get();
    options.target = target ? target : m_target.get();
    options.importAssets = assets;
    options.importResults = results;
    options.importTestSequences = sequences;
    ImportDatabaseThread thread(&options, nullptr);
    return thread.exec();
}

QVariant TestImportDatabase::value(const QString& statement)
{
    return m_fixture->value(m_targetFile, statement);
}

void TestImportDatabase::importsAsThePartsMapThem()
{
    QCOMPARE(runImport(true, true), 1);

    // Places: the same site and location names under another client are other places.
    QCOMPARE(rows(QStringLiteral("SELECT c.Name,s.Name,l.Name FROM Location l JOIN Site s ON s.Id=l.SiteId "
                                 "JOIN Client c ON c.Id=s.ClientId ORDER BY c.Name,s.Name")),
             (QList<QVariantList>{{"Clinic", "North", "Ward 1"}, {"Hospital", "North", "Ward 1"},
                                  {"Hospital", "South", "Store"}}));
    QCOMPARE(count(QStringLiteral("Client")), 2);
    QCOMPARE(count(QStringLiteral("Site")), 3);

    // Assets: two share one equipment record; an empty period is 0.
    QCOMPARE(rows(QStringLiteral("SELECT a.Name,a.Description,a.ServiceCode,a.SerialNo,a.RetestPeriod,e.Manufacturer,"
                                 "e.Model,e.SerialNo,e.EquipmentClass,c.Name FROM Asset a JOIN Equipment e ON "
                                 "e.Id=a.EquipmentId JOIN Location l ON l.Id=a.LocationId JOIN Site s ON s.Id=l.SiteId "
                                 "JOIN Client c ON c.Id=s.ClientId ORDER BY a.Name")),
             (QList<QVariantList>{{"A001", "Infusion pump", "SC1", "S1", 12, "Acme", "P1", "S1", 0, "Clinic"},
                                  {"A002", "Monitor", "SC2", "S1", 6, "Acme", "P1", "S1", 0, "Clinic"},
                                  {"A003", "Scale", "", "S3", 0, "Weigh", "W2", "S3", 0, "Hospital"},
                                  {"AX1", "Lamp", "", "", 24, "", "", "", 0, "Hospital"}}));
    QCOMPARE(count(QStringLiteral("Equipment")), 3);

    // Applied parts: identifiers compare exactly, so "A_1" and "a001" find no asset.
    QCOMPARE(rows(QStringLiteral("SELECT a.Name,p.Name,p.ConnectionClass,p.Connection,p.NumConnections FROM AppliedPart p "
                                 "JOIN Asset a ON a.Id=p.AssetId ORDER BY a.Name,p.Connection")),
             (QList<QVariantList>{{"A001", "ECG", 2, 2, 3}, {"A001", "SpO2", 3, 7, 1}, {"A002", "Probe", 1, 0, 1}}));

    // Instruments: one per tester, looked up again for the rows after the first.
    QCOMPARE(rows(QStringLiteral("SELECT InstrumentType,SerialNo,CalibrationDate,FirmwareVersion,BaudRate,DataBits,"
                                 "Parity,StopBits FROM Instrument ORDER BY Id")),
             (QList<QVariantList>{{2, "T100", QVariant(), "", 57600, 8, 0, 0}, {0, "X9", QVariant(), "", 57600, 8, 0, 0}}));


    // Result sets: one per asset and date; half past midnight is hour 0; a fail is never lowered.
    QCOMPARE(rows(QStringLiteral("SELECT a.Name,r.Date,r.OverallResult,r.RetestPeriod,r.TestType,r.TestMode,r.SiteName,"
                                 "r.UserName,r.LocationName,r.AssetMake,r.AssetModel,r.AssetSerialNo,r.ClientName,"
                                 "r.Comments,r.ServiceCode,r.TesterType,r.TesterSerialNo,"
                                 "a.LatestResultSetId=r.Id FROM ResultSet r JOIN Asset a ON a.Id=r.AssetId ORDER BY a.Name")),
             (QList<QVariantList>{
                 {"A001", "2009-03-05T13:15:30", 2, 12, 2, 1, "North", "Ann", "Ward 1", "Acme", "P1", "S1", "Clinic",
                  "first", "SC1", 2, "T100", 1},
                 {"A002", "2010-12-31T00:30:00", 1, 6, 2, 1, "North", "Bob", "Ward 1", "Acme", "P1", "S1", "Clinic",
                  "second", "SC2", 2, "T100", 1},
                 {"A003", "2011-01-01T09:00:00", 2, 0, 2, 1, "North", "Cy", "Ward 1", "Weigh", "W2", "S3", "Hospital", "",
                  "", 0, "X9", 1}}));

    // Results: a test under other conditions or on another connection is a result of its own.
    const QVariant none;
    QCOMPARE(rows(QStringLiteral("SELECT a.Name,t.TestId,t.Status,t.ResultLimit,t.Result,t.ResultACDC,t.ResultGreaterThan,"
                                 "t.SingleFaultCondition,t.MainsPolarity,t.PatientConnection,t.CustomName,t.CustomUnits "
                                 "FROM Result t JOIN ResultSet r ON r.Id=t.ResultSetId JOIN Asset a ON a.Id=r.AssetId "
                                 "ORDER BY a.Name,t.Id")),
             (QList<QVariantList>{
                 {"A001", 17, 1, 0.2, 0.1, none, 0, none, none, none, none, none},
                 {"A001", 48, 1, 500.0, 120.0, 1, none, none, none, none, none, none},
                 {"A001", 48, 2, 1000.0, 300.0, 2, none, 2, 1, none, none, none},
                 {"A001", 145, 0, none, 4.0, none, none, none, none, none, none, none},
                 {"A001", 208, 1, 2.0, 200.0, none, 1, none, none, none, none, none},
                 {"A001", 253, 1, none, 1.5, none, none, none, none, none, "Check label", "V"},
                 {"A001", 253, 2, none, 0.0, none, none, none, none, none, "Check_label", "mm"},
                 {"A002", 80, 1, 100.0, 5.0, 1, none, none, none, 2, none, none},
                 {"A002", 80, 1, 100.0, 0.05, none, none, none, none, 3, none, none},
                 {"A003", 0, 2, none, none, none, none, none, none, none, none, none}}));
}

void TestImportDatabase::importingTwiceAddsNothing()
{
    QCOMPARE(runImport(true, true), 1);
    const QStringList tables = DatabaseSchema::programTables();
    QMap<QString, int> counts;
    for (const QString& table : tables)
        counts[table] = count(table);
    const QList<QVariantList> results = rows(QStringLiteral("SELECT * FROM Result ORDER BY Id"));

    QCOMPARE(runImport(true, true), 1);
    for (const QString& table : tables)
        QVERIFY2(count(table) == counts.value(table), qPrintable(table));
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Result ORDER BY Id")), results);
}

// An asset without a name that an older version stored as NULL, at the place and equipment of a
// version-1 asset without an identifier, is that asset: found as every download finds it.
void TestImportDatabase::assetStoredWithoutNameFound()
{
    QVERIFY(addSourceRows({QStringLiteral("UPDATE Assetdetails SET AssetID=NULL WHERE AssetID='AX1'")}));
    const int location = m_target->createNewLocation(
        m_target->createNewSite(m_target->createNewClient(QStringLiteral("Hospital")), QStringLiteral("South")),
        QStringLiteral("Store"));
    const int equipment = m_target->createNewEquipment(QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), 0);
    QVERIFY(m_fixture->execute(m_targetFile, {QStringLiteral("INSERT INTO Asset (Id, Name, LocationId, EquipmentId) "
                                                             "VALUES (90, NULL, %1, %2)")
                                                  .arg(location)
                                                  .arg(equipment)}));
    QCOMPARE(runImport(true, false), 1);
    QCOMPARE(rows(QStringLiteral("SELECT Id FROM Asset WHERE COALESCE(Name, '')=''")), (QList<QVariantList>{{90}}));
    QCOMPARE(count(QStringLiteral("Asset")), 4);
}

void TestImportDatabase::assetsOnlyThenResultsOnly()
{
    QCOMPARE(runImport(true, false), 1);
    QCOMPARE(count(QStringLiteral("Asset")), 4);
    QCOMPARE(count(QStringLiteral("AppliedPart")), 3);
    QCOMPARE(count(QStringLiteral("ResultSet")), 0);
    QCOMPARE(count(QStringLiteral("Instrument")), 0);

    QCOMPARE(runImport(false, true), 1);
    QCOMPARE(count(QStringLiteral("Asset")), 4);
    QCOMPARE(count(QStringLiteral("ResultSet")), 3);
    QCOMPARE(count(QStringLiteral("Result")), 10);
}

void TestImportDatabase::nothingChosenEndsAtOnce()
{
    QCOMPARE(runImport(false, false, false), 1);
    for (const QString& table : DatabaseSchema::programTables())
        QVERIFY2(count(table) == (table == QLatin1String("MetaInfo") ? count(table) : 0), qPrintable(table));
}

void TestImportDatabase::noAssetsEndsAtOnce()
{
    QVERIFY(addSourceRows({QStringLiteral("DELETE FROM Assetdetails")}));
    QCOMPARE(runImport(true, true), 1);
    QCOMPARE(count(QStringLiteral("Client")), 0);
    QCOMPARE(count(QStringLiteral("ResultSet")), 0);
}

void TestImportDatabase::onlyUserResultsEndsAtOnce()
{
    QCOMPARE(runImport(true, false), 1);
    QVERIFY(addSourceRows({QStringLiteral("DELETE FROM TblTestResults"),
                           QStringLiteral("INSERT INTO TblUserResult VALUES ('A001','x','05/03/2009 01:15:30 PM','1','V','Passed')")}));
    QCOMPARE(runImport(false, true), 1);
    QCOMPARE(count(QStringLiteral("Result")), 0);
}

void TestImportDatabase::assetTreeHearsAfterCommit()
{
    FakeAssetTree tree(m_target.get());
    m_target->setAssetTreeModel(&tree);
    QCOMPARE(runImport(true, false), 1);
    QTRY_COMPARE(tree.added.size(), 4);
    QVERIFY(tree.onGuiThread);
    QVERIFY(tree.visible);
    QList<int> ids;
    for (const QVariantList& row : rows(QStringLiteral("SELECT Id FROM Asset ORDER BY Id")))
        ids << row.at(0).toInt();
    std::sort(tree.added.begin(), tree.added.end());
    QCOMPARE(tree.added, ids);

    // Assets that were there already are not announced again.
    QCOMPARE(runImport(true, false), 1);
    QCoreApplication::sendPostedEvents(); // the import's thread has ended: all it posted is here
    QCOMPARE(tree.added.size(), 4);
    m_target->setAssetTreeModel(nullptr);
}

void TestImportDatabase::sequencesStored()
{
    QCOMPARE(runImport(true, false), 1);
    QVERIFY(addSourceRows({
        QStringLiteral("INSERT INTO TestSequence VALUES ('A002','V','I',1,0,'',0,'',0,'','')"),
        QStringLiteral("INSERT INTO TestSequence VALUES ('A001','Second','II',17,5,'200,0',1,'',0,'','')"),
        QStringLiteral("INSERT INTO TestSequence VALUES ('A001','Other','I',253,0,'',0,'',0,'Check','')"),
    }));
    const int a001 = value(QStringLiteral("SELECT Id FROM Asset WHERE Name='A001'")).toInt();
    const int a002 = value(QStringLiteral("SELECT Id FROM Asset WHERE Name='A002'")).toInt();
    QVERIFY(a001 < a002);
    QVERIFY(m_fixture->execute(m_targetFile, {QStringLiteral("INSERT INTO TestSequence (Name,AssetId,Data) VALUES "
                                                             "('old',%1,x'00')").arg(a002)}));

    QCOMPARE(runImport(false, false, true), 1);
    // Stored in ascending order of the asset ids; the asset's earlier sequence is gone.
    const QList<QVariantList> stored = rows(QStringLiteral("SELECT AssetId,Data,Name FROM TestSequence ORDER BY Id"));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).at(0).toInt(), a001);
    QCOMPARE(stored.at(0).at(1).toByteArray().toHex(),
             QByteArray(QByteArray::fromHex("2e00") + "Second" + QByteArray(20, 0)
                        + QByteArray::fromHex("02" "061105c80001" "09fd436865636b0000" "02fe"))
                 .toHex());
    QCOMPARE(stored.at(1).at(0).toInt(), a002);
    QCOMPARE(stored.at(1).at(1).toByteArray().toHex(),
             QByteArray(QByteArray::fromHex("2100" "56") + QByteArray(25, 0) + QByteArray::fromHex("01" "0201" "02fe"))
                 .toHex());
    QVERIFY(!stored.at(1).at(2).isValid());
}

void TestImportDatabase::unconvertibleStepEndsTheJob()
{
    QCOMPARE(runImport(true, false), 1);
    QVERIFY(addSourceRows({
        QStringLiteral("INSERT INTO TestSequence VALUES ('A001','V','I',1,0,'',0,'',0,'','')"),
        QStringLiteral("INSERT INTO TestSequence VALUES ('A001','V','I',2,0,'',0,'',0,'','')"),
        QStringLiteral("INSERT INTO TestSequence VALUES ('A002','W','I',1,0,'',0,'',0,'','')"),
    }));
    ReportCapture capture;
    QCOMPARE(runImport(false, false, true), 0);
    QCOMPARE(capture.count(), 1);
    QVERIFY(capture.reports().at(0).text.contains(QLatin1String("type 2")));
    QCOMPARE(count(QStringLiteral("TestSequence")), 0);
}

void TestImportDatabase::failingStatementEndsTheJob()
{
    // The applied-part step meets a target without its table; the assets before it stay.
    QVERIFY(m_fixture->execute(m_targetFile, {QStringLiteral("DROP TABLE AppliedPart")}));
    ReportCapture capture;
    QCOMPARE(runImport(true, true), 0);
    QVERIFY(capture.has(4, 768));
    QVERIFY(!capture.has(5, 768));
    QCOMPARE(count(QStringLiteral("Asset")), 4);
    QCOMPARE(count(QStringLiteral("ResultSet")), 0);
}

void TestImportDatabase::textThatIsNoNumberEndsTheJob()
{
    QVERIFY(addSourceRows({QStringLiteral("UPDATE TblTestResults SET TResult='n/a' WHERE TestType='Mystery'")}));
    ReportCapture capture;
    QCOMPARE(runImport(true, true), 0);
    QCOMPARE(capture.count(3, 768), 1);
    QVERIFY(capture.reports().at(0).text.contains(QLatin1String("n/a")));
    // The rows before it are stored; the failing row's result set went with its step.
    QCOMPARE(count(QStringLiteral("ResultSet")), 2);
    QCOMPARE(count(QStringLiteral("Result")), 7);
}

void TestImportDatabase::assetMissingFromVersion1EndsTheJob()
{
    // The target knows an asset that the version-1 asset list lacks: its result set cannot be
    // filled.
    QVERIFY(m_fixture->execute(m_targetFile, {QStringLiteral("INSERT INTO Asset (Name) VALUES ('ZZZ')")}));
    ReportCapture capture;
    QCOMPARE(runImport(false, true), 0);
    QCOMPARE(capture.count(), 1);
    QCOMPARE(capture.reports().at(0).level, 4);
    QVERIFY(capture.reports().at(0).text.startsWith(QLatin1String("Failed to find associated Asset(")));
    QCOMPARE(count(QStringLiteral("ResultSet")), 0);
}

void TestImportDatabase::constraintsSwitchedOnEveryWay()
{
    // On a target of the other kind the switching statements fail here, which shows that
    // switching on is tried, and its failure reported, however the job ends.
    TypedTestDatabase other(m_targetFile, MsSqlDatabaseType);
    auto restoreReports = [](const ReportCapture& capture) {
        int n = 0;
        for (const CapturedReport& report : capture.reports())
            n += report.level == 4 && report.code == 768 && report.text.contains(QLatin1String("switched on")) ? 1 : 0;
        return n;
    };
    {
        ReportCapture capture;
        QCOMPARE(runImport(false, false, false, &other), 1); // ends at once
        QCOMPARE(restoreReports(capture), 1);
    }
    {
        QVERIFY(addSourceRows({QStringLiteral("INSERT INTO TestSequence VALUES ('NONE','V','I',1,0,'',0,'',0,'','')")}));
        ReportCapture capture;
        QCOMPARE(runImport(false, false, true, &other), 0); // a step fails
        QCOMPARE(restoreReports(capture), 1);
    }
    {
        QVERIFY(addSourceRows({QStringLiteral("DELETE FROM TestSequence"),
                               QStringLiteral("INSERT INTO Assetdetails (AssetID,Client,Site,Location) "
                                              "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x<300) "
                                              "SELECT 'B'||x,'C','S','L' FROM n")}));
        ReportCapture capture;
        ImportDatabaseOptions options;
        options.source = m_source.get();
        options.target = &other;
        options.importAssets = true;
        options.importResults = true;
        // The user aborts after the first step; the job waits for it.
        HeldJobThread<ImportDatabaseThread> thread(&options, nullptr);
        QCOMPARE(thread.execAbortingWhenHeld(), 0);
        QCOMPARE(restoreReports(capture), 1);
        QVERIFY(count(QStringLiteral("Asset")) < 304);
    }
}

void TestImportDatabase::fatalReportStopsTheJob()
{
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("fatalDuringImport"));
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, Zv::exitStatusForCode(768));
    QVERIFY2(r.out.contains("job ended while the report was open"), r.out.constData());
}

void TestImportDatabase::instrumentFoundByTheRule_data()
{
    QTest::addColumn<QString>("v1Serial"); // an SQL expression
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks_around") << "' T100 '" << "T100";
    QTest::newRow("byte_order_mark_before_a_blank") << "char(65279) || ' T100'" << "T100";
    QTest::newRow("none") << "NULL" << "";
}

// The tester of a version-1 row is the instrument a download of it finds (by the rule of RowKey),
// and its result set takes that instrument's calibration date, firmware and serial settings.
void TestImportDatabase::instrumentFoundByTheRule()
{
    QFETCH(QString, v1Serial);
    QFETCH(QString, stored);
    QVERIFY(addSourceRows({QStringLiteral("UPDATE TblTestResults SET SerialNo=%1 WHERE Tinstrument='Halvern TX8'")
                               .arg(v1Serial)}));
    const int instrument = m_target->createNewInstrument(2, stored, QDate(2020, 1, 2), QStringLiteral("1.2"), 9600, 7,
                                                         1, 2);
    QVERIFY(instrument > 0);
    QCOMPARE(runImport(true, true), 1);
    QCOMPARE(count(QStringLiteral("Instrument")), 2);
    QStringList sets;
    for (const QVariantList& row : rows(QStringLiteral("SELECT a.Name,r.TesterSerialNo,r.CalibrationDate,"
                                                       "r.FirmwareVersion,r.BaudRate,r.DataBits,r.Parity,r.StopBits "
                                                       "FROM ResultSet r JOIN Asset a ON a.Id=r.AssetId "
                                                       "WHERE r.TesterType=2 ORDER BY a.Name"))) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cell.toString();
        sets << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(sets, (QStringList{QStringLiteral("A001|%1|2020-01-02T00:00:00|1.2|9600|7|1|2").arg(stored),
                                QStringLiteral("A002|%1|2020-01-02T00:00:00|1.2|9600|7|1|2").arg(stored)}));
}

// Results of a version-1 asset are filed under the oldest asset of its name: here the unnamed
// asset an earlier version stored with NULL, before the one stored with ''.
void TestImportDatabase::resultsGoToTheOldestAsset()
{
    QVERIFY(addSourceRows({QStringLiteral("UPDATE Assetdetails SET AssetID='' WHERE AssetID='A003'"),
                           QStringLiteral("UPDATE TblTestResults SET AID='' WHERE AID='A003'")}));
    QVERIFY(m_fixture->execute(m_targetFile, {QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, NULL)"),
                                              QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (2, '')")}));
    QCOMPARE(runImport(false, true), 1);
    QCOMPARE(count(QStringLiteral("ResultSet")), 1);
    QCOMPARE(value(QStringLiteral("SELECT AssetId FROM ResultSet WHERE AssetSerialNo='S3'")).toInt(), 1);
}

// The commit of the first result row's step refused: that row is rolled back and reported, and
// the rows after it find neither the result set nor the instrument it made (rolled back with it)
// but file their own; no row points at a row that is not there.
void TestImportDatabase::refusedCommitForgetsTheStep()
{
    QCOMPARE(runImport(true, false), 1);
    ReportCapture capture;
    ImportDatabaseOptions options;
    options.source = m_source.get();
    options.target = m_target.get();
    options.importAssets = false;
    options.importResults = true;
    CommitRefusingImport thread(&options, nullptr);
    QCOMPARE(thread.exec(), 1);
    QVERIFY(thread.armed());
    QCOMPARE(capture.count(), 1);
    QVERIFY2(capture.reports().at(0).text.startsWith(QLatin1String("Failed to commit database transaction")),
             qPrintable(capture.reports().at(0).text));

    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result WHERE ResultSetId NOT IN (SELECT Id FROM ResultSet)"))
                 .toInt(),
             0);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet WHERE Id NOT IN (SELECT ResultSetId FROM Result)"))
                 .toInt(),
             0);
    QCOMPARE(count(QStringLiteral("ResultSet")), 3);
    QCOMPARE(count(QStringLiteral("Instrument")), 2);
    // The earth bond test of A001 is the row that was not stored.
    QCOMPARE(count(QStringLiteral("Result")), 9);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result WHERE TestId=17")).toInt(), 0);
}

// On a disk that fills up the import stops at the first row the disk refuses, whether its
// statement or its commit met it: one report that names the full disk, says how many rows of each
// table were imported (each whole: a result with its result set) and that importing again
// completes it; the file whole. With room made, the same import completes, adding nothing twice.
void TestImportDatabase::fullDiskStopsWithWhatWasImported()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("importOnFullDisk"), {folder.path()}, 600000);
    QVERIFY(r.finished);
    if (r.exitCode == 77)
        QSKIP(r.out.constData());
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out + r.err).constData());
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList stopped = lines.filter(QRegularExpression(QStringLiteral("^level ")));
    const QStringList again = lines.filter(QRegularExpression(QStringLiteral("^again ")));
    QCOMPARE(stopped.size(), 3);
    QCOMPARE(again.size(), 3);
    const QLocale locale;
    for (int i = 0; i < stopped.size(); ++i) {
        const QHash<QString, QString> word = TestHarness::outcomeWords(stopped.at(i));
        const QString& where = stopped.at(i);
        const int assets = word.value(QStringLiteral("assets")).toInt();
        const int results = word.value(QStringLiteral("results")).toInt();
        QVERIFY2(word.value(QStringLiteral("finished")) == QLatin1String("0"), qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("codes")) == QLatin1String("773"), qPrintable(where));
        QVERIFY2(assets < 3000 || results < 3000, qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("sets")).toInt() == results, qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("integrity")) == QLatin1String("ok"), qPrintable(where));
        const QString told = word.value(QStringLiteral("told"));
        QVERIFY2(told.startsWith(QStringLiteral("The import stopped because the disk that holds the database is full; "
                                                "nothing of the row it stopped at was stored.//Imported before it:/")),
                 qPrintable(where));
        QVERIFY2(told.contains(QStringLiteral("/assets: %1 of %2/").arg(locale.toString(assets), locale.toString(3000))),
                 qPrintable(where));
        QVERIFY2(told.contains(QStringLiteral("/test results: %1 of %2/").arg(locale.toString(results), locale.toString(3000))),
                 qPrintable(where));
        QVERIFY2(told.endsWith(QStringLiteral("To complete the import, make room on the disk that holds the database, then "
                                              "import again: what was imported is found again and not added twice.")),
                 qPrintable(where));
        const QHash<QString, QString> completed = TestHarness::outcomeWords(again.at(i));
        QVERIFY2(completed.value(QStringLiteral("finished")) == QLatin1String("1"), qPrintable(again.at(i)));
        QVERIFY2(completed.value(QStringLiteral("reports")) == QLatin1String("0"), qPrintable(again.at(i)));
        QVERIFY2(completed.value(QStringLiteral("assets")) == QLatin1String("3000"), qPrintable(again.at(i)));
        QVERIFY2(completed.value(QStringLiteral("sets")) == QLatin1String("3000"), qPrintable(again.at(i)));
        QVERIFY2(completed.value(QStringLiteral("results")) == QLatin1String("3000"), qPrintable(again.at(i)));
        QVERIFY2(completed.value(QStringLiteral("integrity")) == QLatin1String("ok"), qPrintable(again.at(i)));
    }
}

void TestImportDatabase::dialogFileFieldEnablesOk()
{
    DialogImportV1Database dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Import Legacy Database (Orvalis V1)"));
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("lineEditFileName"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(dialog.importAssets());
    QVERIFY(dialog.importResults());
    QTest::keyClicks(field, QStringLiteral("x"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog.fileName(), QStringLiteral("x"));
    field->clear();
    QVERIFY(!ok->isEnabled());
    dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxResults"))->setChecked(false);
    QVERIFY(dialog.importAssets());
    QVERIFY(!dialog.importResults());
}

void TestImportDatabase::dialogBrowse()
{
    Zv::Settings().setValue(QStringLiteral("FileSettings/UseNativeFileDialogs"), false);
    DialogImportV1Database dialog;
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("buttonBrowse"));
    const QString chosen = m_fixture->path(QStringLiteral("legacy.mdf"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ModalAnswerer answerer;
    QString caption;
    answerer.answerWith([&](QWidget* w) {
        auto* chooser = qobject_cast<QFileDialog*>(w);
        QVERIFY(chooser);
        caption = chooser->windowTitle();
        QVERIFY(chooser->nameFilters().contains(QStringLiteral("SQL Server Database (*.mdf)")));
        typeFileName(chooser, chosen);
    });
    QTest::mouseClick(browse, Qt::LeftButton);
    QTRY_COMPARE(dialog.fileName(), chosen);
    QCOMPARE(caption, QStringLiteral("Select SQL Server Database"));
    QVERIFY(ok->isEnabled());
    QVERIFY(Zv::Settings().contains(QStringLiteral("win/DialogImportV1Database")));

    // Cancelling empties the field, and OK goes off with it.
    answerer.answerWith([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QTest::mouseClick(browse, Qt::LeftButton);
    QTRY_VERIFY(dialog.fileName().isEmpty());
    QVERIFY(!ok->isEnabled());
}

void TestImportDatabase::dialogStateBlob()
{
    // Geometry (an empty byte array) and the start folder "C:", big-endian, as a stream of
    // this form stores them.
    const QByteArray stored = QByteArray::fromHex("00000000" "00000004" "0043003a");
    DialogImportV1Database dialog;
    dialog.restoreState(stored);
    const QByteArray state = dialog.saveState();
    QVERIFY(state.size() > stored.size());
    QCOMPARE(state.right(8).toHex(), QByteArray("000000040043003a"));

    // A blob that is cut short changes nothing.
    DialogImportV1Database other;
    other.restoreState(QByteArray::fromHex("0000"));
    QCOMPARE(other.saveState().right(4).toHex(), QByteArray("ffffffff"));
}

ORVALIS_TEST_MAIN(TestImportDatabase)
#include "tst_importdatabase.moc"
