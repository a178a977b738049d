#include "HoldingProgram.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SqliteTestDatabase.h"
#include "TestHarness.h"

#include "database/AssetTreeListener.h"
#include "database/Database.h"
#include "database/DatabaseSchema.h"
#include "database/DatabaseTransaction.h"
#include "database/PlaceRows.h"
#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "database/StoreRefusal.h"
#include "support/Message.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QThread>

#include <memory>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>

// Child: a statement on a connection from a thread that did not make it.
ORVALIS_CHILD_CASE(connectionFromAnotherThread)
{
    SchemaFixture fixture;
    SqliteTestDatabase db(fixture.createCurrent(QStringLiteral("crossed.db")));
    QThread* worker = QThread::create([&db]() { QSqlQuery(db.connection()).exec(QStringLiteral("SELECT 1")); });
    worker->start();
    worker->wait();
    delete worker;
    return 0;
}

// Child: the current database asked for on a worker thread, which must not reach the GUI
// thread's connection; "gui" asks on the GUI thread instead.
ORVALIS_CHILD_CASE(currentDatabaseOffTheGuiThread)
{
    SchemaFixture fixture;
    setCurrentDatabase(new SqliteTestDatabase(fixture.createCurrent(QStringLiteral("current.db"))));
    const bool gui = TestHarness::childArguments().value(0) == QLatin1String("gui");
    Database* seen = nullptr;
    if (gui) {
        seen = currentDatabase();
    } else {
        QThread* worker = QThread::create([&seen]() { seen = currentDatabase(); });
        worker->start();
        worker->wait();
        delete worker;
    }
    const bool same = seen == currentDatabase();
    setCurrentDatabase(nullptr);
    return same ? 0 : 3;
}

namespace {

template <typename T, typename = void>
struct HasPlainExec : std::false_type
{
};
template <typename T>
struct HasPlainExec<T, std::void_t<decltype(std::declval<T&>().exec())>> : std::true_type
{
};

// An asset tree that records what the database told it, and on which thread.
class RecordingTree : public QObject, public AssetTreeListener
{
    Q_OBJECT
    Q_INTERFACES(AssetTreeListener)
public:
    void populate() override { ++populated; }
    void addAssetLocation(int assetId) override
    {
        added << assetId;
        threads << QThread::currentThread();
    }
    int populated = 0;
    QList<int> added;
    QList<QThread*> threads;
};

const int Critical = 4;
const int Fatal = 5;

} // namespace

// Child: "database or disk is full" met by a database and its temporary files on two small file
// systems of their own, mounted in a mount namespace of this process alone below the folder given.
// The second argument says which of them the failing write fills ("database": the database's file
// and journal; "temporary": a sort's temporary files), the third whether the database's file system is
// the one with less room left once the failure is over ("smaller") or the one with more
// ("larger"), a fourth "untraced" opens the database without SqliteWriteTrace. Prints the kind the
// refusal was sorted as and the report's first line; 77 when no file system can be mounted.
ORVALIS_CHILD_CASE(fullDiskTold)
{
    const QStringList arguments = TestHarness::childArguments();
    const QString folder = arguments.value(0);
    const bool temporaryFills = arguments.value(1) == QLatin1String("temporary");
    const bool databaseSmaller = arguments.value(2) == QLatin1String("smaller");
    const bool untraced = arguments.value(3) == QLatin1String("untraced");
    const QString data = folder + QStringLiteral("/data");
    const QString temporary = folder + QStringLiteral("/temporary");
    if (!QDir().mkpath(data) || !QDir().mkpath(temporary))
        return 4;
    const auto mountAt = [](const QString& where, const char* size) {
        return ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0,
                       QByteArray("size=").append(size).constData())
            == 0;
    };
    // The disk the write fills is small; the other has the room that makes it the smaller or the
    // larger once SQLite has given the failed write's room back (a journal rolled back, a
    // temporary file closed).
    const char* dataSize = databaseSmaller ? "512k" : "8m";
    const char* temporarySize = temporaryFills ? (databaseSmaller ? "1m" : "64k") : (databaseSmaller ? "8m" : "128k");
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || !mountAt(data, dataSize) || !mountAt(temporary, temporarySize)) {
        std::printf("no file system can be mounted here: %s\n", std::strerror(errno));
        return 77;
    }
    // Reports go to the capture, as in a test function.
    Zv::installReportHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    SchemaFixture fixture;
    const QString file = data + QStringLiteral("/full.db");
    const QString schema = fixture.createCurrent(QStringLiteral("full.db"));
    // A journal that outgrows the room left: the clients' names rewritten at once.
    if (!temporaryFills && !databaseSmaller
        && !fixture.execute(schema, {QStringLiteral("INSERT INTO Client (Name) WITH RECURSIVE c(x) AS (SELECT 1 "
                                                    "UNION ALL SELECT x+1 FROM c WHERE x < 6000) SELECT "
                                                    "printf('%400d', x) FROM c")}))
        return 4;
    if (!QFile::copy(schema, file))
        return 4;
    const auto fillUpTo = [](const QString& where, qint64 leave) {
        QFile filler(where + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (QStorageInfo(where).bytesAvailable() > leave && filler.write(block) == block.size()) {
        }
        return true;
    };
    const QString filled = temporaryFills ? temporary : data;
    const QString other = temporaryFills ? data : temporary;
    // The database's disk is filled (to the last byte where its own write is to fail); the
    // temporary files' disk is filled by the sort itself.
    const qint64 leave = temporaryFills ? 64 * 1024 : databaseSmaller ? 0 : 256 * 1024;
    if ((databaseSmaller || !temporaryFills) && !fillUpTo(data, leave))
        return 4;
    int kind = -1;
    QString report;
    {
        std::unique_ptr<SqliteTestDatabase> traced;
        QSqlDatabase connection;
        if (untraced) {
            connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("untraced"));
            connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
            connection.setDatabaseName(QStringLiteral("file:%1?vfs=unix").arg(file));
            if (!connection.open())
                return 5;
        } else {
            traced = std::make_unique<SqliteTestDatabase>(file);
            connection = traced->connection();
        }
        // A sort too large for the little memory given it goes to the temporary files, which are
        // removed as soon as the sort fails.
        QSqlQuery setup(connection);
        if (!setup.exec(QStringLiteral("PRAGMA temp_store_directory = '%1'").arg(temporary))
            || !setup.exec(QStringLiteral("PRAGMA temp_store = FILE")) || !setup.exec(QStringLiteral("PRAGMA cache_size = 10")))
            return 5;
        ReportCapture capture;
        SqlQuery fill(connection);
        if (temporaryFills) {
            fill.execOrReport(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 20000) "
                                             "SELECT x, randomblob(100) AS b FROM c ORDER BY random()"));
        } else if (!databaseSmaller) {
            fill.execOrReport(QStringLiteral("UPDATE Client SET Name = Name || '.'"));
        } else {
            fill.prepare(QStringLiteral("INSERT INTO Client (Name) VALUES (:Name)"));
            for (int i = 0; i < 100000; ++i) {
                fill.bindValue(QStringLiteral(":Name"), QString(400, QLatin1Char('a' + i % 26)));
                if (!fill.execOrReport())
                    break;
            }
        }
        kind = int(StoreRefusal::last(connection));
        report = capture.count() == 1 ? capture.reports().at(0).text.section(QLatin1Char('\n'), 0, 0)
                                      : QStringLiteral("%1 reports").arg(capture.count());
        // The disk that was filled and the other, by the room they have now.
        std::printf("room: %lld filled, %lld other\n", qint64(QStorageInfo(filled).bytesAvailable()),
                    qint64(QStorageInfo(other).bytesAvailable()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("untraced"));
    std::printf("kind: %d\nreport: %s\n", kind, qPrintable(report));
    std::fflush(stdout);
    ::umount(QFile::encodeName(data).constData());
    ::umount(QFile::encodeName(temporary).constData());
    return 0;
}

