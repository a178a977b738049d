/*
 * Fills a SQLite database with awkward rows, exports it as an SQL script and compares the text or
 * a database rebuilt from it. Most job tests go through openCurrent, which makes the filled file
 * the current database, and runJob, which drives an ExportDatabase through the event loop and
 * records its signals; others go through ExportDatabaseThread or SaveFile to look at the written
 * file. Further tests check the literal writer, the direct table dump and the header comment by
 * themselves. The current database is state shared by the whole process, so cleanup clears it
 * between tests. A change to the script's layout must be matched in several expected texts here,
 * as they are compared character for character.
 */
#include "HoldingProgram.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/DatabaseType.h"
#include "database/ExportDatabase.h"
#include "database/ProgressDialogFactory.h"
#include "database/SqlLiteral.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteDatabase.h"
#include "database/SqliteTableDump.h"
#include "shell/ExportDatabaseThread.h"
#include "support/SaveFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTest>
#include <QTextStream>
#include <QBuffer>

#include <sys/resource.h>
#include <csignal>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The level that the report for a table that cannot be read must carry.
const int Fatal = 5;

// The order is part of what is tested: the expected scripts are built by walking this list. Client
// must stay first, because the synchronous test writes its one Client row by hand and takes mid(1)
// as the tables without rows.
QStringList exportTables()
{
    return {"Client", "Site", "Location", "Equipment", "GlobalTestSequence", "Instrument",
            "Asset", "AppliedPart", "TestSequence", "ResultSet", "Result"};
}

// 600 bytes holding every byte value, the quote and the NUL among them.
QByteArray resultBlob()
{
    QByteArray blob;
    // 7 has no factor in common with 256, so any 256 consecutive values of i give each byte once.
    // The sequence starts 3, 10, 17; the NUL comes at i = 219 (1536 = 6 * 256) and the quote, 39,
    // at i = 188 (1319 = 5 * 256 + 39). 600 bytes therefore run through the full set twice and a
    // bit more.
    for (int i = 0; i < 600; ++i)
        blob.append(char((i * 7 + 3) & 0xff));
    return blob;
}

// Rows in every exported table: apostrophes, NULLs, text beyond ASCII, text over several
// lines, blobs with every byte value, numbers at the edges of their kinds.
QStringList fixtureRows()
{
    // Hex text, so that the bytes can stand inside an X'...' literal in the INSERT statement
    // below.
    const QString blob = QString::fromLatin1(resultBlob().toHex());
    // Each exported table needs at least one row, since the round trip refuses an empty one. Some
    // values are chosen for what they would lose: 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, and asset 2 points to location 99, which has no row, so the script must not
    // depend on such references being complete.
    return {
        "INSERT INTO Client (Id, Name) VALUES (1, 'O''Brien & Söhne'), (2, NULL), (3, '東京 clinic 😀')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'Main; wing */ /*'), (2, 3, '')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (4, 1, 'Room ''7'''), (5, 2, NULL)",
        "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) "
        "VALUES (1, 'Ærø Medical', NULL, '00123', 2)",
        "INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
        "VALUES (1, 'Class I', 1, X'0211ff00', 1), (2, 'none', 2, NULL, 4)",
        "INSERT INTO Instrument (Id, InstrumentType, SerialNo, CalibrationDate, FirmwareVersion, BaudRate, DataBits, "
        "Parity, StopBits) VALUES (1, 1024, 'SN-1', '2024-03-05T14:07:09', NULL, 9007199254740993, 8, 0, -1)",
        "INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, LatestResultSetId, "
        "RetestPeriod, RetestDate, DeletedLocation) VALUES "
        "(1, 'Pump', 'line one\nline two;\n', 'S1', NULL, 4, 1, 1, 12, '2025-01-31T00:00:00', NULL), "
        "(2, 'Old', '', 'S2', 'X', 99, 1, NULL, 0, NULL, 'O''Brien & Söhne / Main / Room')",
        "INSERT INTO AppliedPart (Id, AssetId, Name, ConnectionClass, Connection, NumConnections) "
        "VALUES (1, 1, 'ECG', 3, 0, 10), (2, 1, 'SpO2 ''probe''', 2, 1, 1)",
        "INSERT INTO TestSequence (Id, Name, AssetId, Data, InstrumentType) VALUES (7, 'Own', 1, X'00', 2)",
        "INSERT INTO ResultSet (Id, OverallResult, Date, AssetId, SiteName, Comments, APModulesData, TestSequenceData, "
        "TesterType, CalibrationDate, BaudRate) VALUES (1, 1, '2024-03-05T14:07:09', 1, 'Main', "
        "'It''s fine — ok', X'000000020a03454347000101', NULL, 1024, NULL, 115200)",
        "INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result, CustomName, CustomUnits, Data) VALUES "
        "(1, 1, 17, 1, 0.1, 0.30000000000000004, NULL, 'Ω', X'" + blob + "'), "
        "(2, 1, 253, 2, 1e-300, -2.5e+20, 'user''s test', '', NULL), "
        "(3, 1, 239, 255, NULL, 5.0, 'µA', NULL, X'27'), "
        // Reals at the edges, texts the sqlite3 tool reads back only when their line ends are
        // not in the quotes, and an empty blob, which is not a NULL.
        "(4, 1, 240, 1, -0.0, 5e-324, 'CR LF'||char(13)||char(10)||'inside', 'lone'||char(13)||'CR', X''), "
        "(5, 1, 241, 1, 1.7976931348623157e308, -1.797e308, char(10)||'starts', char(13)||char(10), X''), "
        "(6, 1, 242, 1, 2.2250738585072014e-308, 9e999, ' */ ; /* ', ';', NULL)",
        "INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits) "
        "VALUES (2, 1, 'max', 9223372036854775807, -9223372036854775808), (3, 1, '', 0, -1)",
    };
}

