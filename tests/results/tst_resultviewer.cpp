/*
 * Exercises DialogTestResults against a fresh database: a test stores a result set and its
 * results, builds the dialog from the set's id, then reads the dialog's child widgets and public
 * state. The bool handed to the constructor reports that loading was cancelled or that the set was
 * not found. Rows are found as TestResult children, fields by their object names. Modal boxes are
 * answered by a ModalAnswerer, which has to be loaded before the step that raises the box. The
 * certificate printer and the details maker are static hooks, so they are set before the dialog is
 * built and cleared afterwards.
 */
#include "TestHarness.h"

#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "assets/AssetsTestDatabase.h"
#include "database/SqliteTestDatabase.h"

#include "assets/MaximumHeightTableWidget.h"
#include "results/DialogTestResults.h"
#include "results/TestResult.h"
#include "results/TestResultBase.h"
#include "results/TestResultLeakage.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>

namespace {

// What the asset page does on every selection change: the sequence-test table lists every
// result set of the selected assets, those of the older defibrillator analyser by their day.
QStringList fillSequenceTests(const QString& assetIds)
{
    // The ids are pasted into the IN list as text, so the caller passes them separated by commas,
    // as in "1,2". For tester type 256 the time is dropped: 2013-03-01T09:00:00 and
    // 2013-03-01T17:30:00 both become 2013-03-01, which gives the two sets one Date value.
    const QString select = QStringLiteral(
        "SELECT ResultSet.Id, CASE WHEN ResultSet.TesterType = 256 THEN date(ResultSet.Date) "
        "ELSE ResultSet.Date END AS Date, ResultSet.TesterType, ResultSet.AssetId FROM ResultSet "
        "WHERE ResultSet.AssetId IN(%1)").arg(assetIds);
    // The order matters. On the first call CREATE makes the table and already fills it; on later
    // calls it does nothing and the old selection is still there. Deleting before the INSERT
    // therefore avoids doubled lines in the first case and stale ones in the second.
    return {QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmpSequenceTests AS ") + select,
            QStringLiteral("DELETE FROM tmpSequenceTests"),
            QStringLiteral("INSERT INTO tmpSequenceTests (Id, Date, TesterType, AssetId) ") + select};
}

// A continuous power step of a stored sequence (little-endian): 17, 226, cut/coag, upper 120,
// lower 80, duration 40, monopolar/bipolar, load 100, delay 200, on 10, off 30, power 100.
QByteArray continuousStep(int cutCoag, int polarity)
{
    // The pieces add up to 17 bytes, the same as the leading number, and the second byte, 226, is
    // the test id of the result the step belongs to. Adding or removing a field means changing the
    // first byte as well.
    return QByteArray::fromHex("11E2") + char(cutCoag) + QByteArray::fromHex("78005000" "28") + char(polarity)
           + QByteArray::fromHex("6400C8000A1E6400");
}

// An HF leakage step: 15, 225, on 2, off 2, duration 10, power 100, configuration, delay 200,
// load 200, limit 200.
QByteArray hfStep(quint8 configuration)
{
    // Again the leading 15 equals the number of bytes. The configuration takes two of them, low
    // byte first: the argument and then the 00 that opens the last piece.
    return QByteArray::fromHex("0FE102020A6400") + char(configuration) + QByteArray::fromHex("00C800C800C800");
}

// A REM step: its body is not read.
const QByteArray kRemStep = QByteArray::fromHex("07E0" "0102030405");

// Owns the database of one test and offers short ways to put rows into it. The two assets share
// one piece of equipment, so a test can give either of them result sets without further
// preparation.
class Fixture
{
public:
    bool open()
    {
        // The inserts run only if opening succeeded, and false from either step makes init() fail.
        // Result sets refer to asset ids 1 and 2, so these ids are fixed here.
        return m_db.open() && m_db.run({"INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) "
                                        "VALUES (1, 'Make', 'Model', 'E1', 1)",
                                        "INSERT INTO Asset (Id, Name, EquipmentId) VALUES (1, 'First', 1)",
                                        "INSERT INTO Asset (Id, Name, EquipmentId) VALUES (2, 'Second', 1)"});
    }
    // Stores one result set and returns its new id, or -1 if the insert failed. Mode, user name
    // and serial number are fixed values that header() compares with; the defaults describe a
    // passed set of tester type 1 without a stored sequence or comments.
    int resultSet(int assetId, const QString& date, int testerType = 1, int overall = 1,
                  const QByteArray& sequence = QByteArray(), const QString& comments = QString())
    {
        // Goes through the current database rather than m_db directly, so the fixture has to be
        // open before this is called.
        QSqlQuery insert(currentDatabase()->connection());
        insert.prepare("INSERT INTO ResultSet (AssetId, Date, TestMode, OverallResult, UserName, Comments, TesterType, "
                       "TesterSerialNo, TestSequenceData) VALUES (:AssetId, :Date, 2, :Overall, 'Ann', :Comments, "
                       ":TesterType, 'SN-7', :Sequence)");
        insert.bindValue(":AssetId", assetId);
        insert.bindValue(":Date", date);
        insert.bindValue(":Overall", overall);
        insert.bindValue(":Comments", comments);
        insert.bindValue(":TesterType", testerType);
        insert.bindValue(":Sequence", sequence);
        if (!insert.exec())
            return -1;
        return insert.lastInsertId().toInt();
    }
    // Inserts one Result row per id in list order, duplicates included, since the grouping of
    // repeated ids is what rows() looks at. The measured value and limit are the same for each row
    // because the viewer tests compare ids, captions and line counts instead.
    void results(int resultSetId, const QList<int>& testIds, int status = 1)
    {
        for (int testId : testIds) {
            // On failure QVERIFY leaves the enclosing function with a plain return, which is why
            // this helper returns void.
            QVERIFY(m_db.run(QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result, ResultLimit) "
                                            "VALUES (%1, %2, %3, 1.5, 2)")
                                 .arg(resultSetId)
                                 .arg(testId)
                                 .arg(status)));
        }
    }
    // The leading :: is needed: inside the class the member's name hides the free function that
    // builds the statements.
    void fillSequenceTests(const QString& assetIds) { QVERIFY(m_db.run(::fillSequenceTests(assetIds))); }
    AssetsTestDatabase& db() { return m_db; }

