#include "HoldingProgram.h"
#include "ModalAnswerer.h"
#include "RemoteFixture.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "assets/TestResultsTab.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteTestDatabase.h"
#include "infusion/IrvenaClock.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>

#include <memory>

using RemoteFixture::openWindow;
using RemoteFixture::pickAssets;
using RemoteFixture::standIns;

namespace {

// Both texts are compared whole with ResultSet.Comments, so the line break and the blanks around
// the colons count.
const QString TimeoutComment = QStringLiteral(
    "Comms Port Error : A timeout error occurred during remote control mode.\nWARNING : Incomplete data.");
const QString UserStopComment = QStringLiteral("User stopped test.\nWARNING : Incomplete data.");

} // namespace

// Storing a channel's tests on a real database file: result sets, test rows and the channel's
// run list as the asset's sequence.
class TestIrvenaStoring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row too, so the rows of one function do not
    // see each other's results.
    void init();
    void cleanup();
    void cleanupTestCase();

    void sequenceOfThreeInOneSet();
    void endsAndComments_data();
    void endsAndComments();
    void userTestColumns();
    void anotherAssetStartsNewSet();
    void twoStepsInOneSecond();
    void sameSecondSetOfAnotherChannel();
    void passThenFailFailsSet();
    void declinedStoreStillSteps();
    void closingWithWaitingResults_data();
    void closingWithWaitingResults();

private:
    // Adds the tests on channel 0 and starts its sequence for the asset.
    void startSequence(const QList<IrvenaTestWidget::Kind>& kinds, int assetId);
    // Both helpers read the file named by m_file, so they are of use only after init has created
    // it.
    QList<QVariantList> rows(const QString& statement) { return m_schema.rows(m_file, statement); }
    QVariant value(const QString& statement) { return m_schema.value(m_file, statement); }

    SchemaFixture m_schema;
    QString m_file;
    // Lives from initTestCase to cleanupTestCase, while windows and databases come and go with
    // each test function.
    RemoteMainWindow* m_main = nullptr;
    // The window talks to this pseudo-terminal, so cleanup deletes the window first.
    std::unique_ptr<PtyInstrument> m_analyser;
    // Becomes null by itself when the window is destroyed, in which case the delete in cleanup
    // does nothing.
    QPointer<IrvenaManager> m_window;
    std::unique_ptr<ModalAnswerer> m_answerer;
    std::unique_ptr<AssetTabs> m_tabs;
    // Records the updateAsset signals of the test results tab; each entry's first argument is the
    // asset id.
    std::unique_ptr<QSignalSpy> m_refreshed;
};

void TestIrvenaStoring::initTestCase()
{
    RemoteFixture::registerStandIns();
    m_main = new RemoteMainWindow;
    setMainWindow(m_main);
    // The asset page's tabs, whose test results the window shows again after storing.
    m_tabs.reset(new AssetTabs);
    // The main window gets a plain pointer and m_tabs keeps the ownership; cleanupTestCase clears
    // the pointer before it deletes the tabs.
    m_main->tabs = m_tabs.get();
}