class TestDatabaseCore : public QObject
{
    Q_OBJECT

private:
    SchemaFixture m_fixture;
    QString m_file;
    std::unique_ptr<SqliteTestDatabase> m_db;

    int clientCount() { return m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Client")).toInt(); }
    // Vacuums the database and limits it to the pages it has and `extra` more: a write beyond them
    // is refused as on a full disk. The pages it had; 0 where a statement failed.
    int limitPages(int extra)
    {
        QSqlQuery pragma(m_db->connection());
        if (!pragma.exec(QStringLiteral("VACUUM")) || !pragma.exec(QStringLiteral("PRAGMA page_count")) || !pragma.next())
            return 0;
        const int pages = pragma.value(0).toInt();
        pragma.finish();
        return pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + extra)) ? pages : 0;
    }
    void insertClient(const QString& name)
    {
        SqlQuery query(m_db->connection());
        query.prepareInsert(QStringLiteral("Client"), {QStringLiteral("Name")}, m_db->type());
        query.bindValue(QStringLiteral(":Name"), name);
        m_db->setSqlStatus(query.execOrReport());
    }

private slots:
    void connectionUsedOnlyOnItsOwnThread()
    {
#ifdef QT_NO_DEBUG
        QSKIP("the thread check is part of debug builds");
#else
        const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("connectionFromAnotherThread"));
        QVERIFY(r.finished);
        QVERIFY(r.exitStatus == QProcess::CrashExit || r.exitCode != 0);
        QVERIFY2(r.err.contains("is used from a thread that did not make it"), r.err.constData());