private:
    AssetsTestDatabase m_db;
};

// The search follows the object tree, so the rows come in the order in which they were added to
// their parent. The tests that compare lists of ids or captions depend on that order.
QList<TestResult*> rowsOf(const DialogTestResults& dialog)
{
    return dialog.findChildren<TestResult*>();
}

QList<int> testIdsOf(const DialogTestResults& dialog)
{
    QList<int> ids;
    for (TestResult* row : rowsOf(dialog))
        ids << row->testId();
    return ids;
}

// The name must be that of a QLineEdit in the dialog, because the pointer found is used without a
// check.
QString text(const DialogTestResults& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name))->text();
}

QPlainTextEdit* commentsOf(const DialogTestResults& dialog)
{
    return dialog.findChild<QPlainTextEdit*>(QStringLiteral("comments"));
}

// A detail widget whose loading the user cancels.
class CancellingDetails : public TestResultBase
{
public:
    explicit CancellingDetails(QWidget* parent)
        : TestResultBase(parent)
    {
    }
    // Returning true is how a details widget reports that the user cancelled; the row's content is
    // not looked at.
    bool loadResult(const ResultRow&) override
    {
        ++loads;
        return true;
    }
    // Static because the widgets are created by the maker while the dialog is being built, so the
    // test has no instance to ask. It keeps its value between tests and has to be set to zero
    // before use.
    static int loads;
};
int CancellingDetails::loads = 0;

} // namespace

