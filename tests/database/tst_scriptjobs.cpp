/*
 * Runs SQL script jobs against SQLite files and watches them from outside: the signals they send,
 * the reports they raise, the progress dialog they drive and the rows left behind. Most database
 * tests take the same path: newDatabase() makes a fresh file, writeScript() puts the script beside
 * it, a job runs, and values() reads back what was kept. The scripts that ship with the program
 * are then run both on an empty file and on a 2.0.0 file, and have to give the same schema. The
 * last tests drive the two progress dialog classes without a database, with a settable clock or
 * with semaphores in place of real delays.
 */
#include "HeldJobThread.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SqliteTestDatabase.h"
#include "TestHarness.h"

#include "database/DatabaseSchema.h"
#include "database/DatabaseTransaction.h"
#include "database/ExecSqlScript.h"
#include "database/ExecSqlScriptThread.h"
#include "database/ProgressDialogFactory.h"
#include "database/StoredKeyTexts.h"
#include "support/DialogProgress.h"
#include "transfer/DialogProgress.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// First argument of the ReportCapture counts below, which pair it with a report code such as 3 or
// 513.
const int Critical = 4;

// A Zv::DialogProgress whose work is given by the test.
// Calls back when the watched widget is shown.
class ScriptJobsShowWatcher : public QObject
{
public:
    // The callback runs inside the event delivery of the watched widget, so it should only note or
    // release something. The watcher has no parent and has to live as long as its callback is
    // wanted; Qt drops the event filter when the watcher is destroyed.
    ScriptJobsShowWatcher(QWidget* widget, std::function<void()> onShow)
        : m_onShow(std::move(onShow))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_onShow();
        // False lets the event go on to the widget; true would swallow it.
        return false;
    }

private:
    std::function<void()> m_onShow;
};

// The body is handed the object itself, so a lambda written in a test can call updateProgress()
// and wasCanceled() on it. The body runs while exec() goes on serving events, which the semaphore
// tests below depend on.
class ScriptedWork : public Zv::DialogProgress
{
public:
    ScriptedWork(QObject* parent, std::function<void(ScriptedWork*)> body)
        : Zv::DialogProgress(parent)
        , m_body(std::move(body))
    {
    }
    // The wait has to be in this destructor, not left to the base class: once this body ends,
    // m_body is destroyed and the override of work() is gone, while the work might still be using
    // both.
    ~ScriptedWork() override { wait(); }

protected:
    void work() override { m_body(this); }

private:
    std::function<void(ScriptedWork*)> m_body;
};

// Every column the program uses, by table.
QMap<QString, QStringList> programColumns()
{
    // The test compares these lists exactly, so a column added to or dropped from the shipped
    // scripts has to be changed here too. The order within a list is free, because both sides are
    // sorted before they are compared.
    return {
        {QStringLiteral("Client"), {"Id", "Name"}},
        {QStringLiteral("Site"), {"Id", "ClientId", "Name"}},
        {QStringLiteral("Location"), {"Id", "SiteId", "Name"}},
        {QStringLiteral("Equipment"), {"Id", "Manufacturer", "Model", "SerialNo", "EquipmentClass"}},
        {QStringLiteral("Asset"), {"Id", "Name", "Description", "ServiceCode", "SerialNo", "LocationId", "EquipmentId",
                                   "LatestResultSetId", "RetestPeriod", "RetestDate", "DeletedLocation"}},
        {QStringLiteral("AppliedPart"), {"Id", "AssetId", "Name", "ConnectionClass", "Connection", "NumConnections"}},
        {QStringLiteral("Instrument"), {"Id", "InstrumentType", "SerialNo", "CalibrationDate", "FirmwareVersion",
                                        "BaudRate", "DataBits", "Parity", "StopBits"}},
        {QStringLiteral("GlobalTestSequence"), {"Id", "Name", "EquipmentClass", "Data", "InstrumentType"}},
        {QStringLiteral("TestSequence"), {"Id", "Name", "AssetId", "Data", "InstrumentType"}},
        {QStringLiteral("ResultSet"), {"Id", "OverallResult", "Date", "RetestPeriod", "TestType", "TestMode", "AssetId",
                                       "SiteName", "UserName", "TestCode", "ServiceCode", "LocationName", "AssetMake",
                                       "AssetModel", "AssetDescription", "AssetSerialNo", "ClientName", "Comments",
                                       "APModulesData", "TestSequenceName", "TestSequenceData", "TesterType",
                                       "TesterSerialNo", "CalibrationDate", "FirmwareVersion", "BaudRate", "DataBits",
                                       "Parity", "StopBits"}},
        {QStringLiteral("Result"), {"Id", "ResultSetId", "TestId", "Status", "ResultLimit", "Result", "ResultACDC",
                                    "ResultGreaterThan", "SingleFaultCondition", "MainsPolarity", "PatientConnection",
                                    "PatientAuxConnection", "CustomName", "CustomUnits", "Data"}},
        {QStringLiteral("MetaInfo"), {"Id", "VersionMajor", "VersionMinor", "VersionPatch"}},
        {QStringLiteral("RefGraphs"), {"Id", "Name", "NumPoints", "Points"}},
    };
}

template <typename T>
T* findVisible()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

} // namespace

// Qt Test calls the private slots in the order they are declared, runs a slot once for each row of
// its _data partner, and calls cleanup() after each of those runs. The tests share one fixture, so
// they may reuse file names but must not count on what an earlier test left in a file.
class TestScriptJobs : public QObject
{
    Q_OBJECT

private:
    SchemaFixture m_fixture;
    // Never reset, so two scripts made for one job get different files: script1.sql, then
    // script2.sql.
    int m_scriptSerial = 0;

