/*
 * Checks the widgets that show the details of a single kind of safety result. A test describes a
 * database row as a map of column names and values, has ResultRows turn it into a row, passes that
 * to the widget's loadResult() and reads the child boxes, labels or table cells. Most widgets show
 * one value, whereas TestResultLeakage adds a table line with each load. Numbers are formatted
 * with the application locale, which is shared state and is therefore reset around each test.
 */
#include "TestHarness.h"

#include "ResultRows.h"

#include "assets/MaximumHeightTableWidget.h"
#include "core/Accessors.h"
#include "results/TestResultIECWiring.h"
#include "results/TestResultInsulation.h"
#include "results/TestResultLeakage.h"
#include "results/TestResultResistance.h"
#include "results/TestResultSingleResultAmps.h"
#include "results/TestResultSingleResultVolts.h"
#include "results/TestResultSingleResultkVA.h"
#include "results/TestResultUserResult.h"
#include "results/TestResultVisual.h"

#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

namespace {

// A box that is not found gives "<missing>", so the comparison fails with a readable text instead
// of a crash, and the case stays distinct from a box that is there but empty.
QString boxText(const QWidget& widget, const char* name)
{
    auto* box = widget.findChild<QLineEdit*>(QLatin1String(name));
    return box ? box->text() : QStringLiteral("<missing>");
}

QString labelText(const QWidget& widget, const char* name)
{
    auto* label = widget.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// A leakage result: everything not given is NULL.
QVariantMap leakage(int testId, int status, const QVariantMap& more = {})
{
    // A QVariant built from a type alone is a typed NULL, which is how an unset column of the row
    // is expressed.
    QVariantMap columns = {{QStringLiteral("TestId"), testId},
                           {QStringLiteral("Status"), status},
                           {QStringLiteral("Result"), 12.5},
                           {QStringLiteral("ResultLimit"), 100.0},
                           {QStringLiteral("MainsPolarity"), QVariant(QVariant::Int)},
                           {QStringLiteral("ResultACDC"), QVariant(QVariant::Int)},
                           {QStringLiteral("PatientConnection"), QVariant(QVariant::Int)},
                           {QStringLiteral("PatientAuxConnection"), QVariant(QVariant::Int)},
                           {QStringLiteral("SingleFaultCondition"), QVariant(QVariant::Int)}};
    // Inserting under an existing key replaces its value, so the caller's columns win over the
    // defaults. With Result given as 20.0, for example, the limit stays at 100.0.
    for (auto it = more.begin(); it != more.end(); ++it)
        columns.insert(it.key(), it.value());
    return columns;
}

// What a cell shows: its delegate's text for the coded columns, else its own text.
QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    if (!item)
        return QStringLiteral("<none>");
    // Coded columns keep the raw number in the item and turn it into words while painting, so the
    // text has to be asked of the delegate. For a column without a delegate of its own the pointer
    // is null and the item's value is used.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(table->itemDelegateForColumn(column));
    const QVariant value = item->data(Qt::DisplayRole);
    return delegate ? delegate->displayText(value, QLocale::c()) : value.toString();
}

} // namespace

// Each test builds its widgets anew under a local parent. Members hold nothing but the row source,
// so the tests do not depend on their order.
class TestSafetyResults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void limitedValues();
    void singleValues();
    void wiring_data();
    void wiring();
    void userResult();
    void visual();
    void leakageColumns();
    void leakageVisibility_data();
    void leakageVisibility();
    void leakageCells_data();
    void leakageCells();

private:
    std::unique_ptr<ResultRows> m_rows;
};

void TestSafetyResults::init()
{
    // Expected texts such as "523.4" need a decimal point, whatever the language of the machine
    // running the tests.
    setApplicationLocale(QLocale::c());
    m_rows = std::make_unique<ResultRows>();
}