// Qt Test runs the private slots as tests and calls init() and cleanup() around each of them, and
// around each data row of those with a _data partner. A test can therefore rely on an empty
// ResultSet table and on no certificate printer being set.
class TestResultViewer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void header();
    void overallIcon_data();
    void overallIcon();
    void rows_data();
    void rows();
    void sameSecondOtherAsset();
    void dayOfOlderDefibAnalyser();
    void modeFromStoredSequence_data();
    void modeFromStoredSequence();
    void missingResultSet();
    void cancelledLoading();
    void commentsCut();
    void headerTextsWhole_data();
    void headerTextsWhole();
    void longStoredComments();
    void okSavesCancelDiscards();
    void printAsksFirst_data();
    void printAsksFirst();
    void printWithoutGenerator();
    void commentsOfResultsAnotherCopyDeleted_data();
    void commentsOfResultsAnotherCopyDeleted();

private:
    // Held by pointer so that init() can build a new database and cleanup() can drop it while the
    // test object itself lives on.
    std::unique_ptr<Fixture> m_fixture;
};

void TestResultViewer::init()
{
    m_fixture = std::make_unique<Fixture>();
    QVERIFY(m_fixture->open());
    // Clears the static hook, so a dialog starts without a printer unless the test installs one
    // first.
    DialogTestResults::setCertificatePrinter(nullptr);
}

void TestResultViewer::cleanup()
{
    m_fixture.reset();
    // Printers installed by tests capture local variables by reference. Clearing the hook here
    // also covers a test that left early through a failed check, when those variables are already
    // gone.
    DialogTestResults::setCertificatePrinter(nullptr);
}

// Compares each header field with what resultSet() stored; mode 2, for instance, reads
// "Automatic". The set has no results, which gives an empty list but does not count as cancelled.
void TestResultViewer::header()
{
    const int set = m_fixture->resultSet(1, "2012-12-25T14:03:59", 1, 2, QByteArray(), "Checked");
    m_fixture->fillSequenceTests("1");
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    QVERIFY(!cancelled);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Test Results"));
    QCOMPARE(text(dialog, "testDate"), QStringLiteral("25/12/2012 14:03:59"));
    QCOMPARE(text(dialog, "testerName"), QStringLiteral("Ann"));
    QCOMPARE(text(dialog, "testerType"), QStringLiteral("Halvern TX6/TX8"));
    QCOMPARE(text(dialog, "testMode"), QStringLiteral("Automatic"));
    QCOMPARE(text(dialog, "testerSerialNo"), QStringLiteral("SN-7"));
    QCOMPARE(commentsOf(dialog)->toPlainText(), QStringLiteral("Checked"));
    QCOMPARE(dialog.assetId(), 1);
    QVERIFY(!dialog.commentsChanged());
    QVERIFY(rowsOf(dialog).isEmpty());
}

void TestResultViewer::overallIcon_data()
{
    // The sheet depends on the stored OverallResult alone, as no results are inserted. Codes 3 and
    // 4 share one icon, while 0, -1 and 255 leave the style sheet empty.
    QTest::addColumn<int>("overall");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("pass") << 1 << "image: url(:/icons/icons/flag_green_large.png)";
    QTest::newRow("fail") << 2 << "image: url(:/icons/icons/cross_large.png)";
    QTest::newRow("skipped") << 3 << "image: url(:/icons/icons/information_large.png)";
    QTest::newRow("info") << 4 << "image: url(:/icons/icons/information_large.png)";
    QTest::newRow("alert") << 5 << "image: url(:/icons/icons/error_large.png)";
    // A set that was never judged shows no pass flag.
    QTest::newRow("deleted") << 0 << "";
    QTest::newRow("none") << -1 << "";
    QTest::newRow("uploaded") << 255 << "";
}

void TestResultViewer::overallIcon()
{
    QFETCH(int, overall);
    QFETCH(QString, sheet);
    const int set = m_fixture->resultSet(1, "2012-12-25T14:03:59", 1, overall);
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    // The icon is a style sheet on the status widget, so comparing the string is enough and no
    // image has to be rendered.
    QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("status"))->styleSheet(), sheet);
}