#endif
    }

    // In every build: a worker that forgot its own connection stops the program.
    void currentDatabaseOnlyOnTheGuiThread_data()
    {
        QTest::addColumn<QString>("thread");
        QTest::addColumn<bool>("stops");
        QTest::newRow("gui") << "gui" << false;
        QTest::newRow("worker") << "worker" << true;
    }
    void currentDatabaseOnlyOnTheGuiThread()
    {
        QFETCH(QString, thread);
        QFETCH(bool, stops);
        const TestHarness::ChildResult r =
            TestHarness::runChild(QStringLiteral("currentDatabaseOffTheGuiThread"), QStringList{thread});
        QVERIFY(r.finished);
        if (!stops) {
            QCOMPARE(r.exitStatus, QProcess::NormalExit);
            QCOMPARE(r.exitCode, 0);
            return;
        }
        QVERIFY(r.exitStatus == QProcess::CrashExit || r.exitCode != 0);
        QVERIFY2(r.err.contains("currentDatabase() called off the GUI thread"), r.err.constData());
    }

    void init()
    {
        // Each case is an action of its own: what it is told of another program's hold is told
        // afresh, as after a return to the event loop.
        SqliteBusyWait::beginAction();
        QFile::remove(m_fixture.path(QStringLiteral("core.db")));
        m_file = m_fixture.createCurrent(QStringLiteral("core.db"));
        QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
        m_db.reset(new SqliteTestDatabase(m_file));
        QVERIFY(m_db->connection().isOpen());
    }
    void cleanup()
    {
        m_db.reset();
        setCurrentDatabase(nullptr);
        DatabaseSchema::setScriptsFolder(QString());
    }

    void currentDatabaseIsDeletedWhenReplaced()
    {
        QPointer<Database> first = new SqliteTestDatabase(m_fixture.path(QStringLiteral("a.db")));
        QPointer<Database> second = new SqliteTestDatabase(m_fixture.path(QStringLiteral("b.db")));
        setCurrentDatabase(first);
        QCOMPARE(currentDatabase(), first.data());
        setCurrentDatabase(second);
        QVERIFY(first.isNull());
        QCOMPARE(currentDatabase(), second.data());
        setCurrentDatabase(second); // already current: kept
        QVERIFY(!second.isNull());
        QCOMPARE(currentDatabase(), second.data());
        // Deleting the current database directly leaves none current.
        delete second.data();
        QVERIFY(currentDatabase() == nullptr);
        setCurrentDatabase(nullptr);
        QVERIFY(currentDatabase() == nullptr);
    }

    void everyDatabaseObjectHasItsOwnConnection()
    {
        // Two objects on the same file: deleting one must leave the other's connection working.
        auto* other = new SqliteTestDatabase(m_file);
        QVERIFY(other->connection().connectionName() != m_db->connection().connectionName());
        delete other;
        QSqlQuery query(m_db->connection());
        QVERIFY2(query.exec(QStringLiteral("SELECT count(*) FROM Client")), qPrintable(query.lastError().text()));
    }

    void transactionEndsBySqlStatus_data()
    {
        QTest::addColumn<bool>("statusAtEnd");
        QTest::addColumn<int>("clientsAfter");
        QTest::newRow("good_status_commits") << true << 1;
        QTest::newRow("bad_status_rolls_back") << false << 0;
    }
    void transactionEndsBySqlStatus()
    {
        QFETCH(bool, statusAtEnd);
        QFETCH(int, clientsAfter);
        {
            DatabaseTransaction transaction(m_db.get());
            QVERIFY(transaction.began());
            QVERIFY(m_db->inTransaction());
            insertClient(QStringLiteral("Northfield Clinic"));
            QVERIFY(m_db->sqlStatus());
            m_db->setSqlStatus(statusAtEnd);
        }
        QVERIFY(!m_db->inTransaction());
        QVERIFY(m_db->sqlStatus());
        QCOMPARE(clientCount(), clientsAfter);
    }

    void transactionOnCurrentDatabase()
    {
        setCurrentDatabase(m_db.release());
        {
            DatabaseTransaction transaction(currentDatabase());
            QVERIFY(transaction.began());
            SqlQuery query(currentDatabase()->connection());
            QVERIFY(query.execOrReport(QStringLiteral("INSERT INTO Client (Name) VALUES ('Harbour')")));
        }
        QCOMPARE(clientCount(), 1);
    }

    void innerScopeJoinsOpenTransaction()
    {
        // A failure inside an inner scope must undo the whole outer transaction, with no report.
        ReportCapture capture;
        {
            DatabaseTransaction outer(m_db.get());
            insertClient(QStringLiteral("first"));
            {
                DatabaseTransaction inner(m_db.get());
                QVERIFY(!inner.began());
                insertClient(QStringLiteral("second"));
                m_db->setSqlStatus(false);
            }
            QVERIFY(m_db->inTransaction());
            QVERIFY(!m_db->sqlStatus());
        }
        QCOMPARE(clientCount(), 0);
        QVERIFY(m_db->sqlStatus());
        QCOMPARE(capture.count(), 0);
    }

    // Inside one action, a bad status at the start of a scope (a statement before it failed and
    // was reported) begins nothing and reports nothing more. Once the action is over (the event
    // loop it ran from waits again), the status is good: the next action's transaction begins,
    // runs its work and stands by its own statements.
    void badStatusLastsTheActionOnly()
    {
        ReportCapture capture;
        m_db->setSqlStatus(false);
        {
            DatabaseTransaction transaction(m_db.get());
            QVERIFY(!transaction.began());
            QVERIFY(!m_db->inTransaction());
        }
        QVERIFY(m_db->sqlStatus());
        // An action run from an event loop fails outside any transaction; the loop waits again.
        QEventLoop loop;
        bool badInTheAction = false;
        QTimer::singleShot(0, &loop, [&]() {
            m_db->setSqlStatus(false);
            badInTheAction = !m_db->sqlStatus();
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        QVERIFY(badInTheAction);
        QVERIFY(m_db->sqlStatus());
        bool ran = false;
        QVERIFY(DatabaseTransaction::runAndEnd(m_db.get(), [&]() {
            ran = true;
            insertClient(QStringLiteral("kept"));
            return m_db->sqlStatus();
        }));
        QVERIFY(ran);
        QCOMPARE(clientCount(), 1);
        QCOMPARE(capture.count(), 0);
        QVERIFY(!m_db->inTransaction());
    }

    void failedCommitIsReportedAndLeavesNoOpenTransaction()
    {
        // A deferred key check fails at commit time.
        QVERIFY(m_fixture.execute(m_file, {QStringLiteral("CREATE TABLE Parent (Id INTEGER PRIMARY KEY)"),
                                           QStringLiteral("CREATE TABLE Child (Id INTEGER PRIMARY KEY, ParentId INTEGER "
                                                          "REFERENCES Parent (Id) DEFERRABLE INITIALLY DEFERRED)")}));
        ReportCapture capture;
        {
            DatabaseTransaction transaction(m_db.get());
            QSqlQuery query(m_db->connection());
            QVERIFY(query.exec(QStringLiteral("INSERT INTO Client (Name) VALUES ('lost')")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO Child (ParentId) VALUES (42)")));
        }
        QCOMPARE(capture.count(Critical, 768), 1);
        QVERIFY(capture.reports().first().text.startsWith(QStringLiteral("Failed to commit database transaction: ")));
        QVERIFY(m_db->sqlStatus());
        QVERIFY(!m_db->inTransaction());
        {
            DatabaseTransaction next(m_db.get());
            QVERIFY(next.began());
            insertClient(QStringLiteral("kept"));
        }
        QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT group_concat(Name) FROM Client")).toString(),
                 QStringLiteral("kept"));
        QCOMPARE(capture.count(), 1);
    }

    // end() ends the transaction at once and tells whether the work stands: what a scope that
    // began the transaction committed, or, in a joined one, a good status (the scope that began it
    // ends it). A refused commit is reported and rolled back like a statement that failed.
    void endTellsWhetherTheWorkStands_data()
    {
        QTest::addColumn<bool>("joined");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("stands");
        QTest::addColumn<int>("clientsAfter");
        QTest::addColumn<int>("reports");
        QTest::newRow("committed") << false << "good" << true << 1 << 0;
        QTest::newRow("bad_status_rolled_back") << false << "bad" << false << 0 << 0;
        QTest::newRow("commit_refused") << false << "refused" << false << 0 << 1;
        QTest::newRow("joined_good") << true << "good" << true << 1 << 0;
        QTest::newRow("joined_bad") << true << "bad" << false << 0 << 0;
        QTest::newRow("joined_commit_refused_by_the_outer_end") << true << "refused" << true << 0 << 1;
    }
    void endTellsWhetherTheWorkStands()
    {
        QFETCH(bool, joined);
        QFETCH(QString, ending);
        QFETCH(bool, stands);
        QFETCH(int, clientsAfter);
        QFETCH(int, reports);
        // A deferred key check fails at commit time.
        QVERIFY(m_fixture.execute(m_file, {QStringLiteral("CREATE TABLE Parent (Id INTEGER PRIMARY KEY)"),
                                           QStringLiteral("CREATE TABLE Child (Id INTEGER PRIMARY KEY, ParentId INTEGER "
                                                          "REFERENCES Parent (Id) DEFERRABLE INITIALLY DEFERRED)")}));
        ReportCapture capture;
        std::unique_ptr<DatabaseTransaction> outer;
        if (joined)
            outer = std::make_unique<DatabaseTransaction>(m_db.get());
        bool stood = !stands;
        {
            DatabaseTransaction transaction(m_db.get());
            insertClient(QStringLiteral("Northfield Clinic"));
            if (ending == QLatin1String("bad"))
                m_db->setSqlStatus(false);
            if (ending == QLatin1String("refused"))
                QVERIFY(QSqlQuery(m_db->connection()).exec(QStringLiteral("INSERT INTO Child (ParentId) VALUES (42)")));
            stood = transaction.end();
            // Ended here, not at the end of the scope.
            QCOMPARE(m_db->inTransaction(), joined);
            QCOMPARE(capture.count(), joined ? 0 : reports);
        }
        QCOMPARE(stood, stands);
        outer.reset();
        QCOMPARE(clientCount(), clientsAfter);
        QCOMPARE(capture.count(Critical, 768), reports);
        QCOMPARE(capture.count(), reports);
        QVERIFY(m_db->sqlStatus());
        QVERIFY(!m_db->inTransaction());
    }

    // The work of the asset tree's merge and removal of places and of the sequence list's
    // duplication runs by the one rule of DatabaseTransaction: inside a transaction whose
    // statement failed it does not stand, and a transaction the database refused to begin
    // leaves no failure behind it for the next filing.
    void placeAndSequenceWorkFollowsTheTransactionRule_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("situation");
        for (const char* work : {"merge_locations", "remove_location", "duplicate_sequence"}) {
            QTest::addRow("%s_in_a_failed_transaction", work) << work << "joined_failed";
            QTest::addRow("%s_begin_refused", work) << work << "begin_refused";
        }
    }
    void placeAndSequenceWorkFollowsTheTransactionRule()
    {
        QFETCH(QString, work);
        QFETCH(QString, situation);
        QVERIFY(m_fixture.execute(
            m_file, {QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Harbour')"),
                     QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'Main')"),
                     QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1'), (2, 1, 'Ward 2')"),
                     QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo, LocationId) VALUES (1, 'Pump', 'P1', 1)"),
                     QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                                    "VALUES (1, 'Class I', 1, X'01', 2)")}));
        const QStringList tables = {QStringLiteral("SELECT group_concat(Id) FROM Location"),
                                    QStringLiteral("SELECT group_concat(LocationId || ':' || ifnull(DeletedLocation, '')) "
                                                   "FROM Asset"),
                                    QStringLiteral("SELECT group_concat(Name) FROM GlobalTestSequence")};
        QStringList before;
        for (const QString& statement : tables)
            before << m_fixture.value(m_file, statement).toString();
        const auto runWork = [&]() {
            QHash<int, QString> renamed;
            if (work == QLatin1String("merge_locations"))
                return m_db->mergePlaces(Database::Place::Location, 1, 2, QStringLiteral("{No Name}"), renamed)
                       == Database::EditOutcome::Stored;
            if (work == QLatin1String("remove_location"))
                return PlaceRows::recycleAndRemove(*m_db, Database::Place::Location, 1);
            return m_db->duplicateGlobalTestSequences({1});
        };

        ReportCapture capture;
        if (situation == QLatin1String("joined_failed")) {
            bool stood = true;
            {
                DatabaseTransaction outer(m_db.get());
                insertClient(QStringLiteral("first"));
                m_db->setSqlStatus(false);
                stood = runWork();
            }
            QVERIFY2(!stood, "the work was told as stored in a transaction that is rolled back");
            QCOMPARE(capture.count(), 0);
        } else {
            // Another statement's transaction is open on the connection: the database refuses to
            // begin one more, which is reported.
            QSqlQuery raw(m_db->connection());
            QVERIFY(raw.exec(QStringLiteral("BEGIN")));
            QVERIFY(!runWork());
            QVERIFY(raw.exec(QStringLiteral("ROLLBACK")));
            QCOMPARE(capture.count(Critical, 768), 1);
            QVERIFY(m_db->sqlStatus());
            QVERIFY(!m_db->inTransaction());
            // The next filing stands.
            QVERIFY(DatabaseTransaction::runAndEnd(m_db.get(), [&]() {
                insertClient(QStringLiteral("next"));
                return true;
            }));
            QCOMPARE(capture.count(), 1);
        }
        QStringList after;
        for (const QString& statement : tables)
            after << m_fixture.value(m_file, statement).toString();
        QCOMPARE(after, before);
        QCOMPARE(clientCount(), situation == QLatin1String("joined_failed") ? 1 : 2);
    }

    void prepareInsertByDatabaseKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("statement");
        QTest::newRow("sqlite") << int(SqliteDatabaseType) << "INSERT INTO Site (Id,Name,ClientId) VALUES (NULL,:Name,:ClientId)";
        QTest::newRow("mssql") << int(MsSqlDatabaseType) << "INSERT INTO Site (Name,ClientId) VALUES (:Name,:ClientId)";
    }
    void prepareInsertByDatabaseKind()
    {
        QFETCH(int, type);
        QFETCH(QString, statement);
        QVERIFY(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO Client (Id, Name) VALUES (7, 'c')")}));
        SqlQuery query(m_db->connection());
        QVERIFY(query.prepareInsert(QStringLiteral("Site"), {QStringLiteral("Name"), QStringLiteral("ClientId")}, type));
        QCOMPARE(query.lastQuery(), statement);
        // Both forms insert on SQLite and let the database give the key.
        query.bindValue(QStringLiteral(":Name"), QStringLiteral("East Wing"));
        query.bindValue(QStringLiteral(":ClientId"), 7);
        QVERIFY(query.execOrReport());
        const int id = m_fixture.value(m_file, QStringLiteral("SELECT Id FROM Site WHERE Name='East Wing'")).toInt();
        QVERIFY(id > 0);
        if (type == SqliteDatabaseType)
            QCOMPARE(query.insertId(type), id);
    }

    void execThatSucceedsReportsNothing()
    {
        ReportCapture capture;
        SqlQuery query(m_db->connection());
        QVERIFY(query.execOrReport(QStringLiteral("SELECT Id FROM Client")));
        QVERIFY(!query.isValid());
        QCOMPARE(capture.count(), 0);
    }

    void failedStatementIsFatalReport768()
    {
        ReportCapture capture;
        SqlQuery insert(m_db->connection());
        insert.prepareInsert(QStringLiteral("Site"), {QStringLiteral("ClientId"), QStringLiteral("Name")}, m_db->type());
        insert.bindValue(QStringLiteral(":ClientId"), 999); // no such client
        insert.bindValue(QStringLiteral(":Name"), QStringLiteral("orphan"));
        QVERIFY(!insert.execOrReport());
        SqlQuery direct(m_db->connection());
        QVERIFY(!direct.execOrReport(QStringLiteral("SELECT Id FROM Nowhere")));

        QCOMPARE(capture.count(Fatal, 768), 2);
        QCOMPARE(capture.reports().at(0).text,
                 QStringLiteral("Last query:\nINSERT INTO Site (Id,ClientId,Name) VALUES (NULL,:ClientId,:Name)\n\n"
                                "Error message:\n") + insert.lastError().text());
        QCOMPARE(capture.reports().at(1).text,
                 QStringLiteral("Last query:\nSELECT Id FROM Nowhere\n\nError message:\n") + direct.lastError().text());
        QVERIFY2(direct.lastError().text().contains(QStringLiteral("Nowhere")), qPrintable(direct.lastError().text()));

        // A row operation runs its statement straight through SQLite's handle; its failure is
        // reported word for word as the query's own run reports it, and nothing is stored.
        QCOMPARE(m_db->createNewSite(999, QStringLiteral("orphan")), -1);
        QVERIFY(!m_db->sqlStatus());
        QCOMPARE(capture.count(Fatal, 768), 3);
        QCOMPARE(capture.reports().at(2).text, capture.reports().at(0).text);
        QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Site")).toInt(), 0);
    }

    // Whether a failure is reported depends on the call's name, never on the static type of the
    // variable: a SqlQuery offers no exec that could silently skip the report.
    void onlyTheNamedCallReports()
    {
        static_assert(!HasPlainExec<SqlQuery>::value, "SqlQuery must not offer QSqlQuery's exec");
        static_assert(HasPlainExec<QSqlQuery>::value, "the detection works");
        ReportCapture capture;
        SqlQuery query(m_db->connection());
        QSqlQuery& plain = query;
        QVERIFY(!plain.exec(QStringLiteral("SELECT Id FROM Nowhere")));
        QCOMPARE(capture.count(), 0);
        QVERIFY(!query.execOrReport(QStringLiteral("SELECT Id FROM Nowhere")));
        QCOMPARE(capture.count(Fatal, 768), 1);
    }

    void dateTimesBindInTheStoredForm()
    {
        // A row as the earlier program stored it: seconds, no fraction.
        QVERIFY(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'Pump')"),
                                           QStringLiteral("INSERT INTO ResultSet (Id, AssetId, Date) VALUES (5, 1, "
                                                          "'2024-03-05T14:07:09')")}));
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9, 250));

        SqlQuery find(m_db->connection());
        find.prepare(QStringLiteral("SELECT Id FROM ResultSet WHERE Date=:Date"));
        find.bindDateTime(QStringLiteral(":Date"), when);
        QVERIFY(find.execOrReport());
        QVERIFY(find.next());
        QCOMPARE(find.value(0).toInt(), 5);

        SqlQuery insert(m_db->connection());
        insert.prepareInsert(QStringLiteral("ResultSet"), {QStringLiteral("AssetId"), QStringLiteral("Date"),
                                                           QStringLiteral("CalibrationDate")}, m_db->type());
        insert.bindValue(QStringLiteral(":AssetId"), 1);
        insert.bindDateTime(QStringLiteral(":Date"), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58, 999)));
        insert.bindDateTime(QStringLiteral(":CalibrationDate"), QDateTime());
        QVERIFY(insert.execOrReport());
        const QList<QVariantList> stored = m_fixture.rows(
            m_file, QStringLiteral("SELECT Date, typeof(Date), CalibrationDate IS NULL FROM ResultSet WHERE Id<>5"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().at(0).toString(), QStringLiteral("2025-12-31T23:59:58"));
        QCOMPARE(stored.first().at(1).toString(), QStringLiteral("text"));
        QCOMPARE(stored.first().at(2).toInt(), 1);
    }

    void dateTimeTextIsTheStoredForm_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::newRow("leap_day_with_milliseconds") << QDateTime(QDate(2024, 2, 29), QTime(9, 5, 7, 999));
        QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        QTest::newRow("last_second_of_a_year") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59));
        QTest::newRow("first_four_digit_year") << QDateTime(QDate(1000, 1, 1), QTime(1, 2, 3));
        QTest::newRow("last_four_digit_year") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
        QTest::newRow("three_digit_year") << QDateTime(QDate(999, 12, 31), QTime(12, 0));
        QTest::newRow("five_digit_year") << QDateTime(QDate(10000, 1, 1), QTime(12, 0));
        QTest::newRow("utc") << QDateTime(QDate(2023, 6, 30), QTime(22, 30, 15), Qt::UTC);
    }
    void dateTimeTextIsTheStoredForm()
    {
        QFETCH(QDateTime, value);
        QCOMPARE(SqlQuery::dateTimeText(value), value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    }

    // "Database or disk is full" is told as the disk the failing write went to: the database's own,
    // or that of SQLite's temporary files where they lie on another file system, whichever of the
    // two has the less room once SQLite has given the failed write's room back; both are named
    // where the connection's writes were not traced.
    void fullDiskTold_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("opening");
        const QString database = QStringLiteral("The disk that holds the database is full: the change was not stored.");
        const QString temporary = QStringLiteral("The disk that holds the database's temporary files (");
        QTest::newRow("database_full_database_disk_smaller")
            << QStringList{"database", "smaller"} << int(StoreRefusal::DiskFull) << database;
        QTest::newRow("database_full_database_disk_larger")
            << QStringList{"database", "larger"} << int(StoreRefusal::DiskFull) << database;
        QTest::newRow("temporary_full_database_disk_smaller")
            << QStringList{"temporary", "smaller"} << int(StoreRefusal::TemporaryStoreFull) << temporary;
        QTest::newRow("temporary_full_database_disk_larger")
            << QStringList{"temporary", "larger"} << int(StoreRefusal::TemporaryStoreFull) << temporary;
        QTest::newRow("untraced") << QStringList{"temporary", "smaller", "untraced"} << int(StoreRefusal::EitherDiskFull)
                                  << QStringLiteral("The disk that holds the database or the one that holds its "
                                                    "temporary files (");
    }
    void fullDiskTold()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(QString, opening);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const TestHarness::ChildResult r =
            TestHarness::runChild(QStringLiteral("fullDiskTold"), QStringList{folder.path()} + arguments, 300000);
        QVERIFY(r.finished);
        if (r.exitCode == 77)
            QSKIP(r.out.constData());
        QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out + r.err).constData());
        const QString out = QString::fromUtf8(r.out);
        // The fixture is what it says: the database's disk has the less or the more room left.
        const QRegularExpressionMatch room =
            QRegularExpression(QStringLiteral("room: (\\d+) filled, (\\d+) other")).match(out);
        QVERIFY2(room.hasMatch(), qPrintable(out));
        const bool temporaryFilled = arguments.at(0) == QLatin1String("temporary");
        const qint64 databaseRoom = room.captured(temporaryFilled ? 2 : 1).toLongLong();
        const qint64 temporaryRoom = room.captured(temporaryFilled ? 1 : 2).toLongLong();
        QVERIFY2((databaseRoom < temporaryRoom) == (arguments.at(1) == QLatin1String("smaller")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("kind: %1\n").arg(kind)), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("report: ") + opening), qPrintable(out));
    }

    // Every failed statement is sorted by the one reading of SQLite's result codes, extended codes
    // by their primary one: a refusal of every later change is noted on the connection and told
    // in one critical report that names it, the program going on; a conflict between two
    // statements of this program (SQLITE_LOCKED) is not another program holding the database.
    void refusalsSortedByOneReading_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("opening");
        const QString held = QStringLiteral("Another program holds the database, so nothing was stored.");
        const QString readOnly = QStringLiteral("The database cannot be written, so the change was not stored. Make the "
                                               "database's file and its folder writable and try again.");
        const QString failing = QStringLiteral("The database's file cannot be read or written: the database's words");
        QTest::newRow("busy") << 5 << int(StoreRefusal::Busy) << held;
        QTest::newRow("busy_recovery") << 261 << int(StoreRefusal::Busy) << held;
        QTest::newRow("protocol") << 15 << int(StoreRefusal::Busy) << held;
        QTest::newRow("locked") << 6 << int(StoreRefusal::OfTheChange) << QString();
        QTest::newRow("locked_sharedcache") << 262 << int(StoreRefusal::OfTheChange) << QString();
        QTest::newRow("constraint") << 19 << int(StoreRefusal::OfTheChange) << QString();
        QTest::newRow("readonly") << 8 << int(StoreRefusal::ReadOnly) << readOnly;
        QTest::newRow("readonly_cantlock") << 520 << int(StoreRefusal::ReadOnly) << readOnly;
        QTest::newRow("cantopen") << 14 << int(StoreRefusal::ReadOnly) << readOnly;
        QTest::newRow("permission") << 3 << int(StoreRefusal::ReadOnly) << readOnly;
        QTest::newRow("authorisation") << 23 << int(StoreRefusal::ReadOnly) << readOnly;
        QTest::newRow("ioerr") << 10 << int(StoreRefusal::Failing) << failing;
        QTest::newRow("ioerr_write") << 778 << int(StoreRefusal::Failing) << failing;
        QTest::newRow("corrupt") << 11 << int(StoreRefusal::Failing) << failing;
        QTest::newRow("not_a_database") << 26 << int(StoreRefusal::Failing) << failing;
        QTest::newRow("no_memory") << 7 << int(StoreRefusal::Failing) << failing;
    }
    void refusalsSortedByOneReading()
    {
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(QString, opening);
        const QSqlError error(QStringLiteral("Unable to fetch row"), QStringLiteral("the database's words"),
                              QSqlError::ConnectionError, QString::number(code));
        const QSqlDriver* driver = m_db->connection().driver();
        QCOMPARE(int(StoreRefusal::kindOf(error, driver)), kind);
        if (!StoreRefusal::refusesEveryChange(StoreRefusal::Kind(kind)))
            return;
        ReportCapture capture;
        StoreRefusal::clear(m_db->connection());
        SqlQuery::reportError(QStringLiteral("UPDATE Client SET Name='x'"), error, driver);
        QCOMPARE(int(StoreRefusal::last(m_db->connection())), kind);
        QCOMPARE(capture.count(), 1);
        QCOMPARE(capture.reports().at(0).level, int(Zv::Message::Critical));
        QVERIFY2(capture.reports().at(0).text.startsWith(opening), qPrintable(capture.reports().at(0).text));
    }

    // A refusal of every change met while a gathering lives on the thread is the gathering's and
    // is not reported where it was met: whoever took it tells the user. One nobody took is never
    // lost: it goes to the gathering around, or is reported, as where it was met, when the
    // outermost ends.
    void gatheredRefusalsAreToldOnce()
    {
        const QSqlDriver* driver = m_db->connection().driver();
        const QSqlError full(QStringLiteral("driver's words"), QStringLiteral("database or disk is full"),
                             QSqlError::StatementError, QStringLiteral("13"));
        ReportCapture capture;
        {
            StoreRefusal::Gathering gathering;
            SqlQuery::reportError(QStringLiteral("INSERT INTO Client (Name) VALUES ('a')"), full, driver);
            SqlQuery::reportError(QStringLiteral("INSERT INTO Client (Name) VALUES ('b')"), full, driver);
            QCOMPARE(gathering.kind(), StoreRefusal::DiskFull);
            const StoreRefusal::Gathered taken = gathering.take();
            QCOMPARE(taken.kind, StoreRefusal::DiskFull);
            QCOMPARE(taken.statement, QStringLiteral("INSERT INTO Client (Name) VALUES ('a')"));
            QCOMPARE(taken.error.databaseText(), QStringLiteral("database or disk is full"));
            QCOMPARE(gathering.kind(), StoreRefusal::None);
        }
        QCOMPARE(capture.count(), 0);
        {
            StoreRefusal::Gathering outer;
            {
                StoreRefusal::Gathering inner;
                SqlQuery::reportError(QStringLiteral("INSERT INTO Client (Name) VALUES ('c')"), full, driver);
                QCOMPARE(inner.kind(), StoreRefusal::DiskFull);
            }
            QCOMPARE(outer.kind(), StoreRefusal::DiskFull);
            QCOMPARE(capture.count(), 0);
        }
        QCOMPARE(capture.count(), 1);
        QVERIFY2(capture.reports().at(0).text.startsWith(QStringLiteral("The disk that holds the database is full")),
                 qPrintable(capture.reports().at(0).text));
        QVERIFY(capture.reports().at(0).text.contains(QStringLiteral("VALUES ('c')")));
        // None lives any more: reported where it is met.
        SqlQuery::reportError(QStringLiteral("INSERT INTO Client (Name) VALUES ('d')"), full, driver);
        QCOMPARE(capture.count(), 2);
    }

    // A kept find whose statement cannot even be prepared, because another program holds the
    // file so that its tables cannot be read, is refused with the one report of the database
    // held by another program (not the driver's complaint about values bound to no statement),
    // and the same find with its values finds its row once the other program has let go.
    void keptFindRefusedWhileHeldFindsAfter()
    {
        insertClient(QStringLiteral("Ward client"));
        QVERIFY(m_db->sqlStatus());
        // A connection that has not read the tables yet.
        SqliteTestDatabase fresh(m_file);
        ReportCapture capture;
        {
            HoldingProgram other(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            QCOMPARE(fresh.findPlace(Database::Place::Client, 0, QStringLiteral("Ward client")), -1);
            QVERIFY(!fresh.sqlStatus());
        }
        QCOMPARE(capture.count(), 1);
        QCOMPARE(capture.reports().at(0).level, int(Zv::Message::Critical));
        QVERIFY2(capture.reports().at(0).text.startsWith(QStringLiteral("Another program holds the database")),
                 qPrintable(capture.reports().at(0).text));
        QCOMPARE(StoreRefusal::last(fresh.connection()), StoreRefusal::Busy);
        fresh.resetSqlStatus();
        QCOMPARE(fresh.findPlace(Database::Place::Client, 0, QStringLiteral("Ward client")), 1);
        QCOMPARE(fresh.findPlace(Database::Place::Client, 0, QStringLiteral("Nobody")), -1);
        QCOMPARE(capture.count(), 1);
    }

    // A full disk makes SQLite roll the whole transaction back itself: the failing statement is
    // reported once, naming the full disk, the transaction's end runs no ROLLBACK (which would
    // only fail with a second report), the refusal is kept as one of every later change, and the
    // connection stores again once there is room.
    void transactionSqliteRolledBackEndsQuietly()
    {
        ReportCapture capture;
        const int pages = limitPages(2);
        QVERIFY(pages > 0);
        QSqlQuery pragma(m_db->connection());
        int inserted = 0;
        {
            DatabaseTransaction transaction(m_db.get());
            QVERIFY(transaction.began());
            while (m_db->sqlStatus() && inserted < 10000) {
                insertClient(QString(500, QLatin1Char('a' + inserted % 26)));
                ++inserted;
            }
            QVERIFY2(!m_db->sqlStatus(), "the file never filled up");
            QVERIFY(!transaction.end());
        }
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(StoreRefusal::last(m_db->connection()), StoreRefusal::DiskFull);
        QCOMPARE(capture.count(), 1);
        QVERIFY2(capture.reports().at(0).text.startsWith(QStringLiteral("The disk that holds the database is full")),
                 qPrintable(capture.reports().at(0).text));
        QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Client")).toInt(), 0);
        QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 1000)));
        QVERIFY(DatabaseTransaction::runAndEnd(m_db.get(), [this] {
            insertClient(QStringLiteral("after"));
            return m_db->sqlStatus();
        }));
        QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Client")).toInt(), 1);
        QCOMPARE(capture.count(), 1);
    }

    // Work that goes on past a statement the full disk refused (its caller ignores the result)
    // does not stand: the scope commits nothing, says so, and the refusal is the one report, with
    // no second one of a commit refused because SQLite had already ended the transaction.
    void workPastARefusedStatementDoesNotStand()
    {
        ReportCapture capture;
        QVERIFY(limitPages(2) > 0);
        int refused = 0;
        const bool stood = DatabaseTransaction::runAndEnd(m_db.get(), [this, &refused] {
            SqlQuery insert(m_db->connection());
            insert.prepareInsert(QStringLiteral("Client"), {QStringLiteral("Name")}, m_db->type());
            for (int i = 0; i < 10000 && refused == 0; ++i) {
                insert.bindValue(QStringLiteral(":Name"), QString(500, QLatin1Char('a' + i % 26)));
                refused += insert.execOrReport() ? 0 : 1;
            }
            return true;
        });
        QCOMPARE(refused, 1);
        QVERIFY(!stood);
        QVERIFY(!m_db->inTransaction());
        QVERIFY(m_db->sqlStatus());
        QCOMPARE(clientCount(), 0);
        QCOMPARE(capture.count(), 1);
        QVERIFY2(capture.reports().at(0).text.startsWith(QStringLiteral("The disk that holds the database is full")),
                 qPrintable(capture.reports().at(0).text));
    }

    // BEGIN, COMMIT and ROLLBACK run through statements the database keeps; a refusal is told as
    // the connection's own transaction calls tell it. A rollback where SQLite holds no transaction
    // (it rolled one back itself, as on a full disk) runs no ROLLBACK and reports nothing: there
    // is nothing left to roll back.
    void refusedTransactionIsReportedAsTheConnectionTellsIt()
    {
        ReportCapture capture;
        QSqlQuery outside(m_db->connection());
        QVERIFY(outside.exec(QStringLiteral("BEGIN")));
        QVERIFY(!m_db->connection().transaction());
        const QString refusal = m_db->connection().lastError().text();
        QVERIFY(!m_db->transaction());
        QVERIFY(!m_db->inTransaction());
        QVERIFY(outside.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(!m_db->commit());
        QVERIFY(!m_db->connection().commit());
        const QString commitRefusal = m_db->connection().lastError().text();
        QVERIFY(m_db->rollback());
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(capture.count(Critical, 768), 2);
        QCOMPARE(capture.reports().at(0).text, QStringLiteral("Failed to start database transaction: ") + refusal);
        QCOMPARE(capture.reports().at(1).text, QStringLiteral("Failed to commit database transaction: ") + commitRefusal);

        // Kept statements begin and end transactions as before.
        for (const bool keep : {true, false}) {
            QVERIFY(m_db->transaction());
            insertClient(keep ? QStringLiteral("kept") : QStringLiteral("dropped"));
            QVERIFY(keep ? m_db->commit() : m_db->rollback());
        }
        QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT group_concat(Name) FROM Client")).toString(),
                 QStringLiteral("kept"));
        QCOMPARE(capture.count(), 2);
    }

    void assetTreeIsPopulatedAndToldOfNewAssets()
    {
        RecordingTree tree;
        m_db->setAssetTreeModel(&tree);
        QCOMPARE(tree.populated, 1);

        m_db->notifyAssetAdded(3);
        QCOMPARE(tree.added, QList<int>() << 3);

        // From a worker thread the call reaches the tree on its own thread.
        Database* db = m_db.get();
        std::unique_ptr<QThread> worker(QThread::create([db]() { db->notifyAssetAdded(4); }));
        worker->start();
        QVERIFY(worker->wait(5000));
        QCOMPARE(tree.added.size(), 1);
        QTRY_COMPARE(tree.added.size(), 2);
        QCOMPARE(tree.added.last(), 4);
        QCOMPARE(tree.threads.last(), QThread::currentThread());
    }

    void notificationForADeletedTreeIsDropped()
    {
        auto* tree = new RecordingTree;
        m_db->setAssetTreeModel(tree);
        Database* db = m_db.get();
        std::unique_ptr<QThread> worker(QThread::create([db]() { db->notifyAssetAdded(8); }));
        worker->start();
        QVERIFY(worker->wait(5000));
        delete tree;
        QCoreApplication::processEvents();
        m_db->notifyAssetAdded(9); // the kept pointer is cleared with the tree
    }

    void askToUpdateSchema_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
        QTest::newRow("closed_without_button") << -1 << false;
    }
    void askToUpdateSchema()
    {
        QFETCH(int, answer);
        QFETCH(bool, agreed);
        ModalAnswerer answerer;
        QString objectName;
        answerer.answerWith([&](QWidget* widget) {
            objectName = widget->objectName();
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (answer < 0)
                QTest::keyClick(widget, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(answer))->click();
        });
        QCOMPARE(m_db->askToUpdateSchema(2, 1, 0), agreed);
        QCOMPARE(objectName, QStringLiteral("updateDBMsgBox"));
        QCOMPARE(answerer.seenTitles(), QStringList() << QStringLiteral("Orvalis Warning"));
        QCOMPARE(answerer.seenTexts().value(0),
                 QStringLiteral("Your Orvalis database is at version 2.1.0. To open the database it will need to be "
                                "updated. Would you like to update it now?"));
    }

    void versionTooNewMessage()
    {
        ModalAnswerer answerer;
        QString objectName;
        answerer.answerWith([&](QWidget* widget) {
            objectName = widget->objectName();
            qobject_cast<QMessageBox*>(widget)->button(QMessageBox::Ok)->click();
        });
        QVERIFY(!m_db->showVersionTooNewMessage(2, 6, 3));
        QCOMPARE(objectName, QStringLiteral("updateDB2MsgBox"));
        QCOMPARE(answerer.seenTexts().value(0),
                 QStringLiteral("Your Orvalis database is at version 2.6.3. This version of Orvalis is not compatible "
                                "with your database. Please update Orvalis to latest version!"));
    }

    void checkSchema_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("passes");
        QTest::newRow("current_schema") << "current" << QStringList() << true;
        QTest::newRow("version_2_0_without_2_1_columns") << "2.0.0" << QStringList() << true;
        QTest::newRow("result_set_without_client_name")
            << "current" << QStringList{QStringLiteral("ALTER TABLE ResultSet DROP COLUMN ClientName")} << false;
        QTest::newRow("asset_without_deleted_location")
            << "current" << QStringList{QStringLiteral("ALTER TABLE Asset DROP COLUMN DeletedLocation")} << false;
        QTest::newRow("site_table_missing") << "current" << QStringList{QStringLiteral("DROP TABLE Site")} << false;
        QTest::newRow("unchecked_column_missing")
            << "current" << QStringList{QStringLiteral("ALTER TABLE Result DROP COLUMN Data")} << true;
        QTest::newRow("empty_file") << "empty" << QStringList() << false;
    }
    void checkSchema()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, changes);
        QFETCH(bool, passes);
        QString file = m_fixture.path(QStringLiteral("check.db"));
        QFile::remove(file);
        if (base == QLatin1String("current"))
            file = m_fixture.createCurrent(QStringLiteral("check.db"));
        else if (base == QLatin1String("2.0.0"))
            file = m_fixture.createVersion200(QStringLiteral("check.db"));
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        if (!changes.isEmpty())
            QVERIFY2(m_fixture.execute(file, changes), qPrintable(m_fixture.lastError()));
        ReportCapture capture;
        SqliteTestDatabase db(file);
        QCOMPARE(db.checkSchema(), passes);
        QCOMPARE(capture.count(), 0);
    }

    void versionReadsTheNewestRow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("version");
        QTest::newRow("newest_of_three") << QStringList{QStringLiteral("2,0,0"), QStringLiteral("2,6,2"), QStringLiteral("2,1,0")}
                                         << true << "2.6.2";
        QTest::newRow("minor_outweighs_patch") << QStringList{QStringLiteral("2,5,9"), QStringLiteral("2,6,0")} << true << "2.6.0";
        QTest::newRow("empty_table_leaves_outputs") << QStringList() << true << "-1.-1.-1";
        QTest::newRow("no_table") << QStringList{QStringLiteral("drop")} << false << "-1.-1.-1";
    }
    void versionReadsTheNewestRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, readable);
        QFETCH(QString, version);
        QStringList statements{QStringLiteral("DELETE FROM MetaInfo")};
        for (const QString& row : rows) {
            statements << (row == QLatin1String("drop")
                               ? QStringLiteral("DROP TABLE MetaInfo")
                               : QStringLiteral("INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (%1)").arg(row));
        }
        QVERIFY2(m_fixture.execute(m_file, statements), qPrintable(m_fixture.lastError()));
        int major = -1, minor = -1, patch = -1;
        QCOMPARE(m_db->version(major, minor, patch), readable);
        QCOMPARE(QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch), version);
    }

    void tooNewVersions_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("tooNew");
        QTest::newRow("2.6.5_own_version") << 2 << 6 << 5 << false;
        QTest::newRow("2.6.4") << 2 << 6 << 4 << false;
        QTest::newRow("2.6.3") << 2 << 6 << 3 << false;
        QTest::newRow("2.6.6") << 2 << 6 << 6 << true;
        QTest::newRow("3.0.0") << 3 << 0 << 0 << true;
    }
    void tooNewVersions()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(bool, tooNew);
        QCOMPARE(DatabaseSchema::isTooNew(major, minor, patch), tooNew);
    }

    void schemaStateByTableCount_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("state");
        QTest::newRow("none") << QStringList() << 0 << int(SchemaNone);
        QTest::newRow("five_of_eleven") << QStringList(DatabaseSchema::programTables().mid(0, 5)) << 5 << int(SchemaPartial);
        QTest::newRow("all_eleven") << DatabaseSchema::programTables() << 11 << int(SchemaComplete);
        QTest::newRow("other_tables_only") << QStringList{QStringLiteral("MetaInfo"), QStringLiteral("RefGraphs")}
                                           << 0 << int(SchemaNone);
    }
    void schemaStateByTableCount()
    {
        QFETCH(QStringList, tables);
        QFETCH(int, count);
        QFETCH(int, state);
        const QString file = m_fixture.path(QStringLiteral("state.db"));
        QFile::remove(file);
        QStringList statements;
        for (const QString& table : tables)
            statements << QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY)").arg(table);
        QVERIFY(m_fixture.execute(file, statements));
        SqliteTestDatabase db(file);
        QCOMPARE(db.tableCount(), count);
        QCOMPARE(db.schemaState(), state);
    }

    void scriptsAreFoundBesideTheProgram()
    {
        QCOMPARE(DatabaseSchema::scriptsFolder(), QDir(QCoreApplication::applicationDirPath() + "/Schemas").absolutePath());
        QVERIFY(QFile::exists(DatabaseSchema::scriptPath(DatabaseSchema::sqliteSchemaScript())));
    }

    void upToDateByShippedScripts_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<bool>("upToDate");
        QTest::newRow("2.0.0") << 2 << 0 << 0 << false;
        QTest::newRow("2.1.0") << 2 << 1 << 0 << false;
        QTest::newRow("2.6.1") << 2 << 6 << 1 << false;
        QTest::newRow("2.6.2") << 2 << 6 << 2 << false;
        QTest::newRow("2.6.3") << 2 << 6 << 3 << false;
        QTest::newRow("2.6.4") << 2 << 6 << 4 << false;
        QTest::newRow("2.6.5") << 2 << 6 << 5 << true;
        QTest::newRow("2.7.0_beyond_every_script") << 2 << 7 << 0 << true;
    }
    void upToDateByShippedScripts()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(bool, upToDate);
        QCOMPARE(m_db->isSchemaUpToDate(major, minor, patch, DatabaseSchema::sqliteUpdatePattern()), upToDate);
        QCOMPARE(m_db->isSchemaUpToDate(major, minor, patch, DatabaseSchema::msSqlUpdatePattern()), upToDate);
    }

    void upToDateByScriptNames_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("upToDate");
        QTest::newRow("letters_count_as_0.0.0") << QStringList{QStringLiteral("update.xx.yy.zz.sqlite.sql")} << true;
        QTest::newRow("newer_script") << QStringList{QStringLiteral("update.01.00.01.sqlite.sql")} << false;
        QTest::newRow("other_back_end_only") << QStringList{QStringLiteral("update.09.00.00.mssql.sql")} << true;
        QTest::newRow("name_not_matching") << QStringList{QStringLiteral("update.9.0.0.sqlite.sql"),
                                                          QStringLiteral("update.09.00.00.sqlite.sql.bak")} << true;
        QTest::newRow("symbolic_link_ignored") << QStringList{QStringLiteral("link:update.09.00.00.sqlite.sql")} << true;
        QTest::newRow("folder_ignored") << QStringList{QStringLiteral("dir:update.09.00.00.sqlite.sql")} << true;
        QTest::newRow("no_scripts") << QStringList() << true;
    }
    void upToDateByScriptNames()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, upToDate);
        QTemporaryDir folder;
        QFile::copy(SchemaFixture::schemasFolder() + QStringLiteral("/schema.sqlite.sql"), folder.filePath(QStringLiteral("target")));
        for (const QString& entry : files) {
            const QString name = entry.section(QLatin1Char(':'), -1);
            if (entry.startsWith(QLatin1String("link:")))
                QVERIFY(QFile::link(folder.filePath(QStringLiteral("target")), folder.filePath(name)));
            else if (entry.startsWith(QLatin1String("dir:")))
                QVERIFY(QDir(folder.path()).mkdir(name));
            else
                QVERIFY(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
        }
        DatabaseSchema::setScriptsFolder(folder.path());
        ReportCapture capture;
        QCOMPARE(m_db->isSchemaUpToDate(1, 0, 0, DatabaseSchema::sqliteUpdatePattern()), upToDate);
        QCOMPARE(capture.count(), 0);
    }

    void missingScriptsFolderIsReported()
    {
        DatabaseSchema::setScriptsFolder(m_fixture.path(QStringLiteral("no-such-folder")));
        ReportCapture capture;
        QVERIFY(!m_db->isSchemaUpToDate(2, 6, 3, DatabaseSchema::sqliteUpdatePattern()));
        QCOMPARE(capture.count(Critical, 513), 1);
        QVERIFY(DatabaseSchema::scriptPath(DatabaseSchema::sqliteSchemaScript()).isEmpty());
    }
};

ORVALIS_TEST_MAIN(TestDatabaseCore)
#include "tst_databasecore.moc"
