/*
 * Drives the result row widget and its text helpers from column maps shaped like stored results. A
 * test builds the columns, has m_rows turn them into a row object, and passes that to a text
 * function or to loadResult, then reads the state of child widgets found by object name. The
 * application locale and the registered details makers outlive a single test, so tests that change
 * them depend on their being put back.
 */
#include "TestHarness.h"

#include "ResultRows.h"

#include "core/Accessors.h"
#include "results/TestResult.h"
#include "results/TestResultBase.h"

#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QToolButton>


namespace {

// The default result is 0.0 because the icon and opening tests depend only on the status.
QVariantMap resultColumns(int testId, int status, const QVariant& result = 0.0)
{
    return {{QStringLiteral("TestId"), testId}, {QStringLiteral("Status"), status}, {QStringLiteral("Result"), result}};
}

// The class the row's factory makes for each id; empty for none.
QString expectedDetails(int id)
{
    auto in = [id](std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    if (id == 1)
        return QStringLiteral("TestResultVisual");
    if (in({17, 18, 21}))
        return QStringLiteral("TestResultResistance");
    if (in({32, 33, 34, 35, 46, 47, 208, 209, 210, 211, 212, 213}))
        return QStringLiteral("TestResultInsulation");
    if (in({48, 49, 50, 51, 64, 66, 67, 69, 70, 71, 72, 80, 81, 82, 83, 84, 85, 96, 98, 99, 112, 113, 114, 115}))
        return QStringLiteral("TestResultLeakage");
    if (in({146, 148, 149}))
        return QStringLiteral("TestResultSingleResultVolts");
    if (in({229, 230, 233, 234}))
        return QStringLiteral("TestResultDxEnergy");
    static const QMap<int, QString> single = {
        {144, "TestResultSingleResultkVA"}, {145, "TestResultIECWiring"},     {147, "TestResultSingleResultAmps"},
        {224, "TestResultREM"},             {225, "TestResultHF"},            {226, "TestResultPowerCont"},       {227, "TestResultPowerGraph"},
        {228, "TestResultPowerExt"},        {238, "TestResultPowerContP2P"},  {239, "TestResultPowerGraphP2P"},
        {240, "TestResultPowerExtP2P"},     {241, "TestResultCurrentContP2P"}, {242, "TestResultCurrentGraphP2P"},
        {243, "TestResultCurrentExtP2P"},   {253, "TestResultUserResult"}};
    // An id in none of the lists yields an empty string, which the factory test reads as "no
    // details widget and a hidden button".
    return single.value(id);
}

QString statusSheet(const TestResult& row)
{
    // The style sheet is the only trace of the icon that can be compared; an empty one means no
    // icon.
    return row.findChild<QWidget*>(QStringLiteral("status"))->styleSheet();
}

} // namespace

class TestResultRow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resultText_data();
    void resultText();
    void limitText();
    void factory();
    void caption_data();
    void caption();
    void statusIcon_data();
    void statusIcon();
    void iconAcrossLoads_data();
    void iconAcrossLoads();
    void openAndClose();
    void skippedCannotOpen();
    void userTestCaption();

private:
    // Source of the row objects passed to the text functions and to loadResult. Qt Test calls init
    // before each data row as well, so every case gets a new one.
    std::unique_ptr<ResultRows> m_rows;
};

void TestResultRow::init()
{
    setApplicationLocale(QLocale::c());
    m_rows = std::make_unique<ResultRows>();
}

void TestResultRow::cleanup()
{
    m_rows.reset();
    // The German cases change the application locale, and leaving it set would turn decimal points
    // into commas in whatever runs next.
    setApplicationLocale(QLocale::c());
}

void TestResultRow::resultText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    const QString c = QStringLiteral("C");
    QTest::newRow("0.25") << c << QVariant(0.25) << "0.2500";
    QTest::newRow("2.5") << c << QVariant(2.5) << "2.500";
    QTest::newRow("25") << c << QVariant(25.0) << "25.00";
    QTest::newRow("250") << c << QVariant(250.0) << "250.0";
    QTest::newRow("2500") << c << QVariant(2500.0) << "2500";
    QTest::newRow("-3") << c << QVariant(-3.0) << "-3.0000";
    QTest::newRow("1") << c << QVariant(1.0) << "1.000";
    QTest::newRow("1000") << c << QVariant(1000.0) << "1000";
    // The number of decimals is chosen from the single-precision value, which is 10, so the text
    // is 10.00 and not 10.000.
    QTest::newRow("9.9999999_rounds_into_next_band") << c << QVariant(9.9999999) << "10.00";
    // A null result reads as zero, which lies in the four-decimal band.
    QTest::newRow("null") << c << QVariant(QVariant::Double) << "0.0000";
    QTest::newRow("comma_locale") << QStringLiteral("de_DE") << QVariant(0.25) << "0,2500";
    // Here the dot is the German thousands separator: 2500 has no decimals. The C locale prints
    // the same value without grouping, as 2500.
    QTest::newRow("comma_locale_large") << QStringLiteral("de_DE") << QVariant(2500.0) << "2.500";
}