void TestResultViewer::rows_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("rows");
    // Number of lines expected in the leakage table of the first row; 0 skips that check.
    QTest::addColumn<int>("firstLines");
    // Adjacent results with the same id, here 80, fold into one row whose table has three lines.
    QTest::newRow("80_80_80_one_row") << QList<int>{80, 80, 80} << QList<int>{80} << 3;
    // The 81 in between ends the group, so the second 80 starts a row of its own and the first
    // table keeps a single line.
    QTest::newRow("80_81_80_three_rows") << QList<int>{80, 81, 80} << QList<int>{80, 81, 80} << 1;
    // Being adjacent is not enough: two results of test 49 stay two rows.
    QTest::newRow("49_49_two_rows") << QList<int>{49, 49} << QList<int>{49, 49} << 0;
    // Six stored results give four rows, because the pairs of 48 and 112 fold and the single 17
    // and 226 stay as they are.
    QTest::newRow("mixed") << QList<int>{17, 48, 48, 112, 112, 226} << QList<int>{17, 48, 112, 226} << 0;
}

void TestResultViewer::rows()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, rows);
    QFETCH(int, firstLines);
    const int set = m_fixture->resultSet(1, "2012-12-25T14:03:59");
    m_fixture->results(set, stored);
    m_fixture->fillSequenceTests("1");
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    QVERIFY(!cancelled);
    QCOMPARE(testIdsOf(dialog), rows);
    // The rows sit in the list in order, above its spacer.
    auto* layout = dialog.findChild<QVBoxLayout*>(QStringLiteral("testResultsListLayout"));
    // The extra item is the spacer. With four rows the layout holds five items, and index 4 has to
    // be the spacer.
    QCOMPARE(layout->count(), rows.size() + 1);
    QVERIFY(layout->itemAt(rows.size())->spacerItem());
    if (firstLines) {
        auto* leakage = qobject_cast<TestResultLeakage*>(rowsOf(dialog).first()->resultWidget());
        QVERIFY(leakage);
        QCOMPARE(leakage->table()->rowCount(), firstLines);
    }
}

// Two sets that agree in date and tester type must still be told apart. If the dialog matched by
// date alone, both would list 17, 32 and 145.
void TestResultViewer::sameSecondOtherAsset()
{
    const int first = m_fixture->resultSet(1, "2013-03-01T09:00:00");
    const int second = m_fixture->resultSet(2, "2013-03-01T09:00:00");
    m_fixture->results(first, {17, 32});
    m_fixture->results(second, {145});
    // Both assets selected: the sequence-test table lists both sets with one date.
    m_fixture->fillSequenceTests("1,2");
    bool cancelled = false;
    DialogTestResults one(first, &cancelled, nullptr);
    DialogTestResults two(second, &cancelled, nullptr);
    QCOMPARE(testIdsOf(one), (QList<int>{17, 32}));
    QCOMPARE(testIdsOf(two), QList<int>{145});
}

// Sets of tester type 256 from one day are shown together: opening the evening set lists the
// morning's 229 as well as its own 230. The next day's 233 stays out, and so does the 17 of
// another tester type on the same day, whose own dialog shows nothing but 17.
void TestResultViewer::dayOfOlderDefibAnalyser()
{
    const int morning = m_fixture->resultSet(1, "2013-03-01T09:00:00", 256);
    const int evening = m_fixture->resultSet(1, "2013-03-01T17:30:00", 256);
    const int nextDay = m_fixture->resultSet(1, "2013-03-02T09:00:00", 256);
    const int sameDayOtherTester = m_fixture->resultSet(1, "2013-03-01T10:00:00", 1);
    m_fixture->results(morning, {229});
    m_fixture->results(evening, {230});
    m_fixture->results(nextDay, {233});
    m_fixture->results(sameDayOtherTester, {17});
    m_fixture->fillSequenceTests("1");
    bool cancelled = false;
    DialogTestResults dialog(evening, &cancelled, nullptr);
    QCOMPARE(testIdsOf(dialog), (QList<int>{229, 230}));
    DialogTestResults other(sameDayOtherTester, &cancelled, nullptr);
    QCOMPARE(testIdsOf(other), QList<int>{17});
}