void TestIrvenaStoring::init()
{
    // Every expected time counts from here: after advance(60000) a test ends at 10:01:00.
    IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)));
    // The name comes from the test function alone, so all data rows of a function use the same
    // file name, one after the other.
    m_file = m_schema.createCurrent(QStringLiteral("store-%1.db").arg(QTest::currentTestFunction()));
    QVERIFY(!m_file.isEmpty());
    // Parents go in before their children: client 1, site 10, location 100, then the two assets.
    // The result set later repeats these names as text, for example Acme, Ward A and P1 for asset
    // 1.
    QVERIFY(m_schema.execute(
        m_file, {QStringLiteral("INSERT INTO Client (Id,Name) VALUES (1,'Acme')"),
                 QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (10,1,'Main')"),
                 QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (100,10,'Ward A')"),
                 QStringLiteral("INSERT INTO Asset (Id,Name,Description,SerialNo,LocationId,RetestPeriod) VALUES "
                                "(1,'Pump 1','volumetric','P1',100,12),(2,'Pump 2','syringe','P2',100,12)")}));
    // The new database is made current before the signal, so whoever handles connectNewDatabase
    // finds it in place.
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    emit m_main->connectNewDatabase();
    // Created after the connection signal, so that refreshes caused by switching databases are not
    // counted.
    m_refreshed.reset(new QSignalSpy(qobject_cast<TestResultsTab*>(m_tabs->testResultsTab()),
                                     &TestResultsTab::updateAsset));
    m_analyser.reset(new PtyInstrument);
    QVERIFY(m_analyser->isValid());
    m_answerer.reset(new ModalAnswerer);
    // Progress windows are left out, so they do not use up an answer that a test has queued for
    // the asset picker or a message box.
    m_answerer->passOver(RemoteFixture::isProgress);
    // The first name, Left, comes back in the tester serial number as [IRV-0042][Left]. The two
    // empty strings leave channels 3 and 4 without a name.
    m_window = openWindow(*m_analyser, {QStringLiteral("Left"), QStringLiteral("Mid"), QString(), QString()});
    QVERIFY(m_window);
    m_window->findChild<QLineEdit*>(QStringLiteral("ch1SequenceName"))->setText(QStringLiteral("Pump check"));
    // Index 0 must be the first test that the test function itself adds, so the list is emptied
    // last.
    standIns().clear();
}

void TestIrvenaStoring::cleanup()
{
    // The timeout is a static setting that would outlive the test; closingWithWaitingResults
    // leaves it at 1 ms.
    SqliteBusyWait::setTimeoutMs(0);
    // The window goes first, while the answerer, the terminal and the database it works with still
    // exist.
    delete m_window;
    m_answerer.reset();
    m_analyser.reset();
    m_refreshed.reset();
    // Sent while the old database is still current; only then is the current database cleared.
    emit m_main->disconnectOldDatabase();
    setCurrentDatabase(nullptr);
}

void TestIrvenaStoring::cleanupTestCase()
{
    m_main->tabs = nullptr;
    m_tabs.reset();
    setMainWindow(nullptr);
    delete m_main;
}