void TestSafetyResults::cleanup()
{
    m_rows.reset();
    // Undoes the switch to German in limitedValues(), even when that test ends early at a failed
    // check.
    setApplicationLocale(QLocale::c());
}

void TestSafetyResults::limitedValues()
{
    QWidget parent;
    TestResultInsulation insulation(&parent);
    // The limit is shown with four decimals although 2.0 needs none, while 523.4 keeps one.
    insulation.loadResult(m_rows->row({{"TestId", 32}, {"Status", 1}, {"Result", 523.4}, {"ResultLimit", 2.0}}));
    QCOMPARE(boxText(insulation, "result"), QStringLiteral("523.4"));
    QCOMPARE(boxText(insulation, "limit"), QStringLiteral("2.0000"));
    // The omega is given by its code point, so the comparison does not depend on the encoding of
    // the source.
    QCOMPARE(labelText(insulation, "resultUnits"), QStringLiteral("M") + QChar(0x03A9));
    QVERIFY(!insulation.findChild<QLineEdit*>(QStringLiteral("result"))->isReadOnly());

    TestResultResistance bond(&parent);
    // Switched after the widget is built but before it loads, which shows that the locale is
    // looked up while loading. 0.087 then reads 0,0870.
    setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    bond.loadResult(m_rows->row({{"TestId", 17}, {"Status", 1}, {"Result", 0.087}, {"ResultLimit", 0.2}}));
    QCOMPARE(boxText(bond, "result"), QStringLiteral("0,0870"));
    QCOMPARE(boxText(bond, "limit"), QStringLiteral("0,2000"));
    QCOMPARE(labelText(bond, "limitUnits"), QString(QChar(0x03A9)));
    QCOMPARE(labelText(bond, "label_2"), QStringLiteral("Result:"));
    QCOMPARE(labelText(bond, "label_3"), QStringLiteral("Limit:"));
    QVERIFY(bond.findChild<QLineEdit*>(QStringLiteral("limit"))->isReadOnly());
}

void TestSafetyResults::singleValues()
{
    QWidget parent;
    TestResultSingleResultkVA kva(&parent);
    TestResultSingleResultVolts volts(&parent);
    TestResultSingleResultAmps amps(&parent);
    kva.loadResult(m_rows->row({{"TestId", 144}, {"Status", 1}, {"Result", 1.5}}));
    volts.loadResult(m_rows->row({{"TestId", 146}, {"Status", 1}, {"Result", 230.1}}));
    // A NULL measurement is shown as zero with four decimals, not as an empty box.
    amps.loadResult(m_rows->row({{"TestId", 147}, {"Status", 1}, {"Result", QVariant(QVariant::Double)}}));
    QCOMPARE(boxText(kva, "result"), QStringLiteral("1.500"));
    QCOMPARE(boxText(volts, "result"), QStringLiteral("230.1"));
    QCOMPARE(boxText(amps, "result"), QStringLiteral("0.0000"));
    QCOMPARE(labelText(kva, "units"), QStringLiteral("kVA"));
    QCOMPARE(labelText(volts, "units"), QStringLiteral("V"));
    QCOMPARE(labelText(amps, "units"), QStringLiteral("A"));
    // The two boxes differ on purpose in this check: the kVA result can be edited, the voltage
    // result is read-only.
    QVERIFY(!kva.findChild<QLineEdit*>(QStringLiteral("result"))->isReadOnly());
    QVERIFY(volts.findChild<QLineEdit*>(QStringLiteral("result"))->isReadOnly());
}

void TestSafetyResults::wiring_data()
{
    // Codes 0 to 6 have a text. The values just outside that range, 7 and -1, must give an empty
    // box rather than a wrong fault.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Test not complete";
    QTest::newRow("1") << 1 << "Pass";
    QTest::newRow("2") << 2 << "Live Open";
    QTest::newRow("3") << 3 << "Live / Neutral reversed";
    QTest::newRow("4") << 4 << "Live / Neutral short";
    QTest::newRow("5") << 5 << "Neutral open";
    QTest::newRow("6") << 6 << "Live or Neutral open";
    QTest::newRow("7_unknown") << 7 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestSafetyResults::wiring()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QWidget parent;
    TestResultIECWiring widget(&parent);
    // The code travels in the same Result column that holds the measurement for other tests.
    widget.loadResult(m_rows->row({{"TestId", 145}, {"Status", 1}, {"Result", code}}));
    QCOMPARE(boxText(widget, "result"), text);
}