void TestResultViewer::modeFromStoredSequence_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QStringList>("captions");
    // The two arguments of continuousStep() turn up in the caption: 1 and 0 read as Coag and
    // Monopolar, while 0 and 1 further down read as Cut and Bipolar. For the leakage step,
    // configuration 4 reads as Coag, Bipolar.
    QTest::newRow("continuous_coag_monopolar")
        << continuousStep(1, 0) + hfStep(4) << QList<int>{226, 225}
        << QStringList{"Continuous Power Test - [ Coag, Monopolar ]", "HF Leakage Test - [ Coag, Bipolar ]"};
    // The REM result shows its bare name, yet its step must still be passed over correctly for the
    // 226 behind it to find its mode.
    QTest::newRow("rem_carries_no_mode") << kRemStep + continuousStep(0, 1) << QList<int>{224, 226}
                                         << QStringList{"REM Test", "Continuous Power Test - [ Cut, Bipolar ]"};
    // Configuration 0 gives no mode, so the caption has no bracketed part.
    QTest::newRow("hf_without_configuration") << hfStep(0) << QList<int>{225} << QStringList{"HF Leakage Test"};
    // One step serves one result. The second 226 has no step left and falls back to the bare name
    // instead of repeating the first mode.
    QTest::newRow("more_results_than_steps") << continuousStep(1, 1) << QList<int>{226, 226}
                                             << QStringList{"Continuous Power Test - [ Coag, Bipolar ]",
                                                            "Continuous Power Test"};
    QTest::newRow("no_stored_sequence") << QByteArray() << QList<int>{226} << QStringList{"Continuous Power Test"};
}

void TestResultViewer::modeFromStoredSequence()
{
    QFETCH(QByteArray, stored);
    QFETCH(QList<int>, results);
    QFETCH(QStringList, captions);
    // The asset's own sequence has been edited since: it says cut, bipolar everywhere.
    QVERIFY(m_fixture->db().run(QStringLiteral("INSERT INTO TestSequence (Name, AssetId, Data, InstrumentType) "
                                               "VALUES ('Now', 1, X'%1', 128)")
                                    .arg(QString::fromLatin1((continuousStep(0, 1) + continuousStep(0, 1)).toHex()))));
    const int set = m_fixture->resultSet(1, "2013-03-01T09:00:00", 128, 1, stored);
    m_fixture->results(set, results);
    bool cancelled = false;
    // The dialog finds the results although fillSequenceTests() was not called in this test.
    DialogTestResults dialog(set, &cancelled, nullptr);
    QStringList shown;
    for (TestResult* row : rowsOf(dialog))
        shown << row->caption();
    QCOMPARE(shown, captions);
}

void TestResultViewer::missingResultSet()
{
    bool cancelled = false;
    // A new fixture holds no result sets, so any id would do. The constructor cannot return a
    // failure and reports it through the flag.
    DialogTestResults dialog(4711, &cancelled, nullptr);
    QVERIFY(cancelled);
}

void TestResultViewer::cancelledLoading()
{
    CancellingDetails::loads = 0;
    // Replaces the details widget for test id 100 with the cancelling one, and must come before
    // the dialog is built, because the rows are loaded in the constructor.
    TestResult::setDetailsMaker(100, [](QWidget* parent) { return new CancellingDetails(parent); });
    const int set = m_fixture->resultSet(1, "2013-03-01T09:00:00");
    m_fixture->results(set, {17, 100, 100, 18});
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    // Removed before the first check, since a failing check returns at once and would leave the
    // maker in place for later tests.
    TestResult::setDetailsMaker(100, nullptr);
    QVERIFY(cancelled);
    // The walk stops at the cancelled row.
    QCOMPARE(CancellingDetails::loads, 1);
    QCOMPARE(testIdsOf(dialog), (QList<int>{17, 100}));
}

void TestResultViewer::commentsCut()
{
    const int set = m_fixture->resultSet(1, "2013-03-01T09:00:00");
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    QPlainTextEdit* comments = commentsOf(dialog);
    // Exactly 126 characters are within the limit: no box is expected here, and no answer is
    // queued yet.
    comments->setPlainText(QString(126, QLatin1Char('a')));
    QVERIFY(dialog.commentsChanged());
    ModalAnswerer answerer;
    // Queued before the key press because the message box blocks until it is answered.
    answerer.answer(QMessageBox::Ok);
    // The cursor has to be at the end so that the typed b is the 127th character and is the one
    // cut off.
    comments->moveCursor(QTextCursor::End);
    QTest::keyClick(comments, Qt::Key_B);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts(), QStringList{"Comments are limited to 126 characters"});
    QCOMPARE(comments->toPlainText(), QString(126, QLatin1Char('a')));
    QVERIFY(dialog.commentsChanged());
}