// Returns with the first test running for the asset. Later steps ask for no asset, so one queued
// picker answer serves the whole sequence.
void TestIrvenaStoring::startSequence(const QList<IrvenaTestWidget::Kind>& kinds, int assetId)
{
    // The kind's numeric value indexes this array, so the slot names have to stay in the order of
    // IrvenaTestWidget::Kind.
    const char* addSlots[] = {"addFlowVolumeTest", "addOcclusionTest", "addPCATest", "addUserTest"};
    for (IrvenaTestWidget::Kind kind : kinds)
        QMetaObject::invokeMethod(m_window, addSlots[kind]);
    // Queued before the start because the picker is modal and holds up startTestSequences until it
    // is answered. The id is captured by value since the lambda runs later.
    m_answerer->answerWith([assetId](QWidget* picker) { pickAssets(picker, {assetId}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
}

// Ends three passing steps a minute apart, going on with nextSequence after the first two, and
// then checks the one result set, its three rows and the saved run list.
void TestIrvenaStoring::sequenceOfThreeInOneSet()
{
    startSequence({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::Occlusion, IrvenaTestWidget::Pca}, 1);
    for (int step = 0; step < 3; ++step) {
        StandInTestWidget* test = standIns().at(step);
        QCOMPARE(m_window->activeTest(0), test);
        QCOMPARE(test->assetId(), 1);
        IrvenaClock::instance()->advance(60000);
        // The analyser reports the end of the test.
        m_window->session()->endTest(0, true, false, false);
        QCOMPARE(m_window->testTabIconKind(0, step), 2);
        if (step < 2) {
            QVERIFY(m_window->isSequenceRunning(0));
            QVERIFY(test->groupShown());
            QVERIFY(!test->stopEnabled());
            QCOMPARE(test->formTab(), 0);
            // Nothing is saved as the asset's sequence before the sequence is over.
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM TestSequence")).toInt(), 0);
            test->nextSequence();
        }
    }
    QVERIFY(!m_window->isSequenceRunning(0));
    QVERIFY(!m_window->activeTest(0));
    // The asset page shows the asset of the test released last, once it was stored.
    QCOMPARE(m_refreshed->count(), 1);
    QCOMPARE(m_refreshed->first().first().toInt(), 1);
    QCOMPARE(m_tabs->testResultsTab()->findChild<QTableView*>(QStringLiteral("resultSetsTable"))->model()->rowCount(),
             1);
    QCOMPARE(value(QStringLiteral("SELECT TesterType FROM ResultSet")).toInt(), 512);

    const QList<QVariantList> sets = rows(QStringLiteral(
        "SELECT Id, AssetId, OverallResult, Date, TestMode, TesterSerialNo, AssetMake, AssetModel, Comments, "
        "TestSequenceName, ClientName, LocationName, AssetSerialNo FROM ResultSet"));
    QCOMPARE(sets.size(), 1);
    const QVariantList& set = sets.first();
    QCOMPARE(set.at(1).toInt(), 1);
    QCOMPARE(set.at(2).toInt(), 1);
    // The set keeps the end time of its first test, 10:00:00 plus 60 s, although the last one
    // ended at 10:03:00.
    QCOMPARE(set.at(3).toString(), QStringLiteral("2024-05-06T10:01:00"));
    QCOMPARE(set.at(4).toInt(), 1);
    QCOMPARE(set.at(5).toString(), QStringLiteral("[IRV-0042][Left]"));
    QCOMPARE(set.at(6).toString(), QStringLiteral("Halvern Irvena Make"));
    QCOMPARE(set.at(7).toString(), QStringLiteral("Halvern Irvena Model"));
    QCOMPARE(set.at(8).toString(), QString());
    // The set's sequence name is not the text typed into ch1SequenceName; that one, Pump check, is
    // found in TestSequence.Name below.
    QCOMPARE(set.at(9).toString(), QStringLiteral("Irvena Test Import"));
    QCOMPARE(set.at(10).toString(), QStringLiteral("Acme"));
    QCOMPARE(set.at(11).toString(), QStringLiteral("Ward A"));
    QCOMPARE(set.at(12).toString(), QStringLiteral("P1"));

    const QList<QVariantList> tests =
        rows(QStringLiteral("SELECT ResultSetId, TestId, Status, Result, ResultGreaterThan, CustomName, length(Data) "
                            "FROM Result ORDER BY Id"));
    QCOMPARE(tests.size(), 3);
    const int ids[] = {235, 236, 237};
    for (int i = 0; i < 3; ++i) {
        // The same set id on every row is what proves that the steps were joined into one set.
        QCOMPARE(tests.at(i).at(0), set.at(0));
        QCOMPARE(tests.at(i).at(1).toInt(), ids[i]);
        QCOMPARE(tests.at(i).at(2).toInt(), 1);
        QCOMPARE(tests.at(i).at(3).toDouble(), 0.0);
        QCOMPARE(tests.at(i).at(4).toInt(), -1);
        // More than the four bytes of the test id, so the blob has to carry data after it.
        QVERIFY(tests.at(i).at(6).toInt() > 4);
    }
    // The stand-in's blob: its test id, big-endian, first.
    const QByteArray blob = value(QStringLiteral("SELECT Data FROM Result ORDER BY Id LIMIT 1")).toByteArray();
    // Hex eb is 14 * 16 + 11 = 235, the id of the flow test.
    QCOMPARE(blob.left(4).toHex(), QByteArray("000000eb"));

    // The run list: the asset's sequence for the infusion analyser and the set's sequence data.
    const QList<QVariantList> sequences =
        rows(QStringLiteral("SELECT AssetId, InstrumentType, Name, Data FROM TestSequence"));
    QCOMPARE(sequences.size(), 1);
    QCOMPARE(sequences.first().at(0).toInt(), 1);
    QCOMPARE(sequences.first().at(1).toInt(), 512);
    QCOMPARE(sequences.first().at(2).toString(), QStringLiteral("Pump check"));
    const QByteArray sequence = sequences.first().at(3).toByteArray();
    // The list is stored twice, and both copies have to match byte for byte.
    QCOMPARE(value(QStringLiteral("SELECT TestSequenceData FROM ResultSet")).toByteArray(), sequence);
    // Three elements, in tab order.
    Zv::PnqSequenceElementList elements;
    QDataStream in(sequence);
    // QDataStream reads big-endian unless told otherwise. The run list is little-endian, unlike
    // the result blob above, so the order is set before the first read.
    in.setByteOrder(QDataStream::LittleEndian);
    Zv::readSequenceElements(in, elements);
    QList<int> elementIds;
    for (const Zv::PnqTestSequenceElement* element : qAsConst(elements))
        elementIds << element->id;
    // The list holds plain pointers. The ids are copied out and the elements deleted before the
    // comparison, because a failing QCOMPARE returns at once and would leak them.
    qDeleteAll(elements);
    QCOMPARE(elementIds, (QList<int>{235, 236, 237}));
    QCOMPARE(in.status(), QDataStream::Ok);
    // With nothing left over, the three elements account for the whole blob.
    QVERIFY(in.atEnd());

    // The asset's latest set.
    QCOMPARE(value(QStringLiteral("SELECT LatestResultSetId FROM Asset WHERE Id=1")), set.at(0));
}

void TestIrvenaStoring::endsAndComments_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<bool>("stoppedByUser");
    QTest::addColumn<int>("expectedStatus");
    QTest::addColumn<QString>("comment");
    QTest::newRow("passed") << 1 << false << false << 1 << QString();
    QTest::newRow("failed") << 2 << false << false << 2 << QString();
    QTest::newRow("undecided_stored_as_failed") << 0 << false << false << 2 << QString();
    QTest::newRow("timed_out_pass") << 1 << true << false << 2 << TimeoutComment;
    QTest::newRow("user_stopped") << 1 << false << true << 1 << UserStopComment;
}

void TestIrvenaStoring::endsAndComments()
{
    QFETCH(int, status);
    QFETCH(bool, timedOut);
    QFETCH(bool, stoppedByUser);
    QFETCH(int, expectedStatus);
    QFETCH(QString, comment);
    startSequence({IrvenaTestWidget::FlowVolume}, 2);
    // Set after the start but before the result is stored, which is when the status is read.
    standIns().at(0)->status = status;
    // The controller's path, with its own tag.
    m_window->session()->storeTestResult(0, QStringLiteral("[IRV-0042][Left]"), true, timedOut, stoppedByUser);
    // The icon follows the widget's own status, not the stored one: the row timed_out_pass shows
    // the pass icon 2 while the database holds a failure.
    QCOMPARE(m_window->testTabIconKind(0, 0), status == 1 ? 2 : 3);
    const QList<QVariantList> sets = rows(QStringLiteral("SELECT OverallResult, Comments FROM ResultSet"));
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.first().at(0).toInt(), expectedStatus);
    QCOMPARE(sets.first().at(1).toString(), comment);
    QCOMPARE(value(QStringLiteral("SELECT Status FROM Result")).toInt(), expectedStatus);
}

void TestIrvenaStoring::userTestColumns()
{
    startSequence({IrvenaTestWidget::User}, 1);
    m_window->session()->endTest(0, true, false, false);
    const QList<QVariantList> tests =
        rows(QStringLiteral("SELECT TestId, Status, Result, CustomName, CustomUnits, Data FROM Result"));
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests.first().at(0).toInt(), 253);
    QCOMPARE(tests.first().at(1).toInt(), 1);
    QCOMPARE(tests.first().at(2).toDouble(), 12.5);
    QCOMPARE(tests.first().at(3).toString(), QStringLiteral("Leakage"));
    QCOMPARE(tests.first().at(4).toString(), QStringLiteral("uA"));
    QVERIFY(tests.first().at(5).toByteArray().isEmpty());
}

