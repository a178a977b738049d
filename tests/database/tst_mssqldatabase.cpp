/*
 * Exercises the SQL Server side of the database layer, from connection strings and connecting
 * through schema creation, updates, inserts and export to the attaching of version-1 .mdf files.
 * Three tests run the real ODBC driver and expect it to fail; most others put a FakeSqlServer in
 * its place, load it with answers keyed by regular expressions, and then compare the statements it
 * recorded. The answers are loaded before connect() or attachMdfFile(), because those calls
 * already query the server. Message boxes are modal, so ModalAnswerer gets its answers queued
 * beforehand too, while ReportCapture collects reported errors. State shared between tests is
 * reset in cleanup().
 */
#include "FakeSqlServer.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/DatabaseSchema.h"
#include "database/ExportDatabase.h"
#include "database/MdfFileAttacher.h"
#include "database/MsSqlDatabase.h"
#include "database/OdbcConnectionString.h"
#include "database/SqlQuery.h"
#include "database/SqliteDatabase.h"
#include "support/Settings.h"

#include <QSet>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

// Report levels as the numbers that ReportCapture records: a failed connect() is expected at 3, a
// failed attach of an .mdf file at 5.
const int Warning = 3;
const int Fatal = 5;

using Answer = FakeSqlServer::Answer;

QStringList programTables()
{
    return DatabaseSchema::programTables();
}

// Answers the catalogue statements as a database that holds the tables, and MetaInfo's version
// when one is given.
void serveDatabase(FakeSqlServer& server, const QStringList& tables, const QList<int>& version = {})
{
    // The name must consist of word characters, so a lookup with a quote in it, such as 'It''s',
    // is not answered here and needs an answer registered by the test itself.
    server.on(QStringLiteral("SELECT count\\(\\*\\) FROM sysobjects WHERE xtype = 'U' AND name='(\\w+)'"),
              [tables](const QRegularExpressionMatch& m) {
                  return Answer{true, {}, {"count"}, {{tables.contains(m.captured(1)) ? 1 : 0}}};
              });
    server.on(QStringLiteral("SELECT count\\(\\*\\) FROM sysobjects WHERE xtype = 'U' AND name IN \\((.*)\\)"),
              [tables](const QRegularExpressionMatch& m) {
                  int count = 0;
                  // The list arrives as 'Asset', 'Client' and so on, hence the split at comma and
                  // blank; mid(1, size - 2) then takes off the quotes, so the 7 characters of
                  // 'Asset' leave the 5 of the name. With another separator in the program's
                  // statement the names would not be found and the count would come out too low.
                  for (const QString& name : m.captured(1).split(QStringLiteral(", ")))
                      count += tables.contains(name.mid(1, name.size() - 2)) ? 1 : 0;
                  return Answer{true, {}, {"count"}, {{count}}};
              });
    // An empty version leaves both MetaInfo queries without an answer, as for a database that has
    // never recorded one. The tests about versions add MetaInfo to the tables themselves, since
    // programTables() does not include it.
    if (!version.isEmpty()) {
        // The same single row answers the sorted query and the TOP 1 query, so the program sees
        // one version whichever it sends.
        const QList<QVariantList> row = {{version.value(0), version.value(1), version.value(2)}};
        server.answer(QStringLiteral("SELECT VersionMajor,VersionMinor,VersionPatch FROM MetaInfo ORDER BY .*"), row);
        server.answer(QStringLiteral("SELECT TOP 1 VersionMajor,VersionMinor,VersionPatch FROM MetaInfo .*"), row);
    }
}

// The default names come back in the checks as the connection name srv.clinic and the display name
// srv\clinic, so changing them here breaks those tests.
MsSqlConnectionDetails details(const QString& host = QStringLiteral("srv"),
                               const QString& database = QStringLiteral("clinic"), bool createTables = false)
{
    MsSqlConnectionDetails result;
    result.host = host;
    result.databaseName = database;
    result.createTables = createTables;
    return result;
}

// Index of the first statement matching the pattern, -1 when none does.
int indexOf(const QStringList& statements, const QString& pattern)
{
    // The whole statement has to match, so a pattern that allows other text before or after says
    // so with its own .* and a bare COMMIT does not match a longer statement that merely contains
    // the word.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    for (int i = 0; i < statements.size(); ++i) {
        if (expression.match(statements.at(i)).hasMatch())
            return i;
    }
    return -1;
}

// Without (?s) a dot stops at a line break, and the match is anchored at both ends, so this finds
// the schema only when it is sent as one statement without line breaks.
const char* const FullSchemaStatement = ".*CREATE TABLE Client \\( Id INT IDENTITY\\(1,1\\) NOT NULL PRIMARY KEY, .*";
// The insert that records a version in MetaInfo serves as the sign that the script of that version
// ran. The parentheses are escaped because these texts are used as regular expressions.
const char* const Update210Statement =
    "INSERT INTO MetaInfo \\(VersionMajor, VersionMinor, VersionPatch\\) VALUES \\(2, 1, 0\\);";
const char* const Update262Statement =
    "INSERT INTO MetaInfo \\(VersionMajor, VersionMinor, VersionPatch\\) VALUES \\(2, 6, 2\\);";
// The first statement of its script, after the script's comment lines.
const char* const Update263Statement =
    "(?s).*INSERT INTO MetaInfo \\(VersionMajor, VersionMinor, VersionPatch\\) VALUES \\(2, 6, 3\\);";
// The first index of the finds and the version of the script that adds them.
const char* const FindIndexStatement = "(?s).*CREATE INDEX IX_Client_Name ON Client \\(Name\\);";
const char* const Update264Statement =
    "INSERT INTO MetaInfo \\(VersionMajor, VersionMinor, VersionPatch\\) VALUES \\(2, 6, 4\\);";
// The first index of the alerts and the version of the script that adds them.
const char* const AlertIndexStatement =
    "(?s).*IF NOT EXISTS \\(SELECT \\* FROM sys.indexes WHERE name = 'IX_Result_Alert'\\)\\s+CREATE INDEX IX_Result_Alert "
    "ON Result \\(ResultSetId, TestId\\) WHERE Status = 5;";
const char* const Update265Statement =
    "INSERT INTO MetaInfo \\(VersionMajor, VersionMinor, VersionPatch\\) VALUES \\(2, 6, 5\\);";