void TestResultViewer::headerTextsWhole_data()
{
    QTest::addColumn<int>("testerType");
    QTest::addColumn<QSize>("size"); // empty: the dialog's own
    QTest::newRow("own_size") << 1 << QSize();
    QTest::newRow("own_size_infusion") << 512 << QSize();
    QTest::newRow("1100x1000") << 1 << QSize(1100, 1000);
}

// The captions of the set's details and the values beside them show whole.
void TestResultViewer::headerTextsWhole()
{
    QFETCH(int, testerType);
    QFETCH(QSize, size);
    const int set = m_fixture->resultSet(1, "2013-03-01T09:00:00", testerType);
    m_fixture->results(set, {17});
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    // A default QSize is invalid, so those rows keep the size the dialog chose for itself.
    if (size.isValid())
        dialog.resize(size);
    dialog.show();
    // Texts can be measured against their widgets only once the window is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList cut = cutTexts(&dialog);
    // Joins the cut texts into the failure message, so a failed run names the labels or fields
    // concerned.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

void TestResultViewer::longStoredComments()
{
    const QString stored(140, QLatin1Char('x'));
    const int set = m_fixture->resultSet(1, "2013-03-01T09:00:00", 1, 1, QByteArray(), stored);
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    QPlainTextEdit* comments = commentsOf(dialog);
    // Stored comments above the limit are shown in full and do not count as changed. The limit
    // takes effect with the first edit: 140 characters plus the typed y make 141, which are cut to
    // 126.
    QCOMPARE(comments->toPlainText(), stored);
    QVERIFY(!dialog.commentsChanged());
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    comments->moveCursor(QTextCursor::End);
    QTest::keyClick(comments, Qt::Key_Y);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(comments->toPlainText(), QString(126, QLatin1Char('x')));
}

// Each dialog lives in its own block, so it is gone before the database is read. The second one
// loads "old" again, which the first left untouched.
void TestResultViewer::okSavesCancelDiscards()
{
    const int set = m_fixture->resultSet(1, "2013-03-01T09:00:00", 1, 1, QByteArray(), "old");
    const QString stored = QStringLiteral("SELECT Comments FROM ResultSet WHERE Id = %1").arg(set);
    bool cancelled = false;
    {
        DialogTestResults dialog(set, &cancelled, nullptr);
        commentsOf(dialog)->setPlainText("discarded");
        dialog.reject();
    }
    QCOMPARE(m_fixture->db().value(stored).toString(), QStringLiteral("old"));
    {
        DialogTestResults dialog(set, &cancelled, nullptr);
        commentsOf(dialog)->setPlainText("kept");
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // After saving, the stored text is the new reference for what counts as a change.
        QVERIFY(!dialog.commentsChanged());
    }
    QCOMPARE(m_fixture->db().value(stored).toString(), QStringLiteral("kept"));
}

void TestResultViewer::printAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    // What the database must hold at the moment the printer is called for the second time.
    QTest::addColumn<QString>("storedWhenPrinting");
    QTest::newRow("yes_saves_first") << int(QMessageBox::Yes) << "edited";
    QTest::newRow("no_prints_unsaved") << int(QMessageBox::No) << "old";
}