// Runs one tab three times on the same channel, twice for asset 1 and once for asset 2. The
// sequence of one test is over after each end, so every restart goes through the picker again.
void TestIrvenaStoring::anotherAssetStartsNewSet()
{
    startSequence({IrvenaTestWidget::FlowVolume}, 1);
    m_window->session()->endTest(0, true, false, false);
    IrvenaClock::instance()->advance(5000);
    // The same channel again: first for the same asset (joins its set), then for another.
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {1}); });
    standIns().at(0)->startTest();
    m_window->session()->endTest(0, true, false, false);
    IrvenaClock::instance()->advance(5000);
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {2}); });
    standIns().at(0)->startTest();
    m_window->session()->endTest(0, true, false, false);

    const QList<QVariantList> sets = rows(QStringLiteral("SELECT Id, AssetId FROM ResultSet ORDER BY Id"));
    QCOMPARE(sets.size(), 2);
    QCOMPARE(sets.at(0).at(1).toInt(), 1);
    QCOMPARE(sets.at(1).at(1).toInt(), 2);
    // The first two results belong to asset 1's set and the third to asset 2's.
    QCOMPARE(rows(QStringLiteral("SELECT ResultSetId FROM Result ORDER BY Id")),
             (QList<QVariantList>{{sets.at(0).at(0)}, {sets.at(0).at(0)}, {sets.at(1).at(0)}}));
    // Each asset's sequence holds every test run on the channel since its last sequence start.
    QCOMPARE(value(QStringLiteral("SELECT length(Data) FROM TestSequence WHERE AssetId=2")).toInt(),
             3 * value(QStringLiteral("SELECT length(Data) FROM TestSequence WHERE AssetId=1")).toInt() / 2);
}

