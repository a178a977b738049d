/*
 * Drives the Comparison Alerts dialog with simulated keys and clicks and checks what it leaves in
 * the thresholds, the database, the settings and its message boxes. The thresholds and the current
 * database are shared by the whole program, so init and cleanup set both anew around every test
 * function and data row. Tests that search or reset fill the file first, queue the answer to the
 * coming box, click, and then read the statuses back from the file. The Fields table ties a field
 * of the dialog to its threshold, and the tests of shown, typed and stored values walk through it.
 */
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SqliteTestDatabase.h"
#include "TestHarness.h"

#include "core/Accessors.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/Database.h"
#include "shell/DialogComparisonAlerts.h"
#include "support/Settings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {
using Getter = double (*)();

// Ties a line edit, found by its object name, to the getter of the threshold it edits.
struct Field
{
    const char* name;
    Getter getter;
    // What one unit in the field is worth in the stored threshold: 25 typed into a percentage
    // field is stored as 25 * 0.01 = 0.25, while an absolute field stores the number as typed.
    double perShownUnit;
};

// The order is part of the tests: fieldsShowThresholds pairs its list of texts with these entries
// by position, and the rows of typedThresholds_data pick an entry by its index.
const Field Fields[] = {
    {"resistancePercentage", &ComparisonAlertThresholds::resistanceFraction, 0.01},
    {"resistanceAbsolute", &ComparisonAlertThresholds::resistanceAbsolute, 1.0},
    {"insulationPercentage", &ComparisonAlertThresholds::insulationFraction, 0.01},
    {"insulationAbsolute", &ComparisonAlertThresholds::insulationAbsolute, 1.0},
    {"leakagePercentage", &ComparisonAlertThresholds::leakageFraction, 0.01},
    {"leakageAbsolute", &ComparisonAlertThresholds::leakageAbsolute, 1.0},
};

// Every threshold shows 7 in its field.
void setAllToSeven()
{
    ComparisonAlertThresholds::setResistanceFraction(0.07);
    ComparisonAlertThresholds::setResistanceAbsolute(7);
    ComparisonAlertThresholds::setInsulationFraction(0.07);
    ComparisonAlertThresholds::setInsulationAbsolute(7);
    ComparisonAlertThresholds::setLeakageFraction(0.07);
    ComparisonAlertThresholds::setLeakageAbsolute(7);
}

// Predicate for ModalAnswerer::passOver: the search puts up a progress window before its message,
// and the queued answer is meant for the message.
bool isProgress(QWidget* w)
{
    return qobject_cast<QProgressDialog*>(w) != nullptr;
}
} // namespace

class TestComparisonAlerts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fieldsShowThresholds();
    void typedThresholds_data();
    void typedThresholds();
    void find_data();
    void find();
    void removeResetsEveryAlert();
    void alertCountWithThousandsSeparator();
    void enterInFieldRunsNoOperation();
    void thresholdsStoredWhenTheDialogEnds_data();
    void thresholdsStoredWhenTheDialogEnds();

private:
    // Assets 1 and 2 with two passed sets each whose earth bond changes by 1 ohm; asset 3 with a
    // passed set and a failed one that changes alike. Set 6 was marked Alert by an earlier run.
    void fillDatabase();
    QList<QVariantList> setResults();
    QLineEdit* field(DialogComparisonAlerts& dialog, const char* name);

    SchemaFixture m_fixture;
    QString m_file;
    // Made in init and deleted in cleanup, so that it counts the reports of one test function or
    // data row alone.
    ReportCapture* m_reports = nullptr;
};

void TestComparisonAlerts::init()
{
    ComparisonAlertThresholds::load(QByteArray());
    // The fixture lives as long as the test object and cleanup leaves the file in place, so the
    // previous test's rows would otherwise still be at this path.
    QFile::remove(m_fixture.path(QStringLiteral("alerts.db")));
    m_file = m_fixture.createCurrent(QStringLiteral("alerts.db"));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_reports = new ReportCapture;
}

void TestComparisonAlerts::cleanup()
{
    // Holds for the whole class: a test that passes its own checks still fails here if a report
    // was captured since init.
    QCOMPARE(m_reports->count(), 0);
    delete m_reports;
    setCurrentDatabase(nullptr);
    ComparisonAlertThresholds::load(QByteArray());
}