// Name and units come from the row itself, not from the widget, so the box for the units can be
// empty while its caption stays.
void TestSafetyResults::userResult()
{
    QWidget parent;
    TestResultUserResult widget(&parent);
    QCOMPARE(widget.windowTitle(), QStringLiteral("Test Result User Result"));
    widget.loadResult(m_rows->row({{"TestId", 253}, {"Status", 1}, {"Result", 42.0}, {"CustomName", "Torque"},
                                   {"CustomUnits", QString("")}}));
    QCOMPARE(boxText(widget, "name"), QStringLiteral("Torque"));
    QCOMPARE(boxText(widget, "result"), QStringLiteral("42.00"));
    QCOMPARE(boxText(widget, "units"), QString());
    QCOMPARE(labelText(widget, "label_2"), QStringLiteral("Units:"));
}

void TestSafetyResults::visual()
{
    QWidget parent;
    TestResultVisual widget(&parent);
    // False means that loading was not cancelled. The row carries no measurement, and the widget
    // shows a fixed text instead.
    QVERIFY(!widget.loadResult(m_rows->row({{"TestId", 1}, {"Status", 1}})));
    QCOMPARE(labelText(widget, "units"), QStringLiteral("No additional information"));
}

void TestSafetyResults::leakageColumns()
{
    QWidget parent;
    TestResultLeakage widget(&parent);
    // The columns are not set up until the first result is loaded.
    QCOMPARE(widget.table()->columnCount(), 0);
    // One widget takes three results. Making the value ten times the status gives 10, 20 and 50,
    // so a line that got mixed up would show in the cells below.
    for (int status : {1, 2, 5})
        widget.loadResult(m_rows->row(leakage(81, status, {{"Result", 10.0 * status}})));
    QTableWidget* table = widget.table();
    QCOMPARE(table->columnCount(), 8);
    QStringList headers;
    for (int c = 0; c < 8; ++c)
        headers << table->horizontalHeaderItem(c)->text();
    // The escape takes exactly four hexadecimal digits, so the A after 00B5 is a letter of its own
    // and the unit reads as microampere.
    QCOMPARE(headers, (QStringList{"Status", "AP", "Aux AP", "Polarity", "SFC", QString::fromUtf8("Limit (\u00B5A)"),
                                   QString::fromUtf8("Result (\u00B5A)"), "AC/DC"}));
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
    // Lines in load order, each with its own status.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->data(Qt::DisplayRole).toInt(), 1);
    QCOMPARE(table->item(2, 0)->data(Qt::DisplayRole).toInt(), 5);
    // Row 1 is the second load, with status 2: its value 20 is shown with two decimals and the
    // limit 100 with four.
    QCOMPARE(cellText(table, 1, 6), QStringLiteral("20.00"));
    QCOMPARE(cellText(table, 1, 5), QStringLiteral("100.0000"));
    // No flags at all: the cell can be neither selected nor edited.
    QCOMPARE(table->item(0, 6)->flags(), Qt::NoItemFlags);
    // The name is compared as text through the meta object, so the delegate's class need not be
    // known here.
    QVERIFY(table->itemDelegateForColumn(0)->inherits("StatusDelegate"));
}