// The first and the last read of the stored key texts brought to their key form.
const char* const FirstKeyTextsStatement = "SELECT Id, Name FROM Client ORDER BY Id";
const char* const LastKeyTextsStatement = "SELECT Id, Name FROM GlobalTestSequence ORDER BY Id";
// Expected only in the update row whose database has no MetaInfo, between the last script's
// version insert and the first read of the key texts.
const char* const MigrationStatement = "SELECT COUNT\\(Id\\) FROM ResultSet";

} // namespace

// Both types are used as columns of test data, and QTest::addColumn and QFETCH need them known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(QList<QVariantList>)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestMsSqlDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also when a check has
    // failed and returned early. The rows of connectionString() with an empty driver depend on it:
    // a driver setting left over from another row would replace the {SQL Server} they expect.
    void cleanup()
    {
        setCurrentDatabase(nullptr);
        Zv::Settings().remove(QStringLiteral("db/odbcDriver"));
        MdfFileAttacher::setFactory(nullptr);
    }

    // --- connection strings --------------------------------------------------------------------

    void connectionString_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain_names") << "" << "srv" << "clinic" << "" << ""
                                     << "Driver={SQL Server};Server=srv;Database=clinic";
        QTest::newRow("server_instance") << "" << "srv\\SQLEXPRESS" << "clinic" << "" << ""
                                         << "Driver={SQL Server};Server=srv\\SQLEXPRESS;Database=clinic";
        // An empty database name drops the whole Database part instead of leaving it blank, and an
        // empty user does the same for UID and PWD in the rows without a login.
        QTest::newRow("no_database") << "" << ".\\SQLEXPRESS" << "" << "" << ""
                                     << "Driver={SQL Server};Server=.\\SQLEXPRESS";
        // A name goes in bare until it holds something the driver would read as syntax. A
        // semicolon, a brace or a leading blank puts it in braces, so the text after the semicolon
        // stays part of the database name and does not become a keyword of its own.
        QTest::newRow("semicolon_in_database")
            << "" << "srv" << "a;Trusted_Connection=yes" << "" << ""
            << "Driver={SQL Server};Server=srv;Database={a;Trusted_Connection=yes}";
        QTest::newRow("semicolon_in_server") << "" << "srv;Database=master" << "clinic" << "" << ""
                                             << "Driver={SQL Server};Server={srv;Database=master};Database=clinic";
        // Inside braces a single closing brace would end the value, so each one is doubled: x}y
        // becomes {x}}y}.
        QTest::newRow("closing_brace_doubled") << "" << "srv" << "x}y" << "" << ""
                                               << "Driver={SQL Server};Server=srv;Database={x}}y}";
        // A name that already has braces is not taken as quoted. {srv} gets an outer pair and its
        // own closing brace doubled, which gives {{srv}}} with two opening and three closing
        // braces.
        QTest::newRow("braced_name") << "" << "{srv}" << "clinic" << "" << ""
                                     << "Driver={SQL Server};Server={{srv}}};Database=clinic";
        // Closing brace and semicolon together are the hardest case: if the brace were not
        // doubled, the value would end at once and PWD=x would be read as a keyword.
        QTest::newRow("brace_and_semicolon") << "" << "srv" << "};PWD=x" << "" << ""
                                             << "Driver={SQL Server};Server=srv;Database={}};PWD=x}";
        QTest::newRow("leading_blank") << "" << " srv" << "clinic" << "" << ""
                                       << "Driver={SQL Server};Server={ srv};Database=clinic";
        // User and password follow the same rule as the names: sa stays bare, while p;w}d needs
        // braces and a doubled closing brace.
        QTest::newRow("login_quoted_like_names") << "" << "srv" << "clinic" << "sa" << "p;w}d"
                                                 << "Driver={SQL Server};Server=srv;Database=clinic;UID=sa;PWD={p;w}}d}";
        // The driver stands in braces in every row, plain or not, and the setting db/odbcDriver
        // replaces only the name between them.
        QTest::newRow("driver_from_setting") << "ODBC Driver 18 for SQL Server" << "srv" << "clinic" << "" << ""
                                             << "Driver={ODBC Driver 18 for SQL Server};Server=srv;Database=clinic";
        QTest::newRow("driver_with_brace") << "Odd}Driver" << "srv" << "clinic" << "" << ""
                                           << "Driver={Odd}}Driver};Server=srv;Database=clinic";
    }
    void connectionString()
    {
        QFETCH(QString, driver);
        QFETCH(QString, host);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        if (!driver.isEmpty())
            Zv::Settings().setValue(QStringLiteral("db/odbcDriver"), driver);
        QCOMPARE(OdbcConnectionString::build(host, database, user, password), expected);

        // The driver gets the same string, and no login of its own to append unquoted.
        if (database.isEmpty())
            return;
        FakeSqlServer server;
        // Version 2.6.5 is the one that connect() accepts without a box or an update, so tests
        // that are about something else serve it too.
        serveDatabase(server, programTables(), {2, 6, 5});
        MsSqlDatabase db;
        MsSqlConnectionDetails given = details(host, database);
        given.userName = user;
        given.password = password;
        QCOMPARE(db.connect(given), 0);
        QCOMPARE(server.openedConnections(), QStringList{expected});
        // User name and password travel inside the connection string only; the separate login
        // fields of the opened connection stay empty, even in the row that has a login.
        QCOMPARE(server.logins(), (QStringList{QString(), QString()}));
        QCOMPARE(db.connection().hostName(), host);
        // The details keep the password as it was given, p;w}d and not {p;w}}d}, so quoting it
        // again for a later connection starts from the raw text.
        QCOMPARE(db.connectionDetails().password, password);
    }

    // --- the real ODBC driver, without a server ------------------------------------------------

    void openFailureIsAWarning()
    {
        ReportCapture capture;
        MsSqlDatabase db;
        // No FakeSqlServer exists in this test, so the call goes to Qt's own QODBC driver and
        // fails there.
        QCOMPARE(db.connect(details()), 1);
        QCOMPARE(db.connection().driverName(), QStringLiteral("QODBC"));
        const QString error = db.connection().lastError().text();
        QVERIFY(!error.isEmpty());
        QCOMPARE(capture.count(), 1);
        QCOMPARE(capture.reports().first().level, Warning);
        QCOMPARE(capture.reports().first().code, 769);
        // The report carries the driver's error text unchanged, with nothing put before or after
        // it, unlike the fatal reports of attachMdfFile().
        QCOMPARE(capture.reports().first().text, error);
        // After a failed connect() the object must not pass for a connected one, so its name and
        // its stored details stay empty. The QSqlDatabase remains readable all the same, which is
        // how the error text was fetched above.
        QCOMPARE(db.name(), QString());
        QCOMPARE(db.connectionDetails().host, QString());
    }

    void listingFailureShowsTheError()
    {
        ModalAnswerer answerer;
        // The answer is queued before the call because listDatabases() does not return until its
        // box has been closed.
        answerer.answer(QMessageBox::Ok);
        QCOMPARE(MsSqlDatabase::listDatabases(QStringLiteral("srv")), QStringList());
        QCOMPARE(answerer.answered(), 1);
        QVERIFY2(answerer.seenTexts().value(0).startsWith(QStringLiteral("Cannot connect to server. Error:\n\n")),
                 qPrintable(answerer.seenTexts().value(0)));
        // The fixed opening of the text is 34 characters long, so more than 40 means that a driver
        // error really follows it and the box does not end after the heading.
        QVERIFY(answerer.seenTexts().value(0).size() > 40);
        // Listing uses a connection of its own, named after the host. It has to be removed on the
        // failure path as well, or it would stay registered with Qt.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("srv.__master__")));
    }

    void attachWithoutLocalServerIsFatal()
    {
        ReportCapture capture;
        MsSqlDatabase db;
        QCOMPARE(db.attachMdfFile(QStringLiteral("/data/v1.mdf")), 1);
        const QString error = db.connection().lastError().text();
        QVERIFY(!error.isEmpty());
        QCOMPARE(capture.count(), 1);
        QCOMPARE(capture.reports().first().level, Fatal);
        QCOMPARE(capture.reports().first().code, 4);
        // The error text is expected twice in a row, once as part of the message and once appended
        // to it, with no separator between the two.
        QCOMPARE(capture.reports().first().text, QStringLiteral("Cannot open master database\n\n") + error + error);
        // When attaching, the connection is named after the file path, not after host and database
        // as connect() does.
        QCOMPARE(db.connection().connectionName(), QStringLiteral("/data/v1.mdf"));
    }

    // --- connecting ----------------------------------------------------------------------------

    void sameDatabaseTwiceGetsAnotherConnectionName()
    {
        FakeSqlServer server;
        serveDatabase(server, programTables(), {2, 6, 5});
        MsSqlDatabase first, second, third;
        QCOMPARE(first.connect(details()), 0);
        QCOMPARE(second.connect(details()), 0);
        QCOMPARE(third.connect(details()), 0);
        // Qt replaces an existing connection when the same name is added again, which would cut
        // off the first object. Each further object therefore appends underscores until the name
        // is free: srv.clinic, srv.clinic_, srv.clinic__.
        QCOMPARE(first.connection().connectionName(), QStringLiteral("srv.clinic"));
        QCOMPARE(second.connection().connectionName(), QStringLiteral("srv.clinic_"));
        QCOMPARE(third.connection().connectionName(), QStringLiteral("srv.clinic__"));
        QCOMPARE(first.name(), QStringLiteral("srv\\clinic"));
        QCOMPARE(first.type(), 1);
    }

    // Lists of ids reach the server bound a chunk at a time, never as one literal list of
    // thousands (which SQL Server refuses, and whose values it limits to 2,100 a statement).
    void idListsReachTheServerInChunks()
    {
        FakeSqlServer server;
        serveDatabase(server, programTables(), {2, 6, 5});
        MsSqlDatabase db;
        QCOMPARE(db.connect(details()), 0);
        QList<int> ids;
        // 1200 ids in chunks of at most 500 make 500 + 500 + 200, hence the three statements
        // expected of each call. The last chunk is deliberately not full, so a lost remainder
        // would show.
        for (int id = 1; id <= 1200; ++id)
            ids << id;
        // Drops what connect() sent, so that only the four calls below are counted.
        server.clearStatements();
        db.deleteAssets(ids);
        db.clientCountOfAssets(ids);
        bool found = false;
        db.resultSetsHaveTesterType(ids, 512, found);
        db.fillSequenceTests(ids);
        const struct
        {
            const char* pattern;
            int statements;
        } expected[] = {{"DELETE FROM Asset WHERE Id IN \\((.*)\\)", 3},
                        {"SELECT DISTINCT Client.Id FROM .* WHERE Asset.Id IN \\((.*)\\)", 3},
                        {"SELECT 1 FROM ResultSet WHERE TesterType = 512 AND AssetId IN \\((.*)\\)", 3},
                        {"INSERT INTO #tmpSequenceTests .* WHERE ResultSet.AssetId IN \\((.*)\\)", 3}};
        // The recorded statements have the bound values filled in, which is why the ids can be
        // read back from the text between the parentheses.
        for (const auto& each : expected) {
            const QRegularExpression pattern(QRegularExpression::anchoredPattern(QLatin1String(each.pattern)));
            // The ids are gathered across all statements of one pattern. A set of 1200 distinct
            // values shows that none was lost at the edge between two chunks.
            QSet<QString> named;
            int statements = 0;
            for (const QString& statement : server.statements()) {
                const QRegularExpressionMatch match = pattern.match(statement);
                if (!match.hasMatch())
                    continue;
                ++statements;
                const QStringList values = match.captured(1).split(QLatin1Char(','));
                // Checked for every single statement, since three statements alone would also come
                // out of uneven chunks such as 900 + 200 + 100.
                QVERIFY2(values.size() <= 500, qPrintable(statement.left(200)));
                for (const QString& value : values)
                    named.insert(value.trimmed());
            }
            QVERIFY2(statements == each.statements, each.pattern);
            QCOMPARE(named.size(), ids.size());
        }
    }

    void versionDecidesWhatHappens_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QList<int>>("version");
        QTest::addColumn<int>("result");
        // Part of the text expected in the message box; empty means that no box may appear. The
        // too_new_patch row gives the full text, the other rows just the part that differs.
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("schemaRuns");
        QTest::newRow("current_version") << programTables() << QList<int>{2, 6, 5} << 0 << "" << false;
        QTest::newRow("too_new_patch")
            << programTables() << QList<int>{2, 6, 6} << 1
            << "Your Orvalis database is at version 2.6.6. This version of Orvalis is not compatible with your database. "
               "Please update Orvalis to latest version!"
            << false;
        QTest::newRow("too_new_minor") << programTables() << QList<int>{2, 7, 0} << 1 << "version 2.7.0" << false;
        QTest::newRow("too_new_major") << programTables() << QList<int>{3, 0, 0} << 1 << "version 3.0.0" << false;
        // A database with none of the program's tables counts as new: the schema is created
        // without a question and connect() succeeds.
        QTest::newRow("no_program_tables") << QStringList() << QList<int>{} << 0 << "" << true;
        // With five of the tables present the database is neither new nor complete, so connect()
        // refuses it and leaves it untouched instead of adding the missing ones.
        QTest::newRow("some_program_tables") << QStringList(programTables().mid(0, 5)) << QList<int>{} << 1
                                             << "Orvalis tables are corrupted or are only partially installed." << false;
    }
    void versionDecidesWhatHappens()
    {
        QFETCH(QStringList, tables);
        QFETCH(QList<int>, version);
        QFETCH(int, result);
        QFETCH(QString, box);
        QFETCH(bool, schemaRuns);
        FakeSqlServer server;
        // A database with a recorded version also has to own the MetaInfo table, so the table is
        // served whenever a version is.
        QStringList present = tables;
        if (!version.isEmpty())
            present << QStringLiteral("MetaInfo");
        serveDatabase(server, present, version);
        ModalAnswerer answerer;
        if (!box.isEmpty())
            answerer.answer(QMessageBox::Ok);
        MsSqlDatabase db;
        QCOMPARE(db.connect(details()), result);
        // Both counts matter: the first shows that an expected box did appear, the second that no
        // other box came up without an answer waiting for it.
        QCOMPARE(answerer.answered(), box.isEmpty() ? 0 : 1);
        QCOMPARE(answerer.unanswered(), 0);
        if (!box.isEmpty())
            QVERIFY2(answerer.seenTexts().value(0).contains(box), qPrintable(answerer.seenTexts().value(0)));
        // The box of a database with only some of the tables says so in its title too.
        if (box.contains(QLatin1String("partially installed")))
            QCOMPARE(answerer.seenTitles().value(0), QStringLiteral("Incomplete database"));
        const QStringList statements = server.statements();
        QCOMPARE(indexOf(statements, QLatin1String(FullSchemaStatement)) >= 0, schemaRuns);
        if (schemaRuns) // in one transaction
            QVERIFY(indexOf(statements, "BEGIN TRANSACTION") < indexOf(statements, FullSchemaStatement));
        // The commit must appear exactly in the row that creates the schema; a current, too new or
        // incomplete database must not be written to.
        QCOMPARE(indexOf(statements, "COMMIT") >= 0, schemaRuns);
        // The connection is open in every row, also where connect() returns 1 because of the
        // version or missing tables. Declining the creation of tables ends differently, with the
        // connection closed.
        QVERIFY(db.connection().isOpen());
    }

    // With createTables set, the question comes up when the server lists the database name or when
    // the database holds program tables; either is enough. Only when neither is the case does the
    // schema run without asking, so existing data is never dropped unasked.
    void createTablesAsksWhenThereIsSomethingToLose_data()
    {
        QTest::addColumn<QString>("listing"); // "listed", "unlisted" or "fails"
        QTest::addColumn<bool>("holdsTables");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("result");
        QTest::newRow("unlisted_empty_runs_without_asking") << "unlisted" << false << QMessageBox::NoButton << false << 0;
        // Being listed is reason enough to ask, even though no program table was found in the
        // database.
        QTest::newRow("listed_declined") << "listed" << false << QMessageBox::No << true << 1;
        QTest::newRow("listed_confirmed") << "listed" << true << QMessageBox::Yes << true << 0;
        QTest::newRow("unlisted_but_holds_tables") << "unlisted" << true << QMessageBox::No << true << 1;
        // A failed listing says nothing about whether the database exists, so the table count
        // alone decides. The failure itself is shown in a box of its own but does not stop the
        // connect.
        QTest::newRow("listing_fails_but_holds_tables") << "fails" << true << QMessageBox::No << true << 1;
        QTest::newRow("listing_fails_empty") << "fails" << false << QMessageBox::NoButton << false << 0;
    }
    void createTablesAsksWhenThereIsSomethingToLose()
    {
        QFETCH(QString, listing);
        QFETCH(bool, holdsTables);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        QFETCH(int, result);
        FakeSqlServer server;
        // No version is served, since with createTables set the existing tables are to be dropped
        // and not updated.
        serveDatabase(server, holdsTables ? programTables() : QStringList());
        // The unlisted case returns Clinic with a capital letter. No question is expected for it
        // when the database is empty, so the comparison of names distinguishes case.
        if (listing == QLatin1String("fails"))
            server.fail(QStringLiteral("SELECT name FROM master..sysdatabases"), QStringLiteral("no rights"));
        else
            server.answer(QStringLiteral("SELECT name FROM master..sysdatabases"),
                          listing == QLatin1String("listed") ? QList<QVariantList>{{"master"}, {"clinic"}}
                                                             : QList<QVariantList>{{"master"}, {"Clinic"}});
        ModalAnswerer answerer;
        // Answers are used in the order they are queued, and the box about the failed listing
        // comes before the question about dropping tables. Swapping the two would give the wrong
        // button to each box.
        if (listing == QLatin1String("fails"))
            answerer.answer(QMessageBox::Ok);
        if (asked)
            answerer.answer(answer);
        MsSqlDatabase db;
        QCOMPARE(db.connect(details(QStringLiteral("srv"), QStringLiteral("clinic"), true)), result);
        QCOMPARE(answerer.unanswered(), 0);
        QStringList expectedTexts;
        if (listing == QLatin1String("fails"))
            expectedTexts << QStringLiteral("Unable to list databases from server. Error:\n\nno rights");
        if (asked)
            expectedTexts << QStringLiteral("This operation will drop all existing Orvalis tables from this database and "
                                            "all existing data will be lost. Are you sure you want to do this?");
        // The whole list is compared, which fixes the number and the order of the boxes as well as
        // their texts.
        QCOMPARE(answerer.seenTexts(), expectedTexts);
        QCOMPARE(indexOf(server.statements(), QLatin1String(FullSchemaStatement)) >= 0, result == 0);
        // A declined question closes the connection again and leaves name and details empty, so
        // the object looks as it did before connect() was called.
        QCOMPARE(db.connection().isOpen(), result == 0);
        QCOMPARE(db.name(), result == 0 ? QStringLiteral("srv\\clinic") : QString());
        QCOMPARE(db.connectionDetails().createTables, result == 0);
    }

    // Each row starts from one version and lists patterns that must occur in this order; other
    // statements may stand between them. All updates run inside one transaction, and COMMIT comes
    // last, after the key texts have been rewritten.
    void updatesRunInNameOrder_data()
    {
        QTest::addColumn<QList<int>>("version");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("expected"); // patterns, in order
        // All tables without MetaInfo are treated as version 2.0.0. MetaInfo is created and given
        // that version first, because the scripts that follow only add their own rows to it.
        QTest::newRow("all_tables_no_metainfo")
            << QList<int>{} << QMessageBox::Yes << 0
            << QStringList{"SELECT TOP 1 VersionMajor,VersionMinor,VersionPatch FROM MetaInfo ORDER BY VersionMajor "
                           "DESC,VersionMinor DESC,VersionPatch DESC",
                           "BEGIN TRANSACTION",
                           "IF OBJECT_ID\\('MetaInfo', 'U'\\) IS NULL CREATE TABLE MetaInfo \\(Id INT IDENTITY\\(1,1\\) NOT "
                           "NULL PRIMARY KEY, VersionMajor INT NULL, VersionMinor INT NULL, VersionPatch INT NULL\\)",
                           "INSERT INTO MetaInfo \\(VersionMajor, VersionMinor, VersionPatch\\) SELECT 2, 0, 0 WHERE NOT "
                           "EXISTS \\(SELECT 1 FROM MetaInfo\\)",
                           Update210Statement, Update262Statement, Update263Statement,
                           FindIndexStatement, Update264Statement, AlertIndexStatement, Update265Statement, MigrationStatement, FirstKeyTextsStatement, LastKeyTextsStatement, "COMMIT"};
        // The scripts newer than 2.1.0 are expected one after the other. The key texts are read
        // only once, after the last script, however many scripts ran.
        QTest::newRow("at_2_1_runs_only_newer")
            << QList<int>{2, 1, 0} << QMessageBox::Yes << 0
            << QStringList{"SELECT TOP 1 VersionMajor.*", "BEGIN TRANSACTION", Update262Statement, Update263Statement,
                           FindIndexStatement, Update264Statement, AlertIndexStatement, Update265Statement, FirstKeyTextsStatement, LastKeyTextsStatement, "COMMIT"};
        QTest::newRow("at_2_6_2_brings_key_texts_to_key_form")
            << QList<int>{2, 6, 2} << QMessageBox::Yes << 0
            << QStringList{"SELECT TOP 1 VersionMajor.*", "BEGIN TRANSACTION", Update263Statement,
                           FindIndexStatement, Update264Statement, AlertIndexStatement, Update265Statement, FirstKeyTextsStatement, LastKeyTextsStatement, "COMMIT"};
        // From 2.6.3 on the stored key texts already have their key form, so this row and the next
        // list just the index scripts and their version inserts.
        QTest::newRow("at_2_6_3_adds_the_indexes_of_the_finds")
            << QList<int>{2, 6, 3} << QMessageBox::Yes << 0
            << QStringList{"SELECT TOP 1 VersionMajor.*", "BEGIN TRANSACTION", FindIndexStatement, Update264Statement,
                           AlertIndexStatement, Update265Statement, "COMMIT"};
        QTest::newRow("at_2_6_4_adds_the_indexes_of_the_alerts")
            << QList<int>{2, 6, 4} << QMessageBox::Yes << 0
            << QStringList{"SELECT TOP 1 VersionMajor.*", "BEGIN TRANSACTION", AlertIndexStatement, Update265Statement,
                           "COMMIT"};
        // Declining is checked to stop before the transaction begins, so the version query is the
        // last statement this row names.
        QTest::newRow("declined_runs_nothing") << QList<int>{2, 1, 0} << QMessageBox::No << 1
                                               << QStringList{"SELECT TOP 1 VersionMajor.*"};
    }
    void updatesRunInNameOrder()
    {
        QFETCH(QList<int>, version);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, result);
        QFETCH(QStringList, expected);
        FakeSqlServer server;
        QStringList tables = programTables();
        if (!version.isEmpty())
            tables << QStringLiteral("MetaInfo");
        serveDatabase(server, tables, version);
        ModalAnswerer answerer;
        answerer.answer(answer);
        MsSqlDatabase db;
        QCOMPARE(db.connect(details()), result);
        QCOMPARE(answerer.answered(), 1);
        // An empty version list falls back to the default arguments 2, 0 and 0, so the row without
        // MetaInfo expects the text to say 2.0.0.
        QVERIFY(answerer.seenTexts().value(0).startsWith(
            QStringLiteral("Your Orvalis database is at version %1.%2.%3. To open the database it will need to be updated.")
                .arg(version.value(0, 2))
                .arg(version.value(1, 0))
                .arg(version.value(2, 0))));
        const QStringList statements = server.statements();
        int last = -1;
        for (const QString& pattern : expected) {
            // The search starts behind the previous hit, which is what enforces the order. The
            // result counts from the shortened list, so it is converted back: with last at 4 and a
            // hit at 0, last becomes 4 + 0 + 1 = 5.
            const int at = indexOf(statements.mid(last + 1), pattern);
            QVERIFY2(at >= 0, qPrintable(pattern + QStringLiteral(" after ") + statements.value(last)));
            last += at + 1;
        }
        if (answer == QMessageBox::No) {
            QCOMPARE(indexOf(statements, Update262Statement), -1);
            QCOMPARE(indexOf(statements, "BEGIN TRANSACTION"), -1);
        } else {
            // The 2.1.0 script must run once for a database without a recorded version and not at
            // all from 2.1.0 on. filter() looks for plain text within a statement here, so nothing
            // is escaped.
            QCOMPARE(statements.filter(QStringLiteral("VALUES (2, 1, 0);")).size(), version.isEmpty() ? 1 : 0);
        }
    }

    // --- table tests ---------------------------------------------------------------------------

    void tableExistsOnlyForACountOfOne_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<bool>("exists");
        QTest::newRow("count_0") << QList<QVariantList>{{0}} << false;
        QTest::newRow("count_1") << QList<QVariantList>{{1}} << true;
        QTest::newRow("count_2") << QList<QVariantList>{{2}} << false;
        QTest::newRow("no_row") << QList<QVariantList>{} << false;
    }
    void tableExistsOnlyForACountOfOne()
    {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(bool, exists);
        FakeSqlServer server;
        serveDatabase(server, programTables(), {2, 6, 5});
        MsSqlDatabase db;
        QCOMPARE(db.connect(details()), 0);
        server.clearStatements();
        // Registered after connect(), because the pattern matches every count on sysobjects and
        // would otherwise also decide what connect() finds.
        server.answer(QStringLiteral("SELECT count\\(\\*\\) FROM sysobjects .*"), rows);
        // The name holds a quote, which has to be doubled in the literal; left single, it would
        // end the string after It.
        QCOMPARE(db.tableExists(QStringLiteral("It's")), exists);
        QCOMPARE(server.statements(),
                 QStringList{QStringLiteral("SELECT count(*) FROM sysobjects WHERE xtype = 'U' AND name='It''s'")});
    }

    void tableCountInOneStatement()
    {
        FakeSqlServer server;
        serveDatabase(server, programTables(), {2, 6, 5});
        MsSqlDatabase db;
        QCOMPARE(db.connect(details()), 0);
        server.clearStatements();
        // The served tables alone would give 11, so a result of 7 shows that the number comes from
        // this later answer and is not worked out by the program.
        server.answer(QStringLiteral("SELECT count\\(\\*\\) FROM sysobjects .*"), {{7}});
        QCOMPARE(db.tableCount(), 7);
        // One statement names all eleven tables, so the state of the schema costs a single round
        // trip and not one per table.
        QCOMPARE(server.statements(),
                 QStringList{QStringLiteral(
                     "SELECT count(*) FROM sysobjects WHERE xtype = 'U' AND name IN ('AppliedPart', 'Asset', 'Client', "
                     "'Equipment', 'GlobalTestSequence', 'Instrument', 'Location', 'Result', 'ResultSet', 'Site', "
                     "'TestSequence')")});
        // A refused query counts as zero tables, and zero tables reads as no schema. Callers of
        // schemaState() therefore cannot tell an empty database from one whose catalogue could not
        // be read.
        server.fail(QStringLiteral("SELECT count\\(\\*\\) FROM sysobjects .*"), QStringLiteral("gone"));
        QCOMPARE(db.tableCount(), 0);
        QCOMPARE(db.schemaState(), int(SchemaNone));
    }

    // --- statements chosen by the kind of database ---------------------------------------------

    void insertFormAndIdentityByKind()
    {
        FakeSqlServer server;
        serveDatabase(server, programTables(), {2, 6, 5});
        auto* db = new MsSqlDatabase;
        QCOMPARE(db->connect(details()), 0);
        setCurrentDatabase(db);
        server.clearStatements();
        // SQL Server hands out the id itself and is asked for it afterwards. The 42 is an
        // arbitrary number that can only come from this answer.
        server.answer(QStringLiteral("SELECT @@IDENTITY"), {{42}});
        SqlQuery insert(db->connection());
        QVERIFY(insert.prepareInsert(QStringLiteral("Site"), {"Name", "ClientId"}, db->type()));
        // The Id column is missing from the SQL Server form because an IDENTITY column refuses an
        // explicit value unless IDENTITY_INSERT is on.
        QCOMPARE(insert.lastQuery(), QStringLiteral("INSERT INTO Site (Name,ClientId) VALUES (:Name,:ClientId)"));
        insert.bindValue(QStringLiteral(":Name"), QStringLiteral("Main"));
        insert.bindValue(QStringLiteral(":ClientId"), 3);
        QVERIFY(insert.execOrReport());
        QCOMPARE(insert.insertId(db->type()), 42);
        QCOMPARE(server.statements(), (QStringList{"INSERT INTO Site (Name,ClientId) VALUES ('Main',3)",
                                                   "SELECT @@IDENTITY"}));

        // The second half does the same against a real SQLite file, while the SQL Server object is
        // still the current database. The form must follow the type passed in, not the current
        // database.
        SchemaFixture fixture;
        const QString file = fixture.createCurrent();
        SqliteDatabase sqlite;
        QCOMPARE(sqlite.open(file, false), 0);
        SqlQuery local(sqlite.connection());
        QVERIFY(local.prepareInsert(QStringLiteral("Client"), {"Name"}, sqlite.type()));
        // SQLite gets Id named with NULL, which makes it assign the next number itself: 1 for the
        // first client of a fresh file.
        QCOMPARE(local.lastQuery(), QStringLiteral("INSERT INTO Client (Id,Name) VALUES (NULL,:Name)"));
        local.bindValue(QStringLiteral(":Name"), QStringLiteral("a"));
        QVERIFY(local.execOrReport());
        QCOMPARE(local.insertId(sqlite.type()), 1);
        // Still the two statements from above, so neither the SQLite insert nor the reading of its
        // id went to the fake server.
        QCOMPARE(server.statements().size(), 2);
    }

    // --- export --------------------------------------------------------------------------------

    void exportKeepsIdentitiesBetweenIdentityLines()
    {
        FakeSqlServer server;
        serveDatabase(server, programTables(), {2, 6, 5});
        // The rows cover the values that need their own spelling in the script: a quote inside a
        // text, a null text, and bytes of which the first is zero and would cut short anything
        // treated as a C string.
        server.addTable(QStringLiteral("Client"), {"Id", "Name"},
                        {{1, QStringLiteral("O'Brien")}, {2, QVariant(QVariant::String)}});
        server.addTable(QStringLiteral("Result"), {"Id", "ResultSetId", "Data"}, {{5, 1, QByteArray::fromHex("00ff27")}});
        auto* db = new MsSqlDatabase;
        // The database name contains the characters that end an SQL comment, and the export writes
        // the name inside one.
        QCOMPARE(db->connect(details(QStringLiteral("srv"), QStringLiteral("a*/b"))), 0);
        setCurrentDatabase(db);

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QList<QVariantList> progress;
        {
            // The job lives in a scope of its own and is gone before the buffer is read below.
            ExportDatabase job(&buffer, currentDatabase());
            QSignalSpy done(&job, &ThreadObject::done);
            QSignalSpy reports(&job, &ThreadObject::updateProgress);
            QVERIFY(job.start());
            // Waits up to 30 seconds while running the event loop, which signals queued from
            // another thread need in order to arrive.
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
            for (const QList<QVariant>& report : reports)
                progress << report;
        }
        const QString text = QString::fromUtf8(buffer.data());

        // A blank is put between the star and the slash of the name. Otherwise the opening comment
        // would end in the middle and its remaining lines would be run as SQL.
        QVERIFY(text.startsWith(QStringLiteral("/*\n\tExporting Halvern Orvalis database 'srv\\a* /b'\n\t")));
        QFile schema(SchemaFixture::schemasFolder() + QStringLiteral("/schema.mssql.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly | QIODevice::Text));
        // The script's statements without its opening comment, which speaks of running it.
        QStringList lines = QString::fromUtf8(schema.readAll()).split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.first().startsWith(QLatin1String("--")))
            lines.removeFirst();
        // Removes just one blank line after the comment; any further ones belong to the script and
        // must appear in the export as they are.
        if (!lines.isEmpty() && lines.first().isEmpty())
            lines.removeFirst();
        // The schema has to follow the opening comment directly and come before BEGIN TRANSACTION,
        // so the transaction covers the data and not the creation of the tables. Split and join
        // keep the file's final line break as an empty last element, which puts BEGIN on its own
        // line.
        QVERIFY(text.contains(QStringLiteral("\n*/\n") + lines.join(QLatin1Char('\n')) +
                              QStringLiteral("BEGIN TRANSACTION;\n")));
        // Ids are written explicitly so that references between tables stay valid, which needs
        // IDENTITY_INSERT. SQL Server allows it for one table at a time in a session, so it goes
        // off before the next table starts. The RESEED then brings the counter up to the ids just
        // inserted. A table without rows, like Site, gets the same frame.
        QVERIFY(text.contains(QStringLiteral("\n/* 'Client' Table Data */\n"
                                             "SET IDENTITY_INSERT Client ON;\n"
                                             "INSERT INTO Client (Id,Name) VALUES (1,N'O''Brien');\n"
                                             "INSERT INTO Client (Id,Name) VALUES (2,NULL);\n"
                                             "SET IDENTITY_INSERT Client OFF;\n"
                                             "DBCC CHECKIDENT (Client, RESEED);\n"
                                             "\n/* 'Site' Table Data */\n"
                                             "SET IDENTITY_INSERT Site ON;\n"
                                             "SET IDENTITY_INSERT Site OFF;\n"
                                             "DBCC CHECKIDENT (Site, RESEED);\n")));
        // Result comes last, followed only by the commit. Bytes are written as a hexadecimal
        // literal, so 00 ff 27 becomes 0x00ff27 and the last byte, which is the code of a quote,
        // needs no escaping.
        QVERIFY(text.endsWith(QStringLiteral("\n/* 'Result' Table Data */\n"
                                             "SET IDENTITY_INSERT Result ON;\n"
                                             "INSERT INTO Result (Id,ResultSetId,Data) VALUES (5,1,0x00ff27);\n"
                                             "SET IDENTITY_INSERT Result OFF;\n"
                                             "DBCC CHECKIDENT (Result, RESEED);\n"
                                             "COMMIT TRANSACTION;\n")));
        // There is one report for each row, two of Client and one of Result. The third one says
        // 2/3, so a report gives the rows finished before the current one and the last report
        // stays below 1.
        QCOMPARE(progress.size(), 3);
        QCOMPARE(progress.at(2).first().toFloat(), 2.0f / 3.0f);

        // The one-call form repeats the table comment inside the identity lines.
        QString single;
        QTextStream singleStream(&single);
        db->exportTable(QStringLiteral("Client"), &singleStream);
        singleStream.flush();
        QCOMPARE(single, QStringLiteral("/* 'Client' Table Data */\n/* 'Client' Table Data */\n"
                                        "SET IDENTITY_INSERT Client ON;\n"
                                        "INSERT INTO Client (Id,Name) VALUES (1,N'O''Brien');\n"
                                        "INSERT INTO Client (Id,Name) VALUES (2,NULL);\n"
                                        "SET IDENTITY_INSERT Client OFF;\n"
                                        "DBCC CHECKIDENT (Client, RESEED);\n\n\n"));
        // With the SQL status set to false the export of rows must return false and write nothing,
        // not even the identity lines, so no half-written table ends up in the script.
        db->setSqlStatus(false);
        single.clear();
        QVERIFY(!db->exportTableRows(QStringLiteral("Client"), &singleStream));
        singleStream.flush();
        QCOMPARE(single, QString());
    }

    // --- version-1 files -----------------------------------------------------------------------

    void attachVersion1File_data()
    {
        QTest::addColumn<bool>("logExists");
        QTest::addColumn<QStringList>("failing"); // statements the server refuses
        QTest::addColumn<bool>("staleTemp");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("report"); // code of the fatal report, 0 for none
        QTest::addColumn<QStringList>("expected");
        // %DATA% and %LOG% stand for paths in a temporary folder that is known only when the test
        // runs; the test function fills them in.
        const QString stale = QStringLiteral("SELECT count(*) FROM master..sysdatabases WHERE name = '__temp'");
        const QString withLog =
            QStringLiteral("EXEC sp_attach_db @dbname = N'__temp', @filename1 = '%DATA%', @filename2 = '%LOG%'");
        const QString dataOnly = QStringLiteral("EXEC sp_attach_db @dbname = N'__temp', @filename1 = '%DATA%'");
        QTest::newRow("with_log_file") << true << QStringList() << false << 0 << 0
                                       << QStringList{"USE master", stale, withLog, "USE __temp"};
        QTest::newRow("log_file_missing") << false << QStringList() << false << 0 << 0
                                          << QStringList{"USE master", stale, dataOnly, "USE __temp"};
        // The refusal pattern names @filename2, so only the attach with the log file fails. The
        // second try with the data file alone then succeeds, and the first refusal is not
        // reported.
        QTest::newRow("log_refused_data_alone") << true << QStringList{"EXEC .*@filename2.*"} << false << 0 << 0
                                                << QStringList{"USE master", stale, withLog, dataOnly, "USE __temp"};
        QTest::newRow("attach_fails_twice") << true << QStringList{"EXEC sp_attach_db.*"} << false << 1 << 770
                                            << QStringList{"USE master", stale, withLog, dataOnly};
        // An attached __temp left from an earlier run blocks the fixed name, so it is detached
        // before the attach.
        QTest::newRow("stale_temp_detached_first")
            << false << QStringList() << true << 0 << 0
            << QStringList{"USE master", stale, "sp_detach_db __temp", dataOnly, "USE __temp"};
        // If the old __temp cannot be detached, the work stops there: an attach under the same
        // name could not succeed, and USE __temp would open the wrong file.
        QTest::newRow("stale_temp_stays") << false << QStringList{"sp_detach_db __temp"} << true << 1 << 770
                                          << QStringList{"USE master", stale, "sp_detach_db __temp"};
        // Failing to reach master is reported with code 4, every later failure with 770.
        QTest::newRow("master_unusable") << false << QStringList{"USE master"} << false << 1 << 4
                                         << QStringList{"USE master"};
        // An attach that went through still counts as failed when the database cannot be selected
        // afterwards.
        QTest::newRow("attached_unusable") << false << QStringList{"USE __temp"} << false << 1 << 770
                                           << QStringList{"USE master", stale, dataOnly, "USE __temp"};
    }
    void attachVersion1File()
    {
        QFETCH(bool, logExists);
        QFETCH(QStringList, failing);
        QFETCH(bool, staleTemp);
        QFETCH(int, result);
        QFETCH(int, report);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("it's v1.mdf"));
        // Creates an empty file, which is enough because the content is never read here. The quote
        // in its name tests the escaping in the attach statement.
        QVERIFY(QFile(data).open(QIODevice::WriteOnly));
        if (logExists)
            QVERIFY(QFile(dir.filePath(QStringLiteral("it's v1_log.LDF"))).open(QIODevice::WriteOnly));
        QString serverData = data;
        // The statement carries the path with backslashes and with the quote doubled, because it
        // stands inside a T-SQL string literal.
        serverData.replace(QLatin1Char('/'), QLatin1Char('\\')).replace(QLatin1Char('\''), QStringLiteral("''"));
        // Cutting 4 characters removes .mdf, so v1.mdf gives v1_log.LDF, the same name under which
        // the log file was created above.
        const QString serverLog = serverData.left(serverData.size() - 4) + QStringLiteral("_log.LDF");

        FakeSqlServer server;
        server.answer(QStringLiteral("SELECT count\\(\\*\\) FROM master..sysdatabases WHERE name = '__temp'"),
                      {{staleTemp ? 1 : 0}});
        // The refusal text repeats the pattern, so the report can be traced to the statement that
        // failed.
        for (const QString& statement : failing)
            server.fail(statement, QStringLiteral("refused: ") + statement);
        ReportCapture capture;
        MsSqlDatabase db;
        QCOMPARE(db.attachMdfFile(data), result);
        QCOMPARE(db.connection().connectionName(), data);
        QCOMPARE(server.openedConnections(), QStringList{"Driver={SQL Server};Server=.\\SQLEXPRESS"});
        for (QString& statement : expected)
            statement.replace(QStringLiteral("%DATA%"), serverData).replace(QStringLiteral("%LOG%"), serverLog);
        // An exact comparison: a statement too many, such as a second attach after a success,
        // fails as well as a missing one.
        QCOMPARE(server.statements(), expected);
        QCOMPARE(capture.count(), report ? 1 : 0);
        if (report) {
            QCOMPARE(capture.reports().first().level, Fatal);
            QCOMPARE(capture.reports().first().code, report);
            const QString text = capture.reports().first().text;
            // The pattern of this row is plain text without regular expression signs, so the full
            // message can be compared. In the other rows only the beginning and the end are
            // checked.
            if (report == 4)
                QCOMPARE(text, QStringLiteral("Could not use master database (USE master)\n\nrefused: USE master"));
            else
                QVERIFY2(text.startsWith(QStringLiteral("Error opening database:\nrefused: ")) &&
                             text.endsWith(QStringLiteral("\nIs your mdf file on a shared driver? Does the mdf file "
                                                          "reference a log file not associated with this MDF file?")),
                         qPrintable(text));
        }
        // The attached database is the attacher itself, after a failed attach too, so a non-null
        // result does not mean that attaching worked.
        QCOMPARE(db.attachedDatabase(), &db);

        server.clearStatements();
        // The connection moves to master first, because SQL Server does not detach a database that
        // is in use. Both statements are sent in every row, also when the attach before had
        // failed.
        db.detachMdfFile();
        QCOMPARE(server.statements(), (QStringList{"Use Master", "sp_detach_db __temp"}));
    }

    void attacherCanBeReplaced()
    {
        // Without a factory, create() hands out an MsSqlDatabase, which is an MdfFileAttacher as
        // well as a database.
        std::unique_ptr<MdfFileAttacher> standard = MdfFileAttacher::create();
        QVERIFY(dynamic_cast<MsSqlDatabase*>(standard.get()));

        class OtherSource : public MdfFileAttacher
        {
        public:
            int attachMdfFile(const QString&) override { return 0; }
            void detachMdfFile() override {}
            Database* attachedDatabase() override { return nullptr; }
        };
        // The factory returns a bare pointer, and create() passes it on in a unique_ptr, so each
        // call has to make a new object.
        MdfFileAttacher::setFactory([]() { return new OtherSource; });
        std::unique_ptr<MdfFileAttacher> other = MdfFileAttacher::create();
        QVERIFY(dynamic_cast<OtherSource*>(other.get()));
        // A null factory restores the standard attacher and does not make create() return null.
        // cleanup() does the same, for the case that a check above ends the test early.
        MdfFileAttacher::setFactory(nullptr);
        QVERIFY(dynamic_cast<MsSqlDatabase*>(MdfFileAttacher::create().get()));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would be missing at link time.
ORVALIS_TEST_MAIN(TestMsSqlDatabase)
#include "tst_mssqldatabase.moc"