// Asset n gets sets 2n-1 and 2n, a month apart, so asset 2 has sets 3 and 4. The later set of
// asset 3 is failed (2), which shows that a search and a reset both leave a Fail alone although
// its value changes as much as the others.
void TestComparisonAlerts::fillDatabase()
{
    QStringList statements;
    for (int asset = 1; asset <= 3; ++asset) {
        statements << QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (%1, 'A%1')").arg(asset);
        const int earlier = 2 * asset - 1;
        const int later = 2 * asset;
        const int laterResult = asset == 3 ? 2 : 1;
        statements << QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                     "(%1, %2, 1, '2025-01-01T10:00:00')").arg(earlier).arg(asset)
                   << QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                     "(%1, %2, %3, '2025-02-01T10:00:00')").arg(later).arg(asset).arg(laterResult)
                   << QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (%1, 17, 1, 0.1)")
                          .arg(earlier)
                   << QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (%1, 17, %2, 1.1)")
                          .arg(later).arg(laterResult);
    }
    // Set 4 is the later set of asset 2. The mark gives a reset something to undo, and a search
    // that finds nothing must clear it too.
    statements << QStringLiteral("UPDATE ResultSet SET OverallResult=5 WHERE Id=4");
    QVERIFY(m_fixture.execute(m_file, statements));
}

// Reads the file through the fixture and not through the dialog's database object. The order by Id
// lets the tests compare the whole list at once.
QList<QVariantList> TestComparisonAlerts::setResults()
{
    return m_fixture.rows(m_file, QStringLiteral("SELECT Id, OverallResult FROM ResultSet ORDER BY Id"));
}

QLineEdit* TestComparisonAlerts::field(DialogComparisonAlerts& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

void TestComparisonAlerts::fieldsShowThresholds()
{
    ComparisonAlertThresholds::setResistanceFraction(0.1);
    ComparisonAlertThresholds::setInsulationAbsolute(2.5);
    ComparisonAlertThresholds::setLeakageFraction(1.0 / 3.0);
    DialogComparisonAlerts dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Comparison Alerts"));
    // In the order of Fields. The fraction 0.1 shows as 10 and 1/3 as 33.3333, six significant
    // digits; the three thresholds not set above are expected to be 0 after init.
    const QStringList shown = {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("2.5"), QStringLiteral("33.3333"), QStringLiteral("0")};
    for (int i = 0; i < 6; ++i) {
        QLineEdit* edit = field(dialog, Fields[i].name);
        QVERIFY2(edit, Fields[i].name);
        QCOMPARE(edit->text(), shown.at(i));
        QVERIFY(edit->alignment() & Qt::AlignRight);
    }
    QVERIFY(!dialog.viewAlerts());
}

void TestComparisonAlerts::typedThresholds_data()
{
    QTest::addColumn<int>("fieldIndex");
    QTest::addColumn<QString>("typed");
    // The shown number stored, or -1 when the field's text is not acceptable, so that editing
    // never ends and the threshold keeps 7.
    QTest::addColumn<double>("stored");

    QTest::newRow("percent_25") << 0 << "25" << 25.0;
    QTest::newRow("absolute_half") << 1 << "0.5" << 0.5;
    QTest::newRow("percent_three_decimals") << 2 << "12.125" << 12.125;
    QTest::newRow("absolute_whole") << 3 << "100" << 100.0;
    QTest::newRow("percent_top") << 4 << "1000000" << 1000000.0;
    // Zero is a value to be stored like the others, which is why the mark for "not stored" is a
    // negative number.
    QTest::newRow("zero_switches_off") << 5 << "0" << 0.0;
    QTest::newRow("cleared_keeps_value") << 0 << "" << -1.0;
    // Keys the field refuses never reach its text: ',' is no decimal point here, there is no
    // minus sign, and a fourth decimal is not taken.
    QTest::newRow("comma_key_refused") << 1 << "2,5" << 25.0;
    QTest::newRow("minus_key_refused") << 2 << "-1" << 1.0;
    QTest::newRow("fourth_decimal_refused") << 3 << "1.2345" << 1.234;
    // Here the whole text stays in the field as not acceptable, and 7 is kept. Had only the last
    // key been refused, the text would be 100000 and that would be stored.
    QTest::newRow("above_top_refused") << 4 << "1000001" << -1.0;
    QTest::newRow("letters_refused") << 5 << "abc" << -1.0;
}

void TestComparisonAlerts::typedThresholds()
{
    QFETCH(int, fieldIndex);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    // Must be a reference into Fields: the loop below leaves out the edited field by comparing
    // addresses, and a copy would match no entry.
    const Field& f = Fields[fieldIndex];
    setAllToSeven();
    {
        // Lives only in this block, so the dialog opened at the end can take its text from the
        // stored threshold alone.
        DialogComparisonAlerts dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // The field gets and loses the keyboard focus only in an active window, and leaving it
        // with Tab is what stores the number.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* edit = field(dialog, f.name);
        QCOMPARE(edit->text(), QStringLiteral("7"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        // Leaving the field ends the editing.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        // The other five are untouched.
        for (const Field& other : Fields)
            if (&other != &f)
                QCOMPARE(other.getter(), 7 * other.perShownUnit);
    }
    // In shown units. For "2,5" the refused comma leaves 25, so the getter of that absolute field
    // must give 25 * 1.0; for an emptied percentage field it must give 7 * 0.01.
    const double expected = stored < 0 ? 7.0 : stored;
    QCOMPARE(f.getter(), expected * f.perShownUnit);

    // Reopened, the field shows what was stored.
    DialogComparisonAlerts again;
    // The field must write numbers as QString::arg does by default, with no trailing zeros: 12.125
    // comes back as 12.125 and 0.5 as 0.5.
    QCOMPARE(field(again, f.name)->text(), QStringLiteral("%1").arg(expected));
}

// The number of alerts is written as every other number of the program's messages (the asset
// table's questions, the download report), with the language's thousands separator.
void TestComparisonAlerts::alertCountWithThousandsSeparator()
{
    // 1200 assets with two passed sets each. The result is the set's Id modulo 2, so the earlier,
    // odd set has 1 and the later, even one 0: a change of 1 against a threshold of 0.5 alerts for
    // every asset, and a fall counts as well as a rise.
    QVERIFY(m_fixture.execute(
        m_file, {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1200) "
                                "INSERT INTO Asset (Id, Name) SELECT i, 'A'||i FROM n"),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1200) "
                                "INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) "
                                "SELECT 2*i-1, i, 1, '2025-01-01T10:00:00' FROM n UNION ALL "
                                "SELECT 2*i, i, 1, '2025-02-01T10:00:00' FROM n"),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2400) "
                                "INSERT INTO Result (ResultSetId, TestId, Status, Result) SELECT i, 17, 1, i%2 FROM n")}));
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    // A copy of the locale and not the pointer, as the next line changes the program's locale.
    const QLocale before = *applicationLocale();
    setApplicationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    DialogComparisonAlerts dialog;
    dialog.show();
    ModalAnswerer answerer;
    answerer.passOver(&isProgress);
    answerer.answer(QMessageBox::No);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("findAlerts")), Qt::LeftButton);
    // Put back before the comparison: a failing QCOMPARE returns at once and would leave the
    // following tests with the US locale.
    setApplicationLocale(before);
    QCOMPARE(answerer.seenTexts(),
             QStringList{QStringLiteral("The search found 1,200 alert(s). Would you like to view these assets now?")});
}