void TestResultViewer::printAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, storedWhenPrinting);
    // Asset 2 rather than 1, so the printed asset id is seen to come from the set.
    const int set = m_fixture->resultSet(2, "2013-03-01T09:00:00", 1, 1, QByteArray(), "old");
    const QString stored = QStringLiteral("SELECT Comments FROM ResultSet WHERE Id = %1").arg(set);
    QStringList printed;
    // Reads the comments from the database during the call, which records whether saving came
    // before printing. It is installed before the dialog is built, as the button is disabled in a
    // dialog built without a printer.
    DialogTestResults::setCertificatePrinter([&](QWidget*, int assetId, int resultSetId) {
        printed << QStringLiteral("%1/%2/%3").arg(assetId).arg(resultSetId).arg(m_fixture->db().value(stored).toString());
    });
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    auto* print = dialog.findChild<QPushButton*>(QStringLiteral("printCertificateBtn"));
    QVERIFY(print->isEnabled());
    // Unchanged comments: no question.
    ModalAnswerer answerer;
    print->click();
    QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
    commentsOf(dialog)->setPlainText("edited");
    answerer.answer(QMessageBox::StandardButton(answer));
    print->click();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts().value(0),
             QStringLiteral("You have changed the comments. Would you like to save these before printing the certificate?"));
    // With set id 1, Yes gives 2/1/old and then 2/1/edited, while No gives 2/1/old twice.
    QCOMPARE(printed, (QStringList{QStringLiteral("2/%1/old").arg(set), QStringLiteral("2/%1/%2").arg(set).arg(storedWhenPrinting)}));
    // A later OK still saves what No left unsaved.
    QCOMPARE(dialog.commentsChanged(), answer == QMessageBox::No);
    dialog.accept();
    QCOMPARE(m_fixture->db().value(stored).toString(), QStringLiteral("edited"));
}

void TestResultViewer::commentsOfResultsAnotherCopyDeleted_data()
{
    QTest::addColumn<bool>("byPrint"); // else OK
    QTest::newRow("ok") << false;
    QTest::newRow("print_yes") << true;
}

// Another copy of the program deletes the result set while its comments are edited: OK, or Yes
// before printing, tells that nothing was stored; OK closes without a result said to be stored,
// and nothing is printed of results no longer there.
void TestResultViewer::commentsOfResultsAnotherCopyDeleted()
{
    QFETCH(bool, byPrint);
    const int set = m_fixture->resultSet(1, "2013-03-01T09:00:00", 1, 1, QByteArray(), "old");
    int printed = 0;
    DialogTestResults::setCertificatePrinter([&](QWidget*, int, int) { ++printed; });
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    commentsOf(dialog)->setPlainText("typed");
    {
        // A second connection to the same database file plays the other copy. The query is
        // declared after it and so is destroyed first, before the connection goes at the end of
        // the block.
        SqliteTestDatabase other(m_fixture->db().file());
        QSqlQuery remove(other.connection());
        QVERIFY(remove.exec(QStringLiteral("DELETE FROM ResultSet WHERE Id=%1").arg(set)));
    }
    ModalAnswerer answerer;
    // Answers are used in order: printing first asks whether to save, which takes the Yes, and
    // then shows the notice, which takes the Ok. The OK button leads straight to the notice.
    if (byPrint)
        answerer.answer(QMessageBox::Yes);
    answerer.answer(QMessageBox::Ok);
    if (byPrint)
        dialog.findChild<QPushButton*>(QStringLiteral("printCertificateBtn"))->click();
    else
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // An empty queue shows that each expected box really appeared.
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(answerer.seenTexts().last(), QStringLiteral("These results are no longer in the database: another copy "
                                                         "of the program has deleted them. Your comments were not "
                                                         "stored."));
    QCOMPARE(printed, 0);
    if (!byPrint)
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Saving must not bring the deleted set back as a new row.
    QCOMPARE(m_fixture->db().value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 0);
    DialogTestResults::setCertificatePrinter(nullptr);
}

// Relies on init() having cleared the printer: without one the button is disabled.
void TestResultViewer::printWithoutGenerator()
{
    const int set = m_fixture->resultSet(1, "2013-03-01T09:00:00");
    bool cancelled = false;
    DialogTestResults dialog(set, &cancelled, nullptr);
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("printCertificateBtn"))->isEnabled());
}

// The class is defined in a source file and uses Q_OBJECT, so the generated moc code has to be
// included below, after the class.
ORVALIS_TEST_MAIN(TestResultViewer)

#include "tst_resultviewer.moc"