// The clock is never advanced, so both steps end at 10:00:00; the equal time must neither open a
// second set nor lose the second result.
void TestIrvenaStoring::twoStepsInOneSecond()
{
    // Two quick steps: the second lands in the same second as the set the first created.
    startSequence({IrvenaTestWidget::User, IrvenaTestWidget::User}, 1);
    m_window->session()->endTest(0, true, false, false);
    standIns().at(0)->nextSequence();
    m_window->session()->endTest(0, true, false, false);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 2);
}

// Set 50 has the same asset and second as the new result but was not made by this channel's run.
// The result must not join it: a new set is created and its date moves on by one second, from
// 10:00:00 to 10:00:01.
void TestIrvenaStoring::sameSecondSetOfAnotherChannel()
{
    QVERIFY(m_schema.execute(m_file, {QStringLiteral("INSERT INTO ResultSet (Id,AssetId,OverallResult,Date) VALUES "
                                                     "(50,1,1,'2024-05-06T10:00:00')")}));
    startSequence({IrvenaTestWidget::FlowVolume}, 1);
    m_window->session()->endTest(0, true, false, false);
    const QList<QVariantList> sets =
        rows(QStringLiteral("SELECT Date FROM ResultSet WHERE Id<>50"));
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.first().at(0).toString(), QStringLiteral("2024-05-06T10:00:01"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
}

void TestIrvenaStoring::passThenFailFailsSet()
{
    startSequence({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::Occlusion, IrvenaTestWidget::Pca}, 1);
    m_window->session()->endTest(0, true, false, false);
    QCOMPARE(value(QStringLiteral("SELECT OverallResult FROM ResultSet")).toInt(), 1);
    standIns().at(0)->nextSequence();
    standIns().at(1)->status = 2;
    m_window->session()->endTest(0, true, false, false);
    QCOMPARE(value(QStringLiteral("SELECT OverallResult FROM ResultSet")).toInt(), 2);
    // A later pass does not make the set pass again.
    standIns().at(1)->nextSequence();
    m_window->session()->endTest(0, true, false, false);
    QCOMPARE(value(QStringLiteral("SELECT OverallResult FROM ResultSet")).toInt(), 2);
    // The failure marks the set alone; each row keeps the status of its own test.
    QCOMPARE(rows(QStringLiteral("SELECT Status FROM Result ORDER BY Id")),
             (QList<QVariantList>{{1}, {2}, {1}}));
}

// A store flag of false writes nothing, yet the step counts as done: the sequence keeps running
// and waits for nextSequence as it does after a stored result.
void TestIrvenaStoring::declinedStoreStillSteps()
{
    startSequence({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::Pca}, 1);
    // All channels timed out and the user kept nothing.
    m_window->session()->storeTestResult(0, QStringLiteral("[IRV-0042][Left]"), false, true, false);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 0);
    QCOMPARE(m_window->testTabIconKind(0, 0), 2);
    QVERIFY(m_window->isSequenceRunning(0));
    QVERIFY(standIns().at(0)->groupShown());
    standIns().at(0)->nextSequence();
    QCOMPARE(m_window->activeTest(0), standIns().at(1).data());
    m_window->session()->endTest(0, true, false, false);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    // Id 237 shows that the one row is the second step's and that the declined first step was not
    // written late.
    QCOMPARE(value(QStringLiteral("SELECT TestId FROM Result")).toInt(), 237);
}