void TestComparisonAlerts::find_data()
{
    QTest::addColumn<double>("resistanceAbsolute");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("signalsSeen");
    QTest::addColumn<QList<QVariantList>>("sets");

    // Expected after Yes and No alike, since the search has rewritten statuses before it asks its
    // question.
    const QStringList both = {QStringLiteral("updateAssetDetails"), QStringLiteral("updateAssetTableView")};
    const QString question = QStringLiteral("The search found 2 alert(s). Would you like to view these assets now?");
    // Assets 1 and 2 alert; asset 3's failed set stays Fail; set 4's old mark is found again.
    const QList<QVariantList> marked = {{1, 1}, {2, 5}, {3, 1}, {4, 5}, {5, 1}, {6, 2}};
    // The earth bond goes from 0.1 to 1.1, a change of exactly the threshold 1.0, so these rows
    // also fix that a change equal to the threshold alerts. The 1.5 of the last row is above it
    // and finds nothing.
    QTest::newRow("yes_closes_and_views") << 1.0 << int(QMessageBox::Yes) << question << true << both << marked;
    QTest::newRow("no_stays_open") << 1.0 << int(QMessageBox::No) << question << false << both << marked;
    // Nothing alerts: the old mark is reset all the same, and no signal goes out.
    QTest::newRow("nothing_found") << 1.5 << int(QMessageBox::Ok) << QStringLiteral("No results raised any alerts.")
                                   << false << QStringList()
                                   << QList<QVariantList>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}};
}