// Every value of a table as "type:literal", rows by Id; reals with all their digits.
QStringList tableContent(SchemaFixture& fixture, const QString& file, const QString& table)
{
    // The type in front keeps apart values that would otherwise read alike: the integer 5 gives
    // integer:5 and the real 5.0 gives real:5, while an empty blob gives blob:X'' and a NULL gives
    // null:NULL. Reals bypass quote() because 17 significant digits are enough to tell any two
    // doubles apart.
    QStringList parts;
    for (const QString& column : fixture.columns(file, table))
        parts << QStringLiteral("typeof(%1) || ':' || CASE typeof(%1) WHEN 'real' THEN printf('%.17g', %1) "
                                "ELSE quote(%1) END")
                     .arg(column);
    // ORDER BY Id makes the lists of two files comparable by position, whatever order the rows
    // were stored in.
    QStringList rows;
    for (const QVariantList& row :
         fixture.rows(file, QStringLiteral("SELECT %1 FROM %2 ORDER BY Id").arg(parts.join(QLatin1Char(',')), table))) {
        QStringList values;
        for (const QVariant& value : row)
            values << value.toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Runs a job to its end on this thread.
struct JobRun
{
    bool started = false;
    // Counts of the end signals. A job that ends well gives 1 and 0, one that fails gives 0 and 1;
    // both stay 0 when the job did not start or ran out of time, and both are -1 when it still had
    // a step due after its end.
    int done = 0;
    int aborted = 0;
    // The fractions in the order they were emitted.
    QList<float> progress;
};

// The job advances while this thread processes events, so nothing happens between start() and the
// loop below. The text is replaced in every case and is empty if the job wrote nothing.
JobRun runJob(QString* text)
{
    JobRun run;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
    // The job and its spies live in a block of their own, inside the buffer's lifetime: the buffer
    // outlives the job that writes to it, and its data is read after the job is gone.
    ExportDatabase job(&buffer, currentDatabase());
    // The spies are connected before start(), so a signal sent from within start() is counted too.
    QSignalSpy done(&job, &ThreadObject::done);
    QSignalSpy abort(&job, &ThreadObject::abort);
    QSignalSpy progress(&job, &ThreadObject::updateProgress);
    run.started = job.start();
    QElapsedTimer clock;
    clock.start();
    // Either end signal stops the loop. The limit of 60 seconds keeps a job that never ends from
    // hanging the whole run; the caller then sees done == 0 and fails.
    while (run.started && done.isEmpty() && abort.isEmpty() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    run.done = done.count();
    run.aborted = abort.count();
    if (run.started && job.isStepping()) // a step due after the end fails every caller's check
        run.done = run.aborted = -1;
    for (const QList<QVariant>& report : progress)
        run.progress << report.first().toFloat();
    }
    *text = QString::fromUtf8(buffer.data());
    return run;
}

// The schema script without its opening comment lines and the blank line after them.
QString schemaText()
{
    // The exporter writes a header of its own in place of these comment lines, so the expected
    // text must not hold them. An unreadable file gives an empty string, which the check for
    // CREATE TABLE Client in the empty database test catches.
    QFile file(SchemaFixture::schemasFolder() + QStringLiteral("/schema.sqlite.sql"));
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // For "-- a", "-- b", an empty line and "CREATE ..." this leaves the text from CREATE on. One
    // blank line at most is dropped, and later comments stay. The split keeps the empty part after
    // the last line feed, so the join gives the final line feed back.
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1String("--")))
        lines.removeFirst();
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The slots share one SchemaFixture, which supplies the paths of their databases and scripts, and
// the global current database. QtTest calls cleanup after each slot and each data row, also after
// a failed check, so one test does not see the database of another.
class TestExport : public QObject
{
    Q_OBJECT

    SchemaFixture m_fixture;

    // A current-schema file with the rows, opened and made the current database.
    QString openCurrent(const QString& fileName, const QStringList& statements)
    {
        // The rows are written before the database object opens the file. An empty string reports
        // any failure, which is why the callers check the result before they use
        // currentDatabase().
        const QString file = m_fixture.createCurrent(fileName);
        if (file.isEmpty() || !m_fixture.execute(file, statements))
            return QString();
        auto* db = new SqliteDatabase;
        // Anything but 0 is a failure, and the object has not been handed over yet, so it is
        // deleted here.
        if (db->open(file, false) != 0) {
            delete db;
            return QString();
        }
        setCurrentDatabase(db);
        return file;
    }

    // One source for both the file that is written beforehand and the comparison after the failed
    // export.
    static QByteArray earlierContent() { return QByteArray("-- the export of last week\n"); }
    static void writeEarlierFile(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(earlierContent());
    }
    // A file that cannot be opened reads as empty, which differs from earlierContent(), so a lost
    // file fails the comparison as a changed one does.
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    void cleanup()
    {
        // noCurrentDatabaseWritesNothing depends on this: it sets up nothing and expects that no
        // database is current.
        setCurrentDatabase(nullptr);
        setProgressDialogFactory(nullptr);
    }

    // --- the whole script ----------------------------------------------------------------------

    void roundTripThroughTheCommandLineTool()
    {
        const QString file = openCurrent(QStringLiteral("source.db"), fixtureRows());
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        const QString scriptPath = m_fixture.path(QStringLiteral("export.sql"));
        {
            // The thread object is destroyed before the file it writes to, and both are gone
            // before sqlite3 is given the script.
            Zv::SaveFile script(scriptPath);
            QVERIFY(script.open());
            ExportDatabaseThread thread(&script, nullptr);
            // 1 stands for a finished export; diskFullHalfWayKeepsTheEarlierFile expects 0 for a
            // failed one.
            QCOMPARE(thread.exportDatabase(), 1);
        }

        const QString restored = m_fixture.path(QStringLiteral("restored.db"));
        // sqlite3 would open a file left over from before and the CREATE TABLE statements would
        // fail on its tables.
        QFile::remove(restored);
        QProcess sqlite;
        sqlite.setStandardInputFile(scriptPath);
        // With -bail the tool stops at the first error instead of carrying on with the next
        // statement, so a partly restored file cannot pass for a good one.
        sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), restored});
        QVERIFY(sqlite.waitForFinished(60000));
        // Compared before the exit code, so that a failure shows the tool's own message.
        QCOMPARE(QString::fromUtf8(sqlite.readAllStandardError()), QString());
        QCOMPARE(sqlite.exitCode(), 0);

        for (const QString& table : exportTables()) {
            const QStringList expected = tableContent(m_fixture, file, table);
            // Two empty lists would compare equal, so a table without rows would prove nothing.
            QVERIFY2(!expected.isEmpty(), qPrintable(table));
            QCOMPARE(tableContent(m_fixture, restored, table), expected);
        }
        // Blobs byte for byte, read back as bytes; the empty blob stays a blob, NULL stays NULL.
        QCOMPARE(m_fixture.value(restored, QStringLiteral("SELECT Data FROM Result WHERE Id=1")).toByteArray(),
                 resultBlob());
        // One type for each Result row: rows 4 and 5 hold the empty blob X'' and must say blob,
        // rows 2 and 6 hold NULL.
        QCOMPARE(m_fixture.value(restored, QStringLiteral("SELECT group_concat(typeof(Data)) FROM Result")).toString(),
                 QStringLiteral("blob,null,blob,blob,blob,null"));
        // In hex the line end is visible as 0D0A between "CR LF" and "inside"; a text comparison
        // could hide a changed line end.
        QCOMPARE(m_fixture.value(restored, QStringLiteral("SELECT hex(CustomName) FROM Result WHERE Id=4")).toString(),
                 QStringLiteral("4352204C460D0A696E73696465"));
        QCOMPARE(m_fixture.value(restored, QStringLiteral("SELECT hex(CustomUnits) FROM Result WHERE Id=4")).toString(),
                 QStringLiteral("6C6F6E650D4352"));
        // 9e999 is beyond the range of a double and is stored as infinity, so the script needs a
        // literal that reads back as infinity.
        QCOMPARE(m_fixture.value(restored, QStringLiteral("SELECT Result FROM Result WHERE Id=6")).toDouble(),
                 std::numeric_limits<double>::infinity());
        QCOMPARE(m_fixture.value(restored, QStringLiteral("SELECT DataBits FROM Instrument WHERE Id=2")).toLongLong(),
                 std::numeric_limits<qint64>::min());
        // MetaInfo is not among the exported tables, so its row can reach the restored file only
        // with the schema text.
        QCOMPARE(m_fixture.value(restored, QStringLiteral("SELECT VersionPatch FROM MetaInfo")).toInt(), 5);
    }

    void emptyDatabaseGivesHeaderSchemaAndTableComments()
    {
        QVERIFY(!openCurrent(QStringLiteral("empty.db"), {}).isEmpty());
        QString text;
        const JobRun run = runJob(&text);
        QVERIFY(run.started);
        QCOMPARE(run.done, 1);
        QCOMPARE(run.aborted, 0);
        // Progress is measured in rows, and without rows there is nothing to report.
        QVERIFY(run.progress.isEmpty());

        // The third line holds the time of the export, so it is captured rather than compared;
        // only the year is checked in it. The other lines must match exactly.
        const QRegularExpression header(QStringLiteral("^/\\*\n\tExporting Halvern Orvalis database 'empty\\.db'\n\t"
                                                       "([^\n]+)\n\tThe schema, then the rows of every table "
                                                       "inside one transaction\\.\n\\*/\n"));
        const QRegularExpressionMatch match = header.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text.left(200)));
        QVERIFY(match.captured(1).contains(QString::number(QDate::currentDate().year())));
        // Everything after the header is compared as a whole, so an extra line anywhere fails.
        // BEGIN follows the schema directly, and each table comment has a blank line before it,
        // also when the table has no rows.
        QString expected = schemaText() + QStringLiteral("BEGIN TRANSACTION;\n");
        for (const QString& table : exportTables())
            expected += QStringLiteral("\n/* '%1' Table Data */\n").arg(table);
        expected += QStringLiteral("COMMIT TRANSACTION;\n");
        QCOMPARE(text.mid(match.capturedLength()), expected);
        // No comment says otherwise.
        QVERIFY(!text.contains(QStringLiteral("no transaction statements")));
        // Guards the helper itself: if it returned nothing or cut too much, the expected text
        // above would be wrong in the same quiet way.
        QVERIFY(schemaText().startsWith(QStringLiteral("CREATE TABLE Client (")));
    }

    void rowsAsInsertLines()
    {
        QVERIFY(!openCurrent(QStringLiteral("rows.db"),
                             {"INSERT INTO Client (Id, Name) VALUES (1, 'O''Brien'), (2, NULL), (3, 'Zürich')",
                              "INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                              "VALUES (5, 'a', 1, X'00ff27', 1)",
                              "INSERT INTO Instrument (Id, InstrumentType, CalibrationDate, BaudRate) "
                              "VALUES (2, 8192, '2024-03-05T14:07:09', 9600)"})
                     .isEmpty());
        QString text;
        QCOMPARE(runJob(&text).done, 1);
        // The match runs from the Client comment to the Site comment, so it also proves the order
        // of the rows and that nothing stands between or after them.
        QVERIFY(text.contains(QStringLiteral("\n/* 'Client' Table Data */\n"
                                             "INSERT INTO Client (Id,Name) VALUES (1,'O''Brien');\n"
                                             "INSERT INTO Client (Id,Name) VALUES (2,NULL);\n"
                                             "INSERT INTO Client (Id,Name) VALUES (3,'Zürich');\n"
                                             "\n/* 'Site' Table Data */\n")));
        QVERIFY(text.contains(QStringLiteral("INSERT INTO GlobalTestSequence (Id,Name,EquipmentClass,Data,InstrumentType) "
                                             "VALUES (5,'a',1,X'00ff27',1);\n")));
        // The columns the INSERT left out are written too, as NULL, so each line names the full
        // column list of its table.
        QVERIFY(text.contains(QStringLiteral("INSERT INTO Instrument (Id,InstrumentType,SerialNo,CalibrationDate,"
                                             "FirmwareVersion,BaudRate,DataBits,Parity,StopBits) "
                                             "VALUES (2,8192,NULL,'2024-03-05T14:07:09',NULL,9600,NULL,NULL,NULL);\n")));
    }

    void scriptIsUtf8InAFile()
    {
        QVERIFY(!openCurrent(QStringLiteral("utf8.db"), {"INSERT INTO Client (Id, Name) VALUES (1, 'Zürich 東京')"})
                     .isEmpty());
        const QString path = m_fixture.path(QStringLiteral("utf8.sql"));
        {
            Zv::SaveFile file(path);
            QVERIFY(file.open());
            ExportDatabaseThread thread(&file, nullptr);
            QCOMPARE(thread.exportDatabase(), 1);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Looks at the raw bytes, since decoding the file first could hide a wrong encoding: ü
        // must be c3 bc, and the two characters after the space take three bytes each.
        QVERIFY(file.readAll().contains(QByteArray("VALUES (1,'Z\xc3\xbcrich \xe6\x9d\xb1\xe4\xba\xac');\n")));
    }

    // --- progress and ending -------------------------------------------------------------------

    void progressOncePerWholePercent_data()
    {
        QTest::addColumn<int>("clients");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<int>("lastRow"); // rows written before the last signal
        // A signal comes before a row is written, if the whole percent has risen. With three rows
        // the fractions are 0, 1/3 and 2/3, that is 0, 33 and 66 percent: three signals, the last
        // after two rows.
        QTest::newRow("three_clients") << 3 << 3 << 2;
        QTest::newRow("one_client") << 1 << 1 << 0;
        // Each row is worth 0.4 percent. 247 rows are 98.8 percent and 248 are 99.2, so the last
        // new whole percent, 99, is reached after 248 rows; 0 to 99 make 100 signals.
        QTest::newRow("fewer_percents_than_rows") << 250 << 100 << 248;
    }
    void progressOncePerWholePercent()
    {
        QFETCH(int, clients);
        QFETCH(int, emitted);
        QFETCH(int, lastRow);
        // The recursive query counts from 1 to the number of clients, giving that many rows from a
        // single statement.
        QVERIFY(!openCurrent(QStringLiteral("progress.db"),
                             {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                             "INSERT INTO Client (Id, Name) SELECT i, 'c' || i FROM n")
                                  .arg(clients)})
                     .isEmpty());
        QString text;
        const JobRun run = runJob(&text);
        QCOMPARE(run.done, 1);
        QCOMPARE(run.progress.size(), emitted);
        // The first signal comes before the first row is written, and 1.0 is not sent at all: the
        // end is told by done.
        QCOMPARE(run.progress.first(), 0.0f);
        int lastPercent = -1;
        for (float fraction : run.progress) {
            // Strictly rising, so no whole percent is reported twice. The 1e-4 makes up for float
            // rounding, where a fraction such as 0.58 times 100 may land just below 58 and would
            // be cut to 57.
            QVERIFY(int(fraction * 100.0f + 1e-4f) > lastPercent);
            lastPercent = int(fraction * 100.0f + 1e-4f);
        }
        QCOMPARE(run.progress.last(), float(lastRow) / float(clients));
        if (clients == 3) {
            QVERIFY(qFuzzyCompare(run.progress.at(1), 1.0f / 3.0f));
            QVERIFY(qFuzzyCompare(run.progress.at(2), 2.0f / 3.0f));
        }
        // Fewer signals than rows must not mean fewer rows.
        QCOMPARE(text.count(QStringLiteral("INSERT INTO Client")), clients);
    }

    void noCurrentDatabaseWritesNothing()
    {
        QString text;
        const JobRun run = runJob(&text);
        // start() refuses a null database, so runJob skips its loop and returns at once.
        QVERIFY(!run.started);
        QVERIFY(text.isEmpty());
    }

    void abortedJobHasNoCommitLine()
    {
        // Without the file around it: the job stops between two rows.
        QVERIFY(!openCurrent(QStringLiteral("abortjob.db"),
                             {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                              "INSERT INTO Client (Id, Name) SELECT i, 'client ' || i FROM n"})
                     .isEmpty());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Built by hand instead of through runJob, because the test has to reach into the job
        // while it runs.
        ExportDatabase job(&buffer, currentDatabase());
        QSignalSpy progress(&job, &ThreadObject::updateProgress);
        QSignalSpy done(&job, &ThreadObject::done);
        // The signal at 0 is let pass, so the abort comes after some rows: of 2000 rows, one
        // percent is 20. The job is also the context object, so the connection ends together with
        // it.
        connect(&job, &ThreadObject::updateProgress, &job, [&job](float fraction) {
            if (fraction > 0.0f)
                job.setAborted(true);
        });
        QVERIFY(job.start());
        QTRY_VERIFY(job.isAborted());
        // One more round of events gives a step that was still waiting the chance to run, so a job
        // that went on after the abort would show up in the checks below.
        QCoreApplication::processEvents();
        QVERIFY(done.isEmpty());
        QVERIFY(!buffer.data().contains("COMMIT"));
    }

    // Another program holds the file while the export counts the rows of its tables and lets go
    // before the rows are read: the counts measured only the progress, so the export, whole, is
    // the one thing the user learns of; nothing says that nothing was stored.
    void heldWhileCountingExportsWholeUntold()
    {
        const QString file = openCurrent(QStringLiteral("heldcount.db"), fixtureRows());
        QVERIFY(!file.isEmpty());
        QString untouched;
        // The reference text, taken while nothing holds the file.
        QCOMPARE(runJob(&untouched).done, 1);
        // Reading the held file then gives up after a short wait, so the test does not sit through
        // a long one. The value is put back to 0 below.
        SqliteBusyWait::setTimeoutMs(50);
        ReportCapture capture;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            ExportDatabase job(&buffer, currentDatabase());
            QSignalSpy done(&job, &ThreadObject::done);
            QSignalSpy abort(&job, &ThreadObject::abort);
            {
                // Keeps readers out as well.
                HoldingProgram other(file, QStringLiteral("BEGIN EXCLUSIVE"));
                QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
                // The lock covers start() alone. The closing brace ends the other program, and the
                // rows are read later, when QTRY_VERIFY_WITH_TIMEOUT below runs the event loop.
                QVERIFY(job.start());
            }
            QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty() || !abort.isEmpty(), 60000);
            QCOMPARE(done.count(), 1);
            QCOMPARE(abort.count(), 0);
        }
        SqliteBusyWait::setTimeoutMs(0);
        QCOMPARE(capture.count(), 0);
        // Whole, as an export without the hold, but for the time in its opening comment.
        const auto withoutDate = [](const QString& text) { return text.section(QLatin1Char('\n'), 3); };
        // section(..., 3) drops the parts 0 to 2: the comment opening, the line with the database
        // name and the line with the time. The rest must be equal to the last character.
        QCOMPARE(withoutDate(QString::fromUtf8(buffer.data())), withoutDate(untouched));
    }

    void diskFullHalfWayKeepsTheEarlierFile()
    {
        // The file system refuses more than 256 KB of any file half way through the export.
        QVERIFY(!openCurrent(QStringLiteral("big.db"),
                             {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                              "INSERT INTO Client (Id, Name) SELECT i, printf('client %08d with a longer name', i) FROM n"})
                     .isEmpty());
        const QString path = m_fixture.path(QStringLiteral("full.sql"));
        // The earlier file has to be there before SaveFile opens the same path, as its survival is
        // what the test is about.
        writeEarlierFile(path);
        ReportCapture capture;
        // -1 is neither of the results compared in these tests, so a call that never happened
        // cannot look like a failed export.
        int exported = -1;
        {
            Zv::SaveFile file(path);
            QVERIFY(file.open());
            ExportDatabaseThread thread(&file, nullptr);
            struct rlimit before;
            getrlimit(RLIMIT_FSIZE, &before);
            // Only the soft limit is lowered. The hard limit stays as it was, so the process may
            // raise the soft one again without special rights. Each row takes more than 75 bytes,
            // so 20000 rows come to over 1.5 million bytes, well past the 262144 allowed.
            struct rlimit limited = before;
            limited.rlim_cur = 256 * 1024;
            // By default SIGXFSZ ends the process. When it is ignored, the write that crosses the
            // limit fails with an error, which is the case to test.
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limited);
            // No check stands between the two setrlimit calls: a failing one would return from the
            // slot and leave the limit on all later tests.
            exported = thread.exportDatabase();
            // The limit goes first and the signal handling after it, so at no time does the limit
            // apply while the signal could end the process.
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, previous);
        }
        QCOMPARE(exported, 0);
        QCOMPARE(readAll(path), earlierContent());
        QCOMPARE(capture.count(), 1);
        QVERIFY2(capture.reports().first().text.startsWith(
                     QStringLiteral("The file %1 was not saved: ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(capture.reports().first().text));
        // The pattern also matches names that go on after full.sql, so a partial file left beside
        // the target under such a name would be found.
        QCOMPARE(QDir(m_fixture.path(QString())).entryList({QStringLiteral("full.sql*")}, QDir::Files),
                 QStringList{"full.sql"});
    }

    void failedTableStopsWithoutCommit()
    {
        // Result is the last table of the export, so the others are written in full before the
        // failure, and the script breaks off right after the last table comment.
        QVERIFY(!openCurrent(QStringLiteral("fail.db"), {"INSERT INTO Client (Id, Name) VALUES (1, 'a')", "DROP TABLE Result"})
                     .isEmpty());
        ReportCapture capture;
        QString text;
        const JobRun run = runJob(&text);
        QCOMPARE(run.done, 0);
        QCOMPARE(run.aborted, 1);
        QVERIFY(text.endsWith(QStringLiteral("\n/* 'Result' Table Data */\nERROR!\n")));
        QVERIFY(!text.contains(QStringLiteral("COMMIT")));
        // One report, of the table's rows: counting them only measured the progress.
        const QStringList reports = {"Error exporting database: no such table: Result"};
        // The missing table is met twice, once when its rows are counted and once when they are
        // read; the count must stay silent.
        QCOMPARE(capture.count(), reports.size());
        for (int i = 0; i < reports.size(); ++i) {
            QCOMPARE(capture.reports().at(i).level, Fatal);
            QCOMPARE(capture.reports().at(i).code, 768);
            // Only the start is compared, since more text may follow the message.
            QVERIFY2(capture.reports().at(i).text.startsWith(reports.at(i)), qPrintable(capture.reports().at(i).text));
        }
    }

    void synchronousExportHasNoTransactionLines()
    {
        QVERIFY(!openCurrent(QStringLiteral("sync.db"), {"INSERT INTO Client (Id, Name) VALUES (1, 'a')"}).isEmpty());
        QString text;
        QTextStream stream(&text);
        currentDatabase()->exportAsSql(&stream);
        const int schemaAt = text.indexOf(schemaText());
        // Rules out both -1, schema not found, and 0, no header before it.
        QVERIFY(schemaAt > 0);
        QVERIFY(text.left(schemaAt).endsWith(QStringLiteral("\n*/\n\n")));
        // The layout differs from that of the job: the blank line follows each table's rows
        // instead of standing before its comment. As the comparison runs to the end of the text, a
        // BEGIN or COMMIT line anywhere after the schema would fail it.
        QString expected = QStringLiteral("/* 'Client' Table Data */\nINSERT INTO Client (Id,Name) VALUES (1,'a');\n\n");
        for (const QString& table : exportTables().mid(1))
            expected += QStringLiteral("/* '%1' Table Data */\n\n").arg(table);
        QCOMPARE(text.mid(schemaAt + schemaText().size()), expected);
    }

    // --- literals and the header ---------------------------------------------------------------

    void literals_data()
    {
        QTest::addColumn<QString>("driver");
        // Passed on to SqlLiteral::of: 0 goes with the SQLite driver and 1 with ODBC, and the same
        // value gives different literals. The bytes 00ff2710 become X'00ff2710' in one and
        // 0x00ff2710 in the other.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("literal");
        const QString sqlite = QStringLiteral("QSQLITE");
        const QString odbc = QStringLiteral("QODBC");
        const QByteArray bytes = QByteArray::fromHex("00ff2710");
        QTest::newRow("sqlite_blob") << sqlite << 0 << QVariant(bytes) << "X'00ff2710'";
        QTest::newRow("sqlite_empty_blob") << sqlite << 0 << QVariant(QByteArray("")) << "X''";
        QTest::newRow("sqlite_text_with_apostrophe") << sqlite << 0 << QVariant("O'Brien") << "'O''Brien'";
        QTest::newRow("sqlite_text_kept_untrimmed") << sqlite << 0 << QVariant(" a ") << "' a '";
        QTest::newRow("sqlite_empty_text") << sqlite << 0 << QVariant("") << "''";
        QTest::newRow("sqlite_null_text") << sqlite << 0 << QVariant(QVariant::String) << "NULL";
        // A null byte array means an empty blob here but NULL in the server_null_blob row, so the
        // two kinds cannot share one rule for nulls. A null string is NULL in both.
        QTest::newRow("sqlite_empty_blob_as_the_driver_hands_it_over") << sqlite << 0 << QVariant(QVariant::ByteArray)
                                                                       << "X''";
        // For SQLite the line ends are taken out of the quotes and joined on as char() calls, and
        // no empty '' is left where a text starts or ends with one, as the rows below show. The
        // server form keeps them inside the quotes.
        QTest::newRow("sqlite_text_with_cr_lf") << sqlite << 0 << QVariant("a\r\nb") << "'a'||char(13)||char(10)||'b'";
        QTest::newRow("sqlite_text_line_feed_only") << sqlite << 0 << QVariant("\n") << "char(10)";
        QTest::newRow("sqlite_text_lone_cr_at_end") << sqlite << 0 << QVariant("it's\r") << "'it''s'||char(13)";
        QTest::newRow("sqlite_text_starting_with_line_feed") << sqlite << 0 << QVariant("\nx;") << "char(10)||'x;'";
        // A number too large for a double reads back as infinity, for which SQL has no plain
        // literal.
        QTest::newRow("sqlite_infinity") << sqlite << 0 << QVariant(std::numeric_limits<double>::infinity()) << "1e999";
        QTest::newRow("sqlite_minus_infinity") << sqlite << 0 << QVariant(-std::numeric_limits<double>::infinity())
                                               << "-1e999";
        QTest::newRow("sqlite_int64_min") << sqlite << 0 << QVariant(std::numeric_limits<qint64>::min())
                                          << "-9223372036854775808";
        QTest::newRow("sqlite_integer") << sqlite << 0 << QVariant(qlonglong(-9007199254740993LL)) << "-9007199254740993";
        QTest::newRow("sqlite_real_all_digits") << sqlite << 0 << QVariant(0.1 + 0.2) << "0.30000000000000004";
        QTest::newRow("sqlite_text_beyond_ascii") << sqlite << 0 << QVariant("Zürich 東京") << "'Zürich 東京'";
        QTest::newRow("server_blob") << odbc << 1 << QVariant(bytes) << "0x00ff2710";
        QTest::newRow("server_empty_blob") << odbc << 1 << QVariant(QByteArray("")) << "0x";
        QTest::newRow("server_text_is_unicode") << odbc << 1 << QVariant("O'Brien") << "N'O''Brien'";
        QTest::newRow("server_null_text") << odbc << 1 << QVariant(QVariant::String) << "NULL";
        QTest::newRow("server_null_blob") << odbc << 1 << QVariant(QVariant::ByteArray) << "NULL";
        QTest::newRow("server_text_with_cr_lf") << odbc << 1 << QVariant("a\r\nb") << "N'a\r\nb'";
        QTest::newRow("server_integer") << odbc << 1 << QVariant(42) << "42";
        QTest::newRow("server_date_time") << odbc << 1 << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
                                          << "{ ts '2024-03-05 14:07:09' }";
    }
    void literals()
    {
        QFETCH(QString, driver);
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, literal);
        {
            // The connection is never opened; just its driver is needed. The block destroys this
            // handle before removeDatabase, which otherwise warns that the connection is still in
            // use.
            QSqlDatabase connection = QSqlDatabase::addDatabase(driver, QStringLiteral("literals"));
            QVERIFY(connection.driver());
            QCOMPARE(SqlLiteral::of(value, connection.driver(), kind), literal);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("literals"));
    }

    void realsAsTheDriversWriteThem_data()
    {
        QTest::addColumn<double>("value");
        // No expected texts are listed: the test compares with what QVariant makes of the same
        // double.
        QTest::newRow("zero") << 0.0;
        QTest::newRow("minus_zero") << -0.0;
        QTest::newRow("smallest_denormal") << 5e-324;
        QTest::newRow("smallest_normal") << 2.2250738585072014e-308;
        QTest::newRow("near_largest") << 1.797e308;
        QTest::newRow("largest") << std::numeric_limits<double>::max();
        QTest::newRow("lowest") << std::numeric_limits<double>::lowest();
        QTest::newRow("not_exact_sum") << 0.1 + 0.2;
        QTest::newRow("whole") << 5.0;
        QTest::newRow("large_whole") << 1e21;
        // 2^63, one more than the largest qint64, so a shortcut through an integer would overflow.
        QTest::newRow("beyond_int64") << 9223372036854775808.0;
        QTest::newRow("small") << -1.5e-7;
    }
    void realsAsTheDriversWriteThem()
    {
        // The number form of the export before it wrote straight from SQLite: QVariant's text.
        QFETCH(double, value);
        QByteArray literal;
        SqlLiteral::appendReal(literal, value);
        QCOMPARE(QString::fromLatin1(literal), QVariant(value).toString());
    }

    void realsOfEveryMagnitudeAsTheDriversWriteThem()
    {
        // Random bit patterns cover every exponent; scaled and rounded values the ones stored.
        QRandomGenerator random(20261214);
        int compared = 0;
        auto check = [&](double value) {
            // Infinity and NaN are passed over and not counted, as QVariant's text for them is not
            // the form wanted in SQL.
            if (!std::isfinite(value))
                return true;
            QByteArray literal;
            SqlLiteral::appendReal(literal, value);
            ++compared;
            return QString::fromLatin1(literal) == QVariant(value).toString();
        };
        for (int i = 0; i < 100000; ++i) {
            const quint64 bits = random.generate64();
            double pattern;
            // Copying the bits is the defined way to read them as a double; a pointer cast would
            // break the aliasing rules.
            std::memcpy(&pattern, &bits, sizeof pattern);
            // The power of ten runs from -22 to 21, the next line gives amounts up to 10000 with
            // three decimals, and the shift by 0 to 63 bits gives whole numbers of every length.
            const double scaled = random.generateDouble() * std::pow(10.0, int(random.bounded(44)) - 22);
            const double money = std::round(random.generateDouble() * 1e7) / 1000.0;
            const double whole = double(qint64(random.generate64()) >> random.bounded(64));
            for (double value : {pattern, scaled, money, whole})
                QVERIFY2(check(value), qPrintable(QString::number(value, 'g', 17)));
        }
        // Makes sure that the skipping did not empty the test. Of 400000 values only bit patterns
        // with all exponent bits set drop out, about 1 in 2048 of the 100000 patterns, so some 50.
        QVERIFY(compared > 390000);
    }

    void directRowsMatchTheDriverRecords()
    {
        // Every kind of value the SQLite file can hold, written from the SQLite handle and from
        // the driver's records: the same lines.
        const QString file = openCurrent(
            QStringLiteral("direct.db"),
            {"INSERT INTO Result (Id, TestId, Status, ResultLimit, Result, CustomName, CustomUnits, Data) VALUES "
             "(1, 9223372036854775807, -9223372036854775808, 0.0, -0.0, '', NULL, X''), "
             "(2, 0, -1, 5e-324, 1.7976931348623157e308, 'O''Brien'||char(13)||char(10), 'Ω µA', X'00ff'), "
             "(3, NULL, 2, -2.5e+20, 0.30000000000000004, '*/;/*', char(13), NULL), "
             "(4, 1, 1, 12, 'text in a real column', 4.5, X'41', 'blob text')"});
        QVERIFY(!file.isEmpty());
        QByteArray direct;
        {
            // The dump reads through the same connection that the driver uses below, and its block
            // ends it before that second read starts.
            SqliteTableDump dump(currentDatabase()->connection(), QStringLiteral("Result"));
            QCOMPARE(dump.errorText(), QString());
            // The rows are added to one buffer. A false result can mean the end or an error, so
            // errorText() is checked once more after the loop.
            while (dump.appendNextRow(direct)) {
            }
            QCOMPARE(dump.errorText(), QString());
        }
        QString records;
        {
            QTextStream stream(&records);
            QVERIFY(currentDatabase()->exportTableRows(QStringLiteral("Result"), &stream));
        }
        // This shows that both ways agree; the checks after it pin down the text itself, as both
        // could be wrong alike.
        QCOMPARE(QString::fromUtf8(direct), records);
        // Four rows, four line feeds: the one inside the second row's text is written as char(10)
        // and so does not break the line.
        QCOMPARE(records.count(QLatin1Char('\n')), 4);
        QVERIFY(records.startsWith(QStringLiteral("INSERT INTO Result (Id,ResultSetId,TestId,Status,ResultLimit,Result,")));
        // 0.0 and -0.0 both come out as 0, and the columns that the INSERT did not name are NULL.
        QVERIFY(records.contains(QStringLiteral("(1,NULL,9223372036854775807,-9223372036854775808,0,0,NULL,NULL,NULL,NULL,NULL,NULL,'',NULL,X'');")));
        QVERIFY(records.contains(QStringLiteral(",'O''Brien'||char(13)||char(10),")));
    }

    void headerCommentCannotBeEnded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "srv\\clinic" << "srv\\clinic";
        QTest::newRow("comment_end") << "a*/b" << "a* /b";
        QTest::newRow("comment_start") << "a/*b" << "a/ *b";
        QTest::newRow("end_after_end") << "*/*/" << "* / * /";
        QTest::newRow("slash_star_slash") << "/*/" << "/ * /";
    }
    void headerCommentCannotBeEnded()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QString text;
        QTextStream stream(&text);
        ExportDatabase::beginScript(&stream, name);
        // Pushes out what the stream may still hold before the string is read.
        stream.flush();
        QVERIFY(text.startsWith(QStringLiteral("/*\n\tExporting Halvern Orvalis database '%1'\n\t").arg(written)));
        // The one end and the one start are those of the header itself, so the name has added
        // neither.
        QCOMPARE(text.count(QStringLiteral("*/")), 1);
        QCOMPARE(text.count(QStringLiteral("/*")), 1);
        QVERIFY(text.endsWith(QStringLiteral("\n*/\n")));
    }
};

ORVALIS_TEST_MAIN(TestExport)
#include "tst_export.moc"