    // Returns the full path, ready to hand to a job. The file is closed when the local QFile goes
    // out of scope, so the job finds the whole text on disk.
    QString writeScript(const QByteArray& text)
    {
        const QString path = m_fixture.path(QStringLiteral("script%1.sql").arg(++m_scriptSerial));
        QFile file(path);
        // Opened without QIODevice::Text, so the bytes are stored as given; otherwise line ends
        // could be translated, and the rows that test "\n" against "\r\n" would mean something
        // else on another platform.
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }
    // Returns the path, or an empty string if a statement failed, which callers can test with
    // isEmpty().
    QString newDatabase(const QString& name, const QStringList& statements)
    {
        const QString file = m_fixture.path(name);
        // The rows of a data-driven test use the same name; without this, CREATE TABLE T would
        // fail from the second row on.
        QFile::remove(file);
        return m_fixture.execute(file, statements) ? file : QString();
    }
    // Gives the rows of T in the order they were inserted, such as "1|2|3". For an empty table
    // group_concat gives NULL, which becomes an empty string, so "" stands for "nothing was kept"
    // in the expectations.
    QString values(const QString& file)
    {
        return m_fixture.value(file, QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT x FROM T ORDER BY rowid)")).toString();
    }
    // Gives back the result of exec(): 1 when the script ran to its end, 0 when it failed or was
    // aborted.
    int runScriptJob(Database* db, const QString& script)
    {
        ExecSqlScriptThread thread(db, script, nullptr);
        return thread.exec();
    }

private slots:
    void initTestCase() { DialogProgress::useForDatabaseJobs(); }
    // Puts back settings that outlive a single test, such as the dialog factory that
    // runsWithoutADialogKind() clears. It is done here and not at the end of that test, because a
    // failed QCOMPARE returns early and would skip it.
    void cleanup()
    {
        DialogProgress::useForDatabaseJobs();
        DatabaseSchema::setScriptsFolder(QString());
    }

    // --- statement by statement -------------------------------------------------------------