void TestResultRow::resultText()
{
    QFETCH(QString, locale);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    setApplicationLocale(QLocale(locale));
    QVariantMap columns = resultColumns(17, 1, stored);
    QCOMPARE(TestResultBase::resultText(m_rows->row(columns)), shown);
}

void TestResultRow::limitText()
{
    QVariantMap columns = resultColumns(17, 1);
    columns.insert(QStringLiteral("ResultLimit"), 250.0);
    // Limits keep four decimals whatever their size: 250 is 250.0000 here, while as a result it
    // would be 250.0.
    QCOMPARE(TestResultBase::limitText(m_rows->row(columns)), QStringLiteral("250.0000"));
    columns.insert(QStringLiteral("ResultLimit"), QVariant(QVariant::Double));
    QCOMPARE(TestResultBase::limitText(m_rows->row(columns)), QStringLiteral("0.0000"));
    setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    // Inserting under an existing key replaces the value, so the same map serves for all three
    // limits.
    columns.insert(QStringLiteral("ResultLimit"), 0.5);
    QCOMPARE(TestResultBase::limitText(m_rows->row(columns)), QStringLiteral("0,5000"));
}

void TestResultRow::factory()
{
    // The widgets of the infusion analyser (235 to 237) are registered from above.
    for (int id = 0; id <= 255; ++id) {
        QWidget parent;
        // The row is declared after its parent and so is destroyed first, detaching itself. In the
        // reverse order the parent would delete a stack object.
        TestResult row(id, -1, -1, &parent);
        const QString expected = expectedDetails(id);
        const QString made = row.resultWidget() ? QString::fromLatin1(row.resultWidget()->metaObject()->className())
                                                : QString();
        QVERIFY2(made == expected, qPrintable(QStringLiteral("id %1: %2").arg(id).arg(made)));
        // The parent is never shown, so isVisible would be false for every button. isHidden tells
        // a button that was hidden on purpose from one whose parent is merely not shown.
        QCOMPARE(row.findChild<QToolButton*>(QStringLiteral("detailsBtn"))->isHidden(), expected.isEmpty());
        if (row.resultWidget()) {
            QCOMPARE(row.resultWidget()->parentWidget(), &row);
            QVERIFY(row.resultWidget()->isHidden());
        }
    }
    // A registered maker wins.
    TestResult::setDetailsMaker(100, [](QWidget* parent) { return TestResult::createDetails(1, parent); });
    QWidget parent;
    TestResult row(100, -1, -1, &parent);
    QCOMPARE(row.resultWidget()->metaObject()->className(), "TestResultVisual");
    // Makers are registered for the class, not for one row, so this one must be removed or id 100
    // would keep its widget in later tests.
    TestResult::setDetailsMaker(100, nullptr);
    QVERIFY(!TestResult::createDetails(100, &parent));
}

void TestResultRow::caption_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("polarity");
    QTest::addColumn<QString>("caption");
    QTest::newRow("coag_bipolar") << 226 << 1 << 1 << "Continuous Power Test - [ Coag, Bipolar ]";
    QTest::newRow("cut_monopolar") << 225 << 0 << 0 << "HF Leakage Test - [ Cut, Monopolar ]";
    // The suffix needs both codes; with either at -1 the caption is the plain test name.
    QTest::newRow("mode_without_polarity") << 226 << 1 << -1 << "Continuous Power Test";
    QTest::newRow("polarity_without_mode") << 226 << -1 << 0 << "Continuous Power Test";
    // The two halves of the suffix are added separately. The mode brings the opening " - [ " and
    // the polarity the closing " ]", so an unknown code drops its own half only.
    QTest::newRow("unknown_mode") << 226 << 5 << 0 << "Continuous Power Test Monopolar ]";
    QTest::newRow("unknown_polarity") << 226 << 0 << 7 << "Continuous Power Test - [ Cut,";
    QTest::newRow("id_without_details_entry") << 250 << -1 << -1 << "Test 250";
}

void TestResultRow::caption()
{
    QFETCH(int, testId);
    QFETCH(int, mode);
    QFETCH(int, polarity);
    QFETCH(QString, caption);
    QWidget parent;
    TestResult row(testId, mode, polarity, &parent);
    QCOMPARE(row.caption(), caption);
}

void TestResultRow::statusIcon_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("pass") << 1 << "image: url(:/icons/icons/flag_green.png)";
    QTest::newRow("fail") << 2 << "image: url(:/icons/icons/cross.png)";
    // Skipped and info share one image, so the style sheet alone can't tell 3 from 4.
    QTest::newRow("skipped") << 3 << "image: url(:/icons/icons/information.png)";
    QTest::newRow("info") << 4 << "image: url(:/icons/icons/information.png)";
    QTest::newRow("alert") << 5 << "image: url(:/icons/icons/error.png)";
    QTest::newRow("deleted") << 0 << "";
    QTest::newRow("none") << -1 << "";
    QTest::newRow("uploaded") << 255 << "";
}