void TestSafetyResults::leakageVisibility_data()
{
    // Test id of the first result loaded, which decides whether the AP and Aux AP columns are
    // visible.
    QTest::addColumn<int>("firstId");
    QTest::addColumn<bool>("ap");
    QTest::addColumn<bool>("auxAp");
    QTest::newRow("earth_48") << 48 << false << false;
    QTest::newRow("enclosure_83") << 83 << false << false;
    QTest::newRow("patient_81") << 81 << true << false;
    QTest::newRow("f_type_96") << 96 << true << false;
    QTest::newRow("patient_aux_113") << 113 << true << true;
}

void TestSafetyResults::leakageVisibility()
{
    QFETCH(int, firstId);
    QFETCH(bool, ap);
    QFETCH(bool, auxAp);
    QWidget parent;
    TestResultLeakage widget(&parent);
    // The second id is picked to ask for the opposite: after 48 comes 113, which would show both
    // columns, and after 113 comes 48, which would hide them. If later loads counted, the checks
    // below would fail.
    widget.loadResult(m_rows->row(leakage(firstId, 1)));
    // A later result of another kind changes nothing.
    widget.loadResult(m_rows->row(leakage(firstId == 113 ? 48 : 113, 1)));
    // The table is asked for hidden columns, the data tells which are visible, hence the negation.
    QCOMPARE(!widget.table()->isColumnHidden(1), ap);
    QCOMPARE(!widget.table()->isColumnHidden(2), auxAp);
}

void TestSafetyResults::leakageCells_data()
{
    QTest::addColumn<QVariantMap>("columns");
    QTest::addColumn<QStringList>("shown"); // AP, Aux AP, polarity, SFC, AC/DC
    const QVariant null(QVariant::Int);
    // NULL is treated differently by column: the two connections get no item, polarity falls back
    // to Normal, the fault condition to a dash and the AC/DC column to the combined text.
    QTest::newRow("all_null") << QVariantMap() << QStringList{"<none>", "<none>", "Normal", " - ", "AC/DC combined"};
    QTest::newRow("set") << QVariantMap{{"PatientConnection", 3}, {"PatientAuxConnection", 2}, {"MainsPolarity", 1},
                                        {"SingleFaultCondition", 4}, {"ResultACDC", 1}}
                         << QStringList{"3", "2", "Reversed", "Earth O/C", "AC"};
    // Compare with the row of NULLs: a stored 0 for ResultACDC means DC, not combined. Polarity
    // reads Normal in both cases.
    QTest::newRow("false_flags") << QVariantMap{{"MainsPolarity", 0}, {"SingleFaultCondition", 2}, {"ResultACDC", 0}}
                                 << QStringList{"<none>", "<none>", "Normal", "Neutral O/C", "DC"};
    // 6 is 2 + 4. Each of these alone has a text, Neutral O/C and Earth O/C, but the combination
    // has none and shows the dash.
    QTest::newRow("two_fault_bits") << QVariantMap{{"SingleFaultCondition", 6}, {"ResultACDC", 0}}
                                    << QStringList{"<none>", "<none>", "Normal", " - ", "DC"};
    QTest::newRow("source_reversed") << QVariantMap{{"SingleFaultCondition", 8}}
                                     << QStringList{"<none>", "<none>", "Normal", "Source Reversed", "AC/DC combined"};
}

void TestSafetyResults::leakageCells()
{
    QFETCH(QVariantMap, columns);
    QFETCH(QStringList, shown);
    QWidget parent;
    TestResultLeakage widget(&parent);
    // Test 113 is used because it is the kind that shows both connection columns.
    widget.loadResult(m_rows->row(leakage(113, 1, columns)));
    QStringList cells;
    // Leaves out status, limit and result, which leakageColumns() covers. The order matches the
    // lists in the data function.
    for (int c : {1, 2, 3, 4, 7})
        cells << cellText(widget.table(), 0, c);
    QCOMPARE(cells, shown);
}

// Supplies the program's entry point for this class; the moc code has to follow because the
// Q_OBJECT class is defined in this source file.
ORVALIS_TEST_MAIN(TestSafetyResults)

#include "tst_safetyresults.moc"