    void statementsOfAScript_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("stored");
        // Number of progress reports expected, one for each statement that succeeded.
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("completes");
        QTest::newRow("three_statements")
            << QByteArray("INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);\nINSERT INTO T VALUES (3);\n") << "1|2|3" << 3 << true;
        QTest::newRow("statement_over_several_lines") << QByteArray("INSERT INTO T\nVALUES\n(1);\nINSERT INTO T VALUES (2);\n")
                                                      << "1|2" << 2 << true;
        QTest::newRow("blank_lines_between") << QByteArray("\nINSERT INTO T VALUES (1);\n\n\nINSERT INTO T VALUES (2);\n\n")
                                             << "1|2" << 2 << true;
        // The first line ends in a blank after the semicolon, so it does not close the statement.
        // Both lines stay one INSERT, and the stored text keeps its line break.
        QTest::newRow("semicolon_then_blank_does_not_end")
            << QByteArray("INSERT INTO T VALUES ('a; \nb');\n") << "a; \nb" << 1 << true;
        // Text after the last closing semicolon is not run, yet the job counts as complete: one
        // row, one step.
        QTest::newRow("last_statement_without_semicolon")
            << QByteArray("INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2)\n") << "1" << 1 << true;
        QTest::newRow("windows_line_ends") << QByteArray("INSERT INTO T VALUES (1);\r\nINSERT INTO T VALUES (2);\r\n")
                                           << "1|2" << 2 << true;
        QTest::newRow("empty_script") << QByteArray() << "" << 0 << true;
        // The first INSERT succeeds and reports its step before the second fails, hence one step
        // but no row: the rollback takes the 1 away again.
        QTest::newRow("failing_statement_rolls_back")
            << QByteArray("INSERT INTO T VALUES (1);\nINSERT INTO Nowhere VALUES (2);\nINSERT INTO T VALUES (3);\n") << "" << 1
            << false;
        // The blank after the first semicolon joins both lines into one statement, which fails as
        // a whole. That is why not even the first step is reported.
        QTest::newRow("joined_statements_fail")
            << QByteArray("INSERT INTO T VALUES (1); \nINSERT INTO T VALUES (2);\n") << "" << 0 << false;
    }
    void statementsOfAScript()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, stored);
        QFETCH(int, steps);
        QFETCH(bool, completes);
        const QString file = newDatabase(QStringLiteral("split.db"), {QStringLiteral("CREATE TABLE T (x)")});
        QVERIFY(!file.isEmpty());
        SqliteTestDatabase db(file);
        ReportCapture capture;
        {
            // The job lives only in this block, so the checks after it see the database as it is
            // once the job is gone.
            ExecSqlScript job(writeScript(script), &db);
            // The spies are connected before start(), so that no early signal is missed.
            QSignalSpy progress(&job, &ThreadObject::updateProgress);
            QSignalSpy done(&job, &ThreadObject::done);
            QSignalSpy abort(&job, &ThreadObject::abort);
            QVERIFY(job.start());
            // Waits for either end while serving events, so a row that ends the wrong way fails at
            // once in the counts below and not by a timeout.
            QTRY_VERIFY(done.count() + abort.count() > 0);
            QVERIFY(!job.isStepping()); // no step after the end
            QCOMPARE(done.count(), completes ? 1 : 0);
            QCOMPARE(abort.count(), completes ? 0 : 1);
            QCOMPARE(progress.count(), steps);
            // Starting from zero, the strict comparison also demands that the first report is
            // above 0 and that no value comes twice.
            float last = 0.0f;
            for (const QList<QVariant>& report : progress) {
                QVERIFY(report.first().toFloat() > last);
                last = report.first().toFloat();
            }
            QVERIFY(last <= 1.0f);
        }
        // Holds for both outcomes: a failed script too must leave no open transaction and a good
        // status, so that the connection can be used again.
        QVERIFY(!db.inTransaction());
        QVERIFY(db.sqlStatus());
        QCOMPARE(values(file), stored);
        // The two counts together say that a failure raises exactly one report, and that it is the
        // one with code 3.
        QCOMPARE(capture.count(Critical, 3), completes ? 0 : 1);
        QCOMPARE(capture.count(), completes ? 0 : 1);
        // The report has to quote the statement that failed, not only the error.
        if (!completes)
            QVERIFY(capture.reports().first().text.startsWith(QStringLiteral("command: INSERT INTO ")));
    }

    // A last step fills the second half of the progress, with its own line, after the scripts
    // filled the first: the bar never stands at its end while work is left.
    void lastStepShownInTheProgress()
    {
        const QString file = newDatabase(QStringLiteral("last.db"), {QStringLiteral("CREATE TABLE T (x)")});
        SqliteTestDatabase db(file);
        {
            ExecSqlScript job(writeScript("INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);\n"), &db);
            // The step has to be set before start(). Its progress runs from 0 to 1 on its own
            // scale and is mapped to the upper half of the bar: 0.5 becomes 0.5 + 0.5 / 2 = 0.75.
            // The 2.0 is out of range on purpose and must not push the bar past 1.0.
            job.setLastStep(
                [](Database& database, const ExecSqlScript::StepProgress& progress) {
                    progress(0.5f);
                    progress(2.0f);
                    return ExecSqlScript::runStatement(database, QStringLiteral("INSERT INTO T VALUES (3)"));
                },
                QStringLiteral("Last step"));
            QSignalSpy progress(&job, &ThreadObject::updateProgress);
            QSignalSpy info(&job, &ThreadObject::setInfo);
            QSignalSpy done(&job, &ThreadObject::done);
            QVERIFY(job.start());
            QTRY_COMPARE(done.count(), 1);
            QList<float> fractions;
            for (const QList<QVariant>& report : progress)
                fractions << report.first().toFloat();
            QCOMPARE(fractions.size(), 5);
            // Only the bounds of the first share are fixed: above zero and below the half at which
            // the scripts end.
            QVERIFY2(fractions.at(0) > 0.0f && fractions.at(0) < fractions.at(1), qPrintable(QString::number(fractions.at(0))));
            QCOMPARE(fractions.mid(1), (QList<float>{0.5f, 0.5f, 0.75f, 1.0f}));
            QCOMPARE(info.count(), 1);
            // Index 1 is the detail line of the dialog, as progressDialogReports() shows for
            // setInfo().
            QCOMPARE(info.first(), (QList<QVariant>{1, QStringLiteral("Last step")}));
        }
        // The 3 shows that the row written by the last step is kept together with those of the
        // script.
        QCOMPARE(values(file), QStringLiteral("1|2|3"));
    }

    // The key texts' step tells how far it has come as it reads the rows, to the end.
    void keyTextsTellTheirProgress()
    {
        SchemaFixture& fixture = m_fixture;
        const QString current = fixture.createCurrent(QStringLiteral("keys.db"));
        QVERIFY2(!current.isEmpty(), qPrintable(fixture.lastError()));
        QStringList rows;
        // Enough rows for several progress reports, each name with a blank at both ends so that
        // there is something to change. They go in as one INSERT, which is much quicker than 9000
        // separate ones.
        for (int id = 1; id <= 9000; ++id)
            rows << QStringLiteral("(%1, ' Pump %1 ', NULL)").arg(id);
        QVERIFY(fixture.execute(current, {QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES ") + rows.join(',')}));
        SqliteTestDatabase db(current);
        QList<float> told;
        QVERIFY(StoredKeyTexts::bringToKeyForm(db, [&told](float fraction) { told << fraction; }));
        // At least three reports, so that a step which only tells its end does not pass.
        QVERIFY2(told.size() >= 3, qPrintable(QString::number(told.size())));
        QCOMPARE(told.last(), 1.0f);
        for (int i = 1; i < told.size(); ++i)
            QVERIFY(told.at(i) > told.at(i - 1));
        // The row with the highest Id is looked at, to show that the work went on to the last
        // rows: ' Pump 9000 ' has lost its outer blanks.
        QCOMPARE(fixture.value(current, QStringLiteral("SELECT Name FROM Asset WHERE Id=9000")).toString(),
                 QStringLiteral("Pump 9000"));
    }

    // --- behind the progress dialog ----------------------------------------------------------

    void jobRunsBehindTheDialog()
    {
        const QString file = newDatabase(QStringLiteral("job.db"), {QStringLiteral("CREATE TABLE T (x)")});
        SqliteTestDatabase db(file);
        ExecSqlScriptThread thread(&db, writeScript("INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);\n"), nullptr);
        // The dialog exists before exec() and comes from the factory set in initTestCase(). The
        // unqualified name is the class for database jobs, not the Zv::DialogProgress from which
        // ScriptedWork derives.
        auto* dialog = qobject_cast<DialogProgress*>(thread.progressDialog());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Creating New Database ..."));
        QCOMPARE(thread.exec(), 1);
        QVERIFY(!dialog->isAborted());
        // The dialog can still be read after exec(), as long as the thread object lives.
        QCOMPARE(dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), 100);
        QCOMPARE(values(file), QStringLiteral("1|2"));
    }

    void abortUndoesEverything()
    {
        const QString file = newDatabase(QStringLiteral("abort.db"), {QStringLiteral("CREATE TABLE T (x)")});
        SqliteTestDatabase db(file);
        QByteArray script;
        // Many more statements than the one that runs before the abort, so the job cannot end by
        // itself first.
        for (int i = 0; i < 200; ++i)
            script += "INSERT INTO T VALUES (" + QByteArray::number(i) + ");\n";
        HeldJobThread<ExecSqlScriptThread> thread(&db, writeScript(script), nullptr);
        auto* dialog = qobject_cast<DialogProgress*>(thread.progressDialog());
        bool stayedOpenOnEscape = false;
        ModalAnswerer answerer;
        // Has to be set up before exec(), which returns only when the job has ended; the answer is
        // given while the dialog is open. Its results go into locals and are checked later, since
        // a failed check in the lambda leaves only the lambda. The flag starts false, so an early
        // return there still fails the test.
        answerer.answerWith([&](QWidget* widget) {
            // The first statement has run; the job waits for the abort.
            QTRY_VERIFY_WITH_TIMEOUT(thread.isHeld(), 20000);
            QTest::keyClick(widget, Qt::Key_Escape);
            stayedOpenOnEscape = widget->isVisible();
            // A press without a release is enough to ask for the abort.
            QTest::mousePress(widget->findChild<QPushButton*>(QStringLiteral("abortButton")), Qt::LeftButton);
        });
        QCOMPARE(thread.exec(), 0);
        QVERIFY(stayedOpenOnEscape);
        QVERIFY(dialog->isAborted());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("detailedInfo"))->text(),
                 QStringLiteral("Aborting... Please wait while the task terminates ..."));
        // At least one INSERT had run by then, so a count of zero means that it was rolled back,
        // not that nothing was started.
        QCOMPARE(m_fixture.value(file, QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
        QVERIFY(!db.inTransaction());
        QVERIFY(db.sqlStatus());
    }

    void failuresEndTheJob_data()
    {
        // Holds either the name of a script file that does not exist or the text of a script; the
        // test tells them apart by the ending ".sql".
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("code");
        QTest::newRow("script_file_missing") << "missing.sql" << 513;
        QTest::newRow("statement_fails") << "INSERT INTO T VALUES (1);\nSELECT * FROM Nowhere;\n" << 3;
    }
    void failuresEndTheJob()
    {
        QFETCH(QString, script);
        QFETCH(int, code);
        const QString file = newDatabase(QStringLiteral("fail.db"), {QStringLiteral("CREATE TABLE T (x)")});
        SqliteTestDatabase db(file);
        // Nothing writes missing.sql: writeScript() uses only names such as script7.sql, so the
        // path stays without a file.
        const QString path = script.endsWith(QLatin1String(".sql")) ? m_fixture.path(script) : writeScript(script.toUtf8());
        ReportCapture capture;
        ExecSqlScriptThread thread(&db, path, nullptr);
        QCOMPARE(thread.exec(), 0);
        // A failure leaves the dialog in the same aborted state as an abort by the user.
        QVERIFY(qobject_cast<DialogProgress*>(thread.progressDialog())->isAborted());
        QCOMPARE(capture.count(Critical, code), 1);
        QCOMPARE(capture.count(), 1);
        // Empty in both rows: with the missing file nothing ran, and with the failing SELECT the
        // INSERT before it was undone.
        QCOMPARE(values(file), QString());
        QVERIFY(db.sqlStatus());
        QVERIFY(!db.inTransaction());
    }

    void scriptsOfOneJobStandOrFallTogether_data()
    {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("stored");
        QTest::newRow("both_run") << QByteArray("INSERT INTO T VALUES (2);\n") << "1|2";
        QTest::newRow("second_fails") << QByteArray("INSERT INTO T VALUES (2);\nINSERT INTO Nowhere VALUES (3);\n") << "";
        // A null byte array means "no such file" here, which the test checks with isNull(); an
        // empty but non-null one would be written out as an empty script.
        QTest::newRow("second_missing") << QByteArray() << "";
    }
    void scriptsOfOneJobStandOrFallTogether()
    {
        QFETCH(QByteArray, second);
        QFETCH(QString, stored);
        const QString file = newDatabase(QStringLiteral("outer.db"), {QStringLiteral("CREATE TABLE T (x)")});
        SqliteTestDatabase db(file);
        const QStringList scripts{writeScript("INSERT INTO T VALUES (1);\n"),
                                  second.isNull() ? m_fixture.path(QStringLiteral("missing.sql")) : writeScript(second)};
        ReportCapture capture;
        // Both scripts go to one job and share its outcome, so a failure in the second also
        // removes the 1 that belongs to the first.
        ExecSqlScriptThread thread(&db, scripts, nullptr);
        // The expected text doubles as the expected outcome: empty means failure, with result 0
        // and one report.
        QCOMPARE(thread.exec(), stored.isEmpty() ? 0 : 1);
        QCOMPARE(values(file), stored);
        QCOMPARE(capture.count(), stored.isEmpty() ? 1 : 0);
        QVERIFY(!db.inTransaction());
    }

    void runsWithoutADialogKind()
    {
        // Cleared before the thread is made, so that it gets no dialog. The job must run and keep
        // its rows all the same; cleanup() sets the factory again.
        setProgressDialogFactory(nullptr);
        const QString file = newDatabase(QStringLiteral("plain.db"), {QStringLiteral("CREATE TABLE T (x)")});
        SqliteTestDatabase db(file);
        ExecSqlScriptThread thread(&db, writeScript("INSERT INTO T VALUES (1);\n"), nullptr);
        QVERIFY(!thread.progressDialog());
        QCOMPARE(thread.exec(), 1);
        QCOMPARE(values(file), QStringLiteral("1"));
    }

    // --- the shipped scripts -----------------------------------------------------------------

    void shippedScriptsGiveTheCurrentSchema_data()
    {
        QTest::addColumn<bool>("fromVersion200");
        QTest::newRow("created_by_full_schema") << false;
        QTest::newRow("updated_from_2_0_0") << true;
    }
    void shippedScriptsGiveTheCurrentSchema()
    {
        QFETCH(bool, fromVersion200);
        // With no statements, newDatabase() hands over a file without tables for the full schema
        // script to fill.
        const QString file = fromVersion200 ? m_fixture.createVersion200(QStringLiteral("shipped.db"))
                                            : newDatabase(QStringLiteral("shipped.db"), {});
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        SqliteTestDatabase db(file);
        ReportCapture capture;
        if (fromVersion200) {
            QVERIFY(db.checkSchema());
            // A plain CREATE TABLE would fail if MetaInfo were already there, so the 2.0.0 file
            // has to come without it. The version starts at 2.0.0 in this row and must read 2.6.5
            // after the updates.
            QVERIFY(m_fixture.execute(file, {QStringLiteral("CREATE TABLE MetaInfo (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                            "VersionMajor INTEGER, VersionMinor INTEGER, VersionPatch INTEGER)"),
                                             QStringLiteral("INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) "
                                                            "VALUES (2, 0, 0)")}));
            const QFileInfoList updates = DatabaseSchema::updateScripts(DatabaseSchema::sqliteUpdatePattern());
            // Without this count, an empty list, as from a wrong scripts folder, would make the
            // loop below pass without running anything. A new update script means changing this
            // number and the version checked below.
            QCOMPARE(updates.size(), 5);
            // The scripts run in the order of the list, each as a job of its own, so a later one
            // finds the work of the earlier ones committed.
            for (const QFileInfo& update : updates)
                QCOMPARE(runScriptJob(&db, update.absoluteFilePath()), 1);
        } else {
            QCOMPARE(runScriptJob(&db, DatabaseSchema::scriptPath(DatabaseSchema::sqliteSchemaScript())), 1);
        }
        QCOMPARE(capture.count(), 0);

        QVERIFY(db.checkSchema());
        int major = 0, minor = 0, patch = 0;
        QVERIFY(db.version(major, minor, patch));
        // Joined into one text, so that a failure shows the whole version and not a single number.
        QCOMPARE(QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch), QStringLiteral("2.6.5"));
        QVERIFY(db.isSchemaUpToDate(major, minor, patch, DatabaseSchema::sqliteUpdatePattern()));
        const QMap<QString, QStringList> expected = programColumns();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // Sorted on both sides, since a column added by ALTER TABLE comes last in an updated
            // file but may stand elsewhere in a newly created one.
            QStringList found = m_fixture.columns(file, it.key());
            QStringList wanted = it.value();
            found.sort();
            wanted.sort();
            QCOMPARE(found, wanted);
        }
        // Each entry is the index name with its columns in index order. Sorting makes the order of
        // the tables irrelevant, but the expected list has to be in the same order:
        // IX_ResultSet_Alert comes before IX_Result_Alert because 'S' sorts before '_'.
        QStringList indexes;
        for (const QString& table : DatabaseSchema::programTables())
            indexes << m_fixture.indexes(file, table);
        indexes.sort();
        QCOMPARE(indexes, QStringList({"IX_AppliedPart_AssetId(AssetId)", "IX_Asset_LocationId(LocationId)",
                                       "IX_Asset_Name_SerialNo(Name,SerialNo)", "IX_Client_Name(Name)",
                                       "IX_Equipment_Manufacturer_Model_SerialNo_EquipmentClass(Manufacturer,Model,"
                                       "SerialNo,EquipmentClass)",
                                       "IX_GlobalTestSequence_Name_InstrumentType(Name,InstrumentType)",
                                       "IX_Instrument_InstrumentType_SerialNo(InstrumentType,SerialNo)",
                                       "IX_Location_SiteId_Name(SiteId,Name)",
                                       "IX_ResultSet_Alert(OverallResult)", "IX_ResultSet_AssetId_Date(AssetId,Date)",
                                       "IX_Result_Alert(ResultSetId,TestId)", "IX_Result_ResultSetId(ResultSetId)",
                                       "IX_Site_ClientId_Name(ClientId,Name)",
                                       "IX_TestSequence_AssetId_InstrumentType(AssetId,InstrumentType)"}));
    }

    // The same two origins: delete rules have to be alike in a created and in an updated file.
    void keysAndDeleteRules_data() { shippedScriptsGiveTheCurrentSchema_data(); }
    void keysAndDeleteRules()
    {
        QFETCH(bool, fromVersion200);
        QString file;
        if (fromVersion200) {
            file = m_fixture.createVersion200(QStringLiteral("rules.db"));
            QVERIFY(m_fixture.execute(file, {QStringLiteral("CREATE TABLE MetaInfo (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                            "VersionMajor INTEGER, VersionMinor INTEGER, VersionPatch INTEGER)")}));
            // Here the fixture runs the updates directly, without a job or a dialog.
            for (const QFileInfo& update : DatabaseSchema::updateScripts(DatabaseSchema::sqliteUpdatePattern()))
                QVERIFY(m_fixture.runScript(file, update.absoluteFilePath()));
        } else {
            file = m_fixture.createCurrent(QStringLiteral("rules.db"));
        }
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        // Two separate trees: client 1 holds site 10 and location 100, client 2 holds site 20 and
        // location 200. The recycled asset 1001 belongs to the first and has result set 50; the
        // live asset 1000 belongs to the second and has 51 and 52. A delete that reaches too far
        // or not far enough therefore shows in the Ids that are left.
        QVERIFY2(m_fixture.execute(file, {
            "INSERT INTO Client (Id, Name) VALUES (1, 'Northfield'), (2, 'Harbour')",
            "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main'), (20, 2, 'Quay')",
            "INSERT INTO Location (Id, SiteId, Name) VALUES (100, 10, 'ICU'), (200, 20, 'Store')",
            "INSERT INTO Equipment (Id, Manufacturer, Model) VALUES (5, 'Acme', 'P1')",
            "INSERT INTO Asset (Id, Name, LocationId, EquipmentId) VALUES (1000, 'live', 200, 5)",
            "INSERT INTO Asset (Id, Name, LocationId, EquipmentId, DeletedLocation) VALUES "
            "(1001, 'recycled', 100, 5, 'Northfield / Main / ICU')",
            "INSERT INTO AppliedPart (AssetId, Name) VALUES (1001, 'ECG'), (1000, 'SpO2')",
            "INSERT INTO TestSequence (AssetId, Name) VALUES (1001, 'yearly'), (1000, 'monthly')",
            "INSERT INTO ResultSet (Id, AssetId) VALUES (50, 1001), (51, 1000), (52, 1000)",
            "INSERT INTO Result (ResultSetId, TestId) VALUES (50, 17), (51, 17), (52, 17)",
        }), qPrintable(m_fixture.lastError()));

        // Deleting a client takes its sites and locations; the recycled asset stays, place kept.
        QVERIFY2(m_fixture.execute(file, {"DELETE FROM Client WHERE Id=1"}), qPrintable(m_fixture.lastError()));
        QCOMPARE(m_fixture.value(file, "SELECT group_concat(Id) FROM Site").toString(), QStringLiteral("20"));
        QCOMPARE(m_fixture.value(file, "SELECT group_concat(Id) FROM Location").toString(), QStringLiteral("200"));
        // Location 100 is gone by now, yet the asset still names it. A delete rule on this column,
        // be it cascade, set null or refusal, would break this.
        QCOMPARE(m_fixture.value(file, "SELECT LocationId FROM Asset WHERE Id=1001").toInt(), 100);

        // A result set goes with its results; emptying the recycle bin takes the asset's rows.
        QVERIFY(m_fixture.execute(file, {"UPDATE Asset SET LatestResultSetId=51 WHERE Id=1000",
                                         "DELETE FROM ResultSet WHERE Id=52",
                                         "DELETE FROM Asset WHERE DeletedLocation IS NOT NULL"}));
        // 52 was deleted directly and 50 went with asset 1001, each taking its result along, so
        // only the one of 51 is left.
        QCOMPARE(m_fixture.value(file, "SELECT group_concat(ResultSetId) FROM Result").toString(), QStringLiteral("51"));
        QCOMPARE(m_fixture.value(file, "SELECT group_concat(Name) FROM AppliedPart").toString(), QStringLiteral("SpO2"));
        QCOMPARE(m_fixture.value(file, "SELECT group_concat(Name) FROM TestSequence").toString(), QStringLiteral("monthly"));
        QCOMPARE(m_fixture.value(file, "SELECT group_concat(Id) FROM ResultSet").toString(), QStringLiteral("51"));

        // Keys are never given again.
        QVERIFY(m_fixture.execute(file, {"INSERT INTO ResultSet (AssetId) VALUES (1000)"}));
        // The highest Id left is 51, but 52 was in use before. A plain integer key would give 52
        // again; 53 shows that used keys are remembered, as AUTOINCREMENT does.
        QCOMPARE(m_fixture.value(file, "SELECT max(Id) FROM ResultSet").toInt(), 53);

        // Rows of a missing parent are refused.
        QVERIFY(!m_fixture.execute(file, {"INSERT INTO Result (ResultSetId) VALUES (999)"}));
    }

    // --- the progress dialogs ----------------------------------------------------------------

    void remainingTimeEstimate_data()
    {
        QTest::addColumn<float>("elapsed");
        QTest::addColumn<float>("fraction");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // The expected seconds fit elapsed * (1 - fraction) / fraction, cut to a whole number,
        // plus one: 10 * 0.5 / 0.5 + 1 = 11.
        QTest::newRow("half_after_10s") << 10.0f << 0.5f << 11 << "11s";
        QTest::newRow("quarter_after_600s") << 600.0f << 0.25f << 1801 << "30m 1s";
        // 4001 seconds are 1h 6m 41s; from an hour on the text leaves the seconds out.
        QTest::newRow("half_after_4000s") << 4000.0f << 0.5f << 4001 << "1h 6m";
        // As a float, 0.1 lies slightly above a tenth, so the exact remainder is just below 1800.
        // Cut to 1799, plus one, it gives 1800 and not 1801.
        QTest::newRow("tenth_after_200s_float") << 200.0f << 0.1f << 1800 << "30m 0s";
        QTest::newRow("done") << 30.0f << 1.0f << 1 << "1s";
        // With nothing done there is no pace to go by and a division by zero to avoid; -1 stands
        // for "unknown".
        QTest::newRow("nothing_done_yet") << 5.0f << 0.0f << -1 << "";
    }
    void remainingTimeEstimate()
    {
        QFETCH(float, elapsed);
        QFETCH(float, fraction);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(DialogProgress::remainingSeconds(elapsed, fraction), seconds);
        // There is no text for the unknown case, so remainingText() is asked only for real values.
        if (seconds >= 0)
            QCOMPARE(DialogProgress::remainingText(seconds), text);
    }

    void progressDialogReports()
    {
        DialogProgress dialog(QStringLiteral("Downloading ..."), nullptr);
        // Milliseconds that move only when the test moves them, so the estimates below do not
        // depend on how fast the machine is.
        qint64 now = 5000;
        dialog.setClock([&now]() { return now; });
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        auto* remaining = dialog.findChild<QLabel*>(QStringLiteral("timeRemaining"));
        auto* finish = dialog.findChild<QLabel*>(QStringLiteral("finishTime"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Downloading ..."));
        QCOMPARE(bar->value(), 0);

        // A quarter done before the dialog heard of any: the pace is measured from there.
        dialog.updateProgress(0.25f);
        QCOMPARE(bar->value(), 25);
        // One report gives a starting point but no pace yet.
        QCOMPARE(remaining->text(), QStringLiteral("Unknown"));
        now += 10000; // a quarter more in ten seconds: the half left in twenty, shown rounded up
        dialog.updateProgress(0.5f);
        QCOMPARE(remaining->text(), QStringLiteral("21s"));
        // Only the form of the finish time is checked, not its value.
        QVERIFY(QTime::fromString(finish->text(), QStringLiteral("HH:mm:ss")).isValid());

        // A negative fraction means that the length is unknown: a maximum of 0 is how QProgressBar
        // shows a busy bar, and the estimates made so far no longer hold.
        dialog.updateProgress(-1.0f);
        QCOMPARE(bar->maximum(), 0);
        QCOMPARE(remaining->text(), QStringLiteral("Unknown"));
        QCOMPARE(finish->text(), QStringLiteral("Unknown"));
        dialog.updateProgress(0.5f); // only restarts the clock
        QCOMPARE(remaining->text(), QStringLiteral("Unknown"));
        // The range comes back with the first real fraction, and the bar stands at its value at
        // once.
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 50);
        // 99.9 is cut to 99 and not rounded, so that 100 is seen only when the work is really
        // done.
        dialog.updateProgress(0.999f);
        QCOMPARE(bar->value(), 99);
        dialog.updateProgress(1.0f);
        QCOMPARE(bar->value(), 100);
        // Values above one are held at the end of the bar.
        dialog.updateProgress(1.5f);
        QCOMPARE(bar->value(), 100);

        // Index 0 is the window title and 1 the detail line; the text for index 2 must show up in
        // neither.
        dialog.setInfo(0, QStringLiteral("Title"));
        dialog.setInfo(1, QStringLiteral("Record 3"));
        dialog.setInfo(2, QStringLiteral("ignored"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Title"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("detailedInfo"))->text(), QStringLiteral("Record 3"));
    }

    void progressDialogEndsOnlyByAcceptOrAbort()
    {
        DialogProgress dialog(QStringLiteral("Uploading ..."), nullptr);
        QSignalSpy abortRequests(&dialog, &DialogProgress::progressAbortRequest);
        bool openAfterEscape = false;
        bool openAfterAbortButton = false;
        // Fires once exec() runs its event loop. The order matters: Escape and reject() come first
        // and must leave the dialog open, the button then only sends a request, and abort() at
        // last ends exec().
        QTimer::singleShot(0, &dialog, [&]() {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            dialog.reject();
            openAfterEscape = dialog.isVisible();
            QTest::mousePress(dialog.findChild<QPushButton*>(QStringLiteral("abortButton")), Qt::LeftButton);
            openAfterAbortButton = dialog.isVisible();
            dialog.abort();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(openAfterEscape);
        QVERIFY(openAfterAbortButton);
        // Only the button sends the request; Escape, reject() and abort() add none.
        QCOMPARE(abortRequests.count(), 1);
        QVERIFY(dialog.isAborted());
        // After an abort the bar is left busy, with no percentage.
        QCOMPARE(dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"))->maximum(), 0);

        DialogProgress accepted(QStringLiteral("Downloading ..."), nullptr);
        QTimer::singleShot(0, &accepted, &QDialog::accept);
        QCOMPARE(accepted.exec(), int(QDialog::Accepted));
        QVERIFY(!accepted.isAborted());
    }

    void workThatEndsEarlyShowsNoDialog()
    {
        QWidget parent;
        // A cursor of the test's own lies under the wait cursor. If the work restored once too
        // often, this one would be gone; if it did not restore at all, the wait cursor would still
        // be on top.
        QApplication::setOverrideCursor(Qt::CrossCursor);
        bool shown = false;
        {
            ScriptedWork work(&parent, [](ScriptedWork* self) { self->updateProgress(50); });
            // The dialog is made as a child of the given parent when the work object is
            // constructed, so it can be found before exec(). The wait cursor is set by then as
            // well.
            auto* dialog = parent.findChild<QProgressDialog*>();
            QVERIFY(dialog);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QTimer watcher;
            // Looks at the dialog from the event loop of exec(), about every millisecond, and
            // keeps a sighting even if the dialog is hidden again.
            connect(&watcher, &QTimer::timeout, [&]() { shown = shown || dialog->isVisible(); });
            watcher.start(1);
            QCOMPARE(work.exec(), 1);
            QVERIFY(!dialog->isVisible());
        }
        QVERIFY(!shown);
        // The wait cursor was taken away exactly once.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        // Removes the cursor set by this test; the stack must then be empty, as later tests check
        // for that.
        QApplication::restoreOverrideCursor();
        QVERIFY(!QApplication::overrideCursor());
    }

    void dialogShowsWhenWorkLastsLonger()
    {
        QWidget parent;
        QSemaphore shown;
        std::atomic<bool> visibleEarly{false};
        // The work lasts until the dialog has been shown, so the test needs no guessed duration.
        // The limit of 60 seconds lets a dialog that never shows end in a failed check and not in
        // a hang.
        ScriptedWork work(&parent, [&](ScriptedWork*) { shown.tryAcquire(1, 60000); });
        auto* dialog = parent.findChild<QProgressDialog*>();
        bool showedOnce = false;
        ScriptJobsShowWatcher watcher(dialog, [&]() {
            showedOnce = true;
            shown.release();
        });
        QTimer early;
        // One look after 20 ms, far inside the 300 ms given to exec(), when the dialog still has
        // to be hidden.
        early.setSingleShot(true);
        connect(&early, &QTimer::timeout, [&]() { visibleEarly = dialog->isVisible(); });
        early.start(20);
        QCOMPARE(work.exec(300), 1);
        QVERIFY(showedOnce);
        QVERIFY(!visibleEarly);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    void cancelTurnsTheDialogIntoABusyBox()
    {
        QWidget parent;
        // The three semaphores fix the order between the work and the test: clicked lets the work
        // go on after Cancel, reported tells that its second report was made, and release lets it
        // end once the dialog has been read.
        QSemaphore clicked;
        QSemaphore reported;
        QSemaphore release;
        // Atomic because the work writes it while the test runs its event loop.
        std::atomic<bool> sawCancel{false};
        ScriptedWork work(&parent, [&](ScriptedWork* self) {
            self->updateProgress(10);
            clicked.tryAcquire(1, 60000);
            sawCancel = self->wasCanceled();
            self->updateProgress(77); // ignored after the cancel
            reported.release();
            release.tryAcquire(1, 60000);
        });
        work.setWindowTitle(QStringLiteral("Updating Database..."));
        work.setLabelText(QStringLiteral("Updating database from V2.0 to V2.1"));
        work.setCancelText(QStringLiteral("Aborting current operation"));
        auto* dialog = parent.findChild<QProgressDialog*>();
        QString label;
        // Several of these start with the opposite of what is expected, such as -1 or true for the
        // cancel button, so that a driver which never gets to its click fails the test.
        int maximum = -1;
        int valueAfterCancel = -1;
        bool hadCancelButton = true;
        bool cursorBackDuringWork = false;
        Qt::WindowFlags flags;
        bool done = false;
        // Runs inside exec()'s loop: once the first report has arrived (the wait cursor gone, the
        // bar at 10), the user presses Cancel while the work still runs.
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&]() {
            if (done)
                return;
            cursorBackDuringWork = QApplication::overrideCursor() == nullptr;
            // Each tick checks afresh and gives up until the dialog is visible, the first report
            // has reached the bar and the wait cursor is gone.
            if (!dialog->isVisible() || dialog->value() < 10 || !cursorBackDuringWork)
                return;
            done = true;
            driver.stop();
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            clicked.release();
            // The work has made its report after the cancel; whatever it posted is delivered.
            QVERIFY(reported.tryAcquire(1, 60000));
            // Without this, a report of 77 might still be waiting in the queue, and the value
            // check would pass only because it came too early.
            QCoreApplication::sendPostedEvents();
            // Copied while the work is still held at release, so the dialog is seen in its busy
            // state and not after exec() has ended.
            label = dialog->labelText();
            maximum = dialog->maximum();
            valueAfterCancel = dialog->value();
            hadCancelButton = dialog->findChild<QPushButton*>() != nullptr;
            flags = dialog->windowFlags();
            release.release();
        });
        driver.start(5);
        // Gives 0 because of the cancel, although the body itself ran to its end.
        QCOMPARE(work.exec(0), 0);
        QVERIFY(sawCancel);
        QVERIFY(cursorBackDuringWork);
        QCOMPARE(label, QStringLiteral("Aborting current operation"));
        QCOMPARE(maximum, 0);
        QVERIFY(valueAfterCancel != 77);
        QVERIFY(!hadCancelButton);
        // The user must not be able to close the busy box from the title bar. Qt leaves out the
        // default title bar buttons only when CustomizeWindowHint is set, so both flags are
        // checked.
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(flags & Qt::CustomizeWindowHint);
        // Checked again, in case the ignored report was delivered only while exec() was ending.
        QVERIFY(dialog->value() != 77);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Updating Database..."));
        QVERIFY(!dialog->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it, or its meta-object would be missing at link time.
ORVALIS_TEST_MAIN(TestScriptJobs)
#include "tst_scriptjobs.moc"