void TestResultRow::statusIcon()
{
    QFETCH(int, status);
    QFETCH(QString, sheet);
    QWidget parent;
    TestResult row(17, -1, -1, &parent);
    // A fresh row shows no verdict it has not been given.
    QCOMPARE(statusSheet(row), QString());
    QVERIFY(!row.loadResult(m_rows->row(resultColumns(17, status))));
    QCOMPARE(statusSheet(row), sheet);
}

void TestResultRow::iconAcrossLoads_data()
{
    QTest::addColumn<QList<int>>("loaded");
    QTest::addColumn<int>("fromWidget");
    QTest::addColumn<int>("shown");
    // A fail sticks: loading 2 and then 1 still shows 2. An alert doesn't, so 5 and then 1 shows
    // 1.
    QTest::newRow("fail_then_pass_keeps_cross") << QList<int>{2, 1} << 0 << 2;
    QTest::newRow("pass_then_fail") << QList<int>{1, 2} << 0 << 2;
    QTest::newRow("alert_then_pass") << QList<int>{5, 1} << 0 << 1;
    // Info set through setStatusIcon replaces only a pass or an empty icon; fail, skipped and
    // alert stay.
    QTest::newRow("info_from_widget_replaces_pass") << QList<int>{1} << 4 << 4;
    QTest::newRow("info_from_widget_on_no_icon") << QList<int>{-1} << 4 << 4;
    QTest::newRow("info_from_widget_keeps_fail") << QList<int>{2} << 4 << 2;
    QTest::newRow("info_from_widget_keeps_skipped") << QList<int>{3} << 4 << 3;
    QTest::newRow("info_from_widget_keeps_alert") << QList<int>{5} << 4 << 5;
}

void TestResultRow::iconAcrossLoads()
{
    QFETCH(QList<int>, loaded);
    QFETCH(int, fromWidget);
    QFETCH(int, shown);
    QWidget parent;
    TestResult row(80, -1, -1, &parent);
    for (int status : loaded)
        row.loadResult(m_rows->row(resultColumns(80, status)));
    // 0 in the fromWidget column means that only loads take part in the case.
    if (fromWidget)
        row.setStatusIcon(fromWidget);
    // The code is compared as well as the sheet, because statuses 3 and 4 look alike.
    QCOMPARE(row.shownStatus(), shown);
    QCOMPARE(statusSheet(row), TestResult::statusStyleSheet(shown, false));
}

void TestResultRow::openAndClose()
{
    QWidget parent;
    // The parent owns this row and deletes it when the test ends.
    auto* row = new TestResult(17, -1, -1, &parent);
    parent.show();
    // isVisible is true only when all ancestors are shown, so the parent has to be on screen
    // before the details can be checked.
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    auto* label = row->findChild<QLabel*>(QStringLiteral("testLabel"));
    auto* button = row->findChild<QToolButton*>(QStringLiteral("detailsBtn"));
    QVERIFY(!row->resultWidget()->isVisible());
    // A click on the label also toggles the button's checked state, so both controls stay in step;
    // clicking the button itself opens the details too.
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QVERIFY(row->resultWidget()->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!button->isChecked());
    QVERIFY(!row->resultWidget()->isVisible());
    button->click();
    QVERIFY(row->resultWidget()->isVisible());
}

void TestResultRow::skippedCannotOpen()
{
    QWidget parent;
    auto* row = new TestResult(17, -1, -1, &parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Loading status 3 disables the label and hides the button, so the click that opens a row of
    // the same id in openAndClose has no effect here.
    row->loadResult(m_rows->row(resultColumns(17, 3)));
    auto* label = row->findChild<QLabel*>(QStringLiteral("testLabel"));
    QVERIFY(!label->isEnabled());
    QVERIFY(row->findChild<QToolButton*>(QStringLiteral("detailsBtn"))->isHidden());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!row->resultWidget()->isVisible());
    // Nothing opens it again.
    row->loadResult(m_rows->row(resultColumns(17, 1)));
    QVERIFY(!label->isEnabled());
}

void TestResultRow::userTestCaption()
{
    QWidget parent;
    TestResult unnamed(253, -1, -1, &parent);
    QVariantMap columns = resultColumns(253, 1, 12.5);
    columns.insert(QStringLiteral("CustomName"), QString());
    // The custom name reaches the caption through loadResult. An empty name gives the bare "Custom
    // Result"; otherwise the name comes first and that text follows in brackets.
    unnamed.loadResult(m_rows->row(columns));
    QCOMPARE(unnamed.caption(), QStringLiteral("Custom Result"));
    TestResult named(253, -1, -1, &parent);
    columns.insert(QStringLiteral("CustomName"), QStringLiteral("Torque"));
    named.loadResult(m_rows->row(columns));
    QCOMPARE(named.caption(), QStringLiteral("Torque (Custom Result)"));
}

// The Q_OBJECT class is defined in a .cpp, so the generated moc code has to be included after it
// for the test slots to be found.
ORVALIS_TEST_MAIN(TestResultRow)

#include "tst_resultrow.moc"