void TestComparisonAlerts::find()
{
    QFETCH(double, resistanceAbsolute);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    QFETCH(QStringList, signalsSeen);
    QFETCH(QList<QVariantList>, sets);
    fillDatabase();
    ComparisonAlertThresholds::setResistanceAbsolute(resistanceAbsolute);

    DialogComparisonAlerts dialog;
    // One list for both signals, so that the comparison checks their order and not just that they
    // were sent.
    QStringList seen;
    connect(&dialog, &DialogComparisonAlerts::updateAssetDetails, [&]() { seen << QStringLiteral("updateAssetDetails"); });
    connect(&dialog, &DialogComparisonAlerts::updateAssetTableView,
            [&]() { seen << QStringLiteral("updateAssetTableView"); });
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();

    ModalAnswerer answerer;
    answerer.passOver(&isProgress);
    // The answer has to be queued before the click: the click runs the search and its modal box,
    // and returns only once that box is closed.
    answerer.answer(QMessageBox::StandardButton(answer));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("findAlerts")), Qt::LeftButton);

    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.unanswered(), 0);
    QCOMPARE(answerer.seenTexts(), QStringList{message});
    QCOMPARE(seen, signalsSeen);
    QCOMPARE(dialog.viewAlerts(), accepted);
    // Only Yes ends the dialog, with viewAlerts set for whoever opened it. After No, or when
    // nothing was found, it stays open and finished is not sent.
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(finished.count(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(setResults(), sets);
}

void TestComparisonAlerts::removeResetsEveryAlert()
{
    fillDatabase();
    DialogComparisonAlerts dialog;
    QStringList seen;
    connect(&dialog, &DialogComparisonAlerts::updateAssetDetails, [&]() { seen << QStringLiteral("updateAssetDetails"); });
    connect(&dialog, &DialogComparisonAlerts::updateAssetTableView,
            [&]() { seen << QStringLiteral("updateAssetTableView"); });
    dialog.show();

    // Twice: the message comes even when no Alert is left.
    for (int run = 0; run < 2; ++run) {
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("removeAlerts")), Qt::LeftButton);
        QCOMPARE(answerer.seenTexts(),
                 QStringList{QStringLiteral("All assets results with Alert status have now been reset to Pass status.")});
        // The first run turns set 4 from 5 to 1 and the second finds nothing to change; set 6
        // keeps its Fail in both.
        QCOMPARE(setResults(), (QList<QVariantList>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}}));
    }
    // Both signals go out in the second run too, although no status changed.
    QCOMPARE(seen, (QStringList{QStringLiteral("updateAssetDetails"), QStringLiteral("updateAssetTableView"),
                                QStringLiteral("updateAssetDetails"), QStringLiteral("updateAssetTableView")}));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.viewAlerts());
}

// Enter in a field ends the editing; it must not press Remove Alerts or Find Alerts, which
// rewrite the statuses of the whole database.
void TestComparisonAlerts::enterInFieldRunsNoOperation()
{
    fillDatabase();
    // Set 4 is marked 5 at this point, so a press of Remove Alerts would show as a changed status.
    const QList<QVariantList> before = setResults();
    DialogComparisonAlerts dialog;
    QSignalSpy details(&dialog, &DialogComparisonAlerts::updateAssetDetails);
    dialog.show();
    QLineEdit* edit = field(dialog, "resistancePercentage");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("40"));
    // Has no answer queued. It is there to record a box, and the empty list of texts below proves
    // that Enter opened none.
    ModalAnswerer answerer;
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(ComparisonAlertThresholds::resistanceFraction(), 0.4);
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(details.count(), 0);
    QCOMPARE(setResults(), before);
}

// However the dialog is left, the thresholds it holds then are stored for the next start,
// the one typed into the field that still has the focus included.
void TestComparisonAlerts::thresholdsStoredWhenTheDialogEnds_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close_button") << false;
    QTest::newRow("escape_in_field") << true;
}

void TestComparisonAlerts::thresholdsStoredWhenTheDialogEnds()
{
    QFETCH(bool, escape);
    setAllToSeven();
    // Clears what an earlier dialog stored, so that the value read below can come only from this
    // one.
    Zv::Settings().remove(QStringLiteral("settings/alerts"));
    DialogComparisonAlerts dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* edit = field(dialog, "insulationAbsolute");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("2.5"));
    if (escape)
        QTest::keyClick(edit, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close), Qt::LeftButton);
    // Escape and Close both end the dialog as rejected, yet the number typed is kept: rejecting
    // does not undo the edits here.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(ComparisonAlertThresholds::insulationAbsolute(), 2.5);

    const QByteArray stored = Zv::Settings().value(QStringLiteral("settings/alerts")).toByteArray();
    // Loading an empty value first drops the thresholds still in memory, so the checks below see
    // what the stored bytes bring back.
    ComparisonAlertThresholds::load(QByteArray());
    ComparisonAlertThresholds::load(stored);
    for (const Field& f : Fields)
        QCOMPARE(f.getter(), f.getter == &ComparisonAlertThresholds::insulationAbsolute ? 2.5 : 7 * f.perShownUnit);
}

ORVALIS_TEST_MAIN(TestComparisonAlerts)
#include "tst_comparisonalerts.moc"