// The columns give the button pressed, whether the lock is released before closing, whether the
// window then closes, the rows in Result at the end and the number of reports. The test's end
// always makes the first report; a second one follows when Store meets the lock again.
void TestIrvenaStoring::closingWithWaitingResults_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("holdEnds");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("told");
    QTest::newRow("let_go") << QStringLiteral("Let Them Go") << false << true << 0 << 1;
    QTest::newRow("store") << QStringLiteral("Store") << true << true << 1 << 1;
    // Refused again: told again, and the window stays with the result.
    QTest::newRow("store_still_held") << QStringLiteral("Store") << false << false << 0 << 2;
    // Nothing is tried again, so there is no second report, and the result goes on waiting in the
    // open window.
    QTest::newRow("cancel") << QStringLiteral("Cancel") << false << false << 0 << 1;
}

// A test ended while another program (the sqlite3 tool) holds the file past the wait: the window
// tells once what waits and shows it with its button; closing the window names it and asks
// whether to store it or let it go.
void TestIrvenaStoring::closingWithWaitingResults()
{
    QFETCH(QString, answer);
    QFETCH(bool, holdEnds);
    QFETCH(bool, closes);
    QFETCH(int, results);
    QFETCH(int, told);
    startSequence({IrvenaTestWidget::FlowVolume}, 1);
    // Installed on the connection the window stores through, so that the short timeout set below
    // applies to its writes.
    SqliteBusyWait::install(currentDatabase()->connection());
    // The exclusive transaction is held by a separate process, so the window's write meets a real
    // file lock.
    auto holder = std::make_unique<HoldingProgram>(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
    // Without a working holder there is no lock to test against, so the row is skipped, not
    // failed.
    if (!holder->error().isEmpty())
        QSKIP(qPrintable(holder->error()));
    // The wait runs out at once (it stands for the five seconds).
    SqliteBusyWait::setTimeoutMs(1);
    // Has to exist before the test ends, since the first report is made inside endTest.
    ReportCapture reports;
    IrvenaClock::instance()->advance(60000);
    m_window->session()->endTest(0, true, false, false);
    QCOMPARE(reports.count(), 1);
    QVERIFY2(reports.reports().first().text.contains(QStringLiteral("Channel 1: the flow test that ended at 10:01")),
             qPrintable(reports.reports().first().text));
    // isHidden tells whether the widget itself was hidden, so the check does not depend on its
    // parents being on screen.
    QVERIFY(!m_window->findChild<QLabel*>(QStringLiteral("labelWaitingResults"))->isHidden());
    QVERIFY(!m_window->findChild<QPushButton*>(QStringLiteral("buttonStoreWaitingResults"))->isHidden());
    // The sequence is over even though its result has not reached the file.
    QVERIFY(!m_window->isSequenceRunning(0));

    // Released before the close, so that Store finds the file free in the one row that expects it
    // to succeed.
    if (holdEnds)
        holder.reset();
    m_answerer->answerWith([answer](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons()) {
            // Button texts may carry an ampersand for the keyboard shortcut; it is removed so that
            // the whole text can be compared.
            if (button->text().remove(QLatin1Char('&')) == answer)
                button->click();
        }
    });
    QMetaObject::invokeMethod(m_window, "onCloseButton");
    // An empty queue proves that closing did bring up a box which took the answer.
    QVERIFY(m_answerer->queueEmpty());
    QVERIFY2(m_answerer->boxesShown().last().contains(QStringLiteral("Channel 1: the flow test")),
             qPrintable(m_answerer->boxesShown().join(QLatin1Char('\n'))));
    QCOMPARE(m_window->connectionFailed(), closes);
    QCOMPARE(m_window->session()->hasWaitingTests(), !closes);
    QCOMPARE(reports.count(), told);
    // The lock must be gone before the file is read below. Where the holder was already released,
    // this does nothing.
    holder.reset();
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), results);
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("labelWaitingResults"))->isHidden(), closes);
}

ORVALIS_TEST_MAIN(TestIrvenaStoring)
#include "tst_irvenastoring.moc"
