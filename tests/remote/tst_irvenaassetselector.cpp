/*
 * Runs the asset picker against one database of six assets, one of them with a deleted location.
 * Each test builds its own picker around a local id, drives it by emitting the buttons' signals,
 * and then compares the names listed, the dialog's result and that id. The database is set up once
 * and shared, and the tests only read it, so they do not depend on their order.
 */
#include "ModalAnswerer.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "assets/AssetTableView.h"
#include "database/SqliteTestDatabase.h"
#include "remote/IrvenaAssetSelector.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const int IrvenaSelectorNameColumn = 2;

// Sorted, so comparisons ignore the order of the table's rows; expected lists must therefore be
// written in sorted order.
QStringList namesIn(AssetTableView* table)
{
    QStringList names;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        names << table->model()->index(row, IrvenaSelectorNameColumn).data().toString();
    names.sort();
    return names;
}

// Replaces the current selection. The Rows flag widens the one index given to its whole row, and a
// name that is not listed selects nothing, without an error.
void selectRows(AssetTableView* table, const QStringList& names)
{
    table->selectionModel()->clearSelection();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (names.contains(table->model()->index(row, IrvenaSelectorNameColumn).data().toString()))
            table->selectionModel()->select(table->model()->index(row, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Emits the signal directly, without a mouse event, so the button need not be visible. The name
// must exist in the dialog, as the search result is used unchecked.
void press(QWidget* dialog, const char* name)
{
    emit dialog->findChild<QPushButton*>(QLatin1String(name))->pressed();
}

} // namespace

class TestIrvenaAssetSelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsLiveAssetsCompact();
    void twoRowsRefusedThenOneAccepted();
    void search_data();
    void search();
    void resetListsAllAgain();
    void cancelKeepsCallersId();

private:
    SchemaFixture m_schema;
};

void TestIrvenaAssetSelector::initTestCase()
{
    const QString file = m_schema.createCurrent();
    QVERIFY(!file.isEmpty());
    // Asset 4 is the only row with a DeletedLocation, so five names remain to be listed. The
    // descriptions matter to the searches: "pump display" lets the monitor match "pump", and each
    // live asset has an "a" in its name or description.
    QVERIFY(m_schema.execute(
        file, {QStringLiteral("INSERT INTO Asset (Id,Name,Description,DeletedLocation) VALUES "
                              "(1,'pump alpha','volumetric',NULL),(2,'pump beta','syringe',NULL),"
                              "(3,'monitor','pump display',NULL),(4,'pump gone','x','Acme / Main'),"
                              "(5,'drip','gravity',NULL),(6,'pumpkin','%a',NULL)")}));
    setCurrentDatabase(new SqliteTestDatabase(file));
}

void TestIrvenaAssetSelector::cleanupTestCase()
{
    setCurrentDatabase(nullptr);
}

void TestIrvenaAssetSelector::listsLiveAssetsCompact()
{
    // No stored asset has the id -1, so any write by the picker would show.
    int assetId = -1;
    IrvenaAssetSelector picker(nullptr, assetId);
    QCOMPARE(picker.windowTitle(), QStringLiteral("Asset Selection"));
    QCOMPARE(namesIn(picker.table()),
             (QStringList{"drip", "monitor", "pump alpha", "pump beta", "pumpkin"}));
    // Only the name and description are shown.
    int shown = 0;
    // Counts the columns left visible rather than naming them, so one more visible column fails
    // the test too.
    for (int column = 0; column < picker.table()->model()->columnCount(); ++column)
        shown += picker.table()->isColumnHidden(column) ? 0 : 1;
    QCOMPARE(shown, 2);
}

void TestIrvenaAssetSelector::twoRowsRefusedThenOneAccepted()
{
    int assetId = -1;
    IrvenaAssetSelector picker(nullptr, assetId);
    picker.show();
    ModalAnswerer answerer;
    // The answer is queued before the press, because the message box is modal and holds up the
    // press until it is answered.
    answerer.answer(QMessageBox::Ok);
    selectRows(picker.table(), {"pump alpha", "drip"});
    press(&picker, "buttonSelect");
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Invalid Asset Selection")});
    // A dialog's result is 0 both before it ends and after a rejection, so visibility is what
    // shows that the picker stayed open.
    QVERIFY(picker.isVisible());
    QCOMPARE(picker.result(), 0);
    QCOMPARE(assetId, -1);

    // Nothing selected: the same message.
    answerer.answer(QMessageBox::Ok);
    picker.table()->selectionModel()->clearSelection();
    press(&picker, "buttonSelect");
    // The count runs on from the first refusal, hence 2.
    QCOMPARE(answerer.answered(), 2);
    QCOMPARE(assetId, -1);

    selectRows(picker.table(), {"drip"});
    press(&picker, "buttonSelect");
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    // "drip" is stored with id 5, which the picker writes into the caller's variable on
    // acceptance.
    QCOMPARE(assetId, 5);
}

void TestIrvenaAssetSelector::search_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QStringList>("expected");
    // The monitor matches through its description: "pump ", then "displ", then the "a".
    QTest::newRow("two_words") << "pump *a" << QStringList{"monitor", "pump alpha", "pump beta"};
    // Finding "pump beta" shows that other characters may stand between "pump" and "a".
    QTest::newRow("space_is_any_characters") << "pump a" << QStringList{"monitor", "pump alpha", "pump beta"};
    QTest::newRow("description_too") << "syr" << QStringList{"pump beta"};
    // "pump alpha" contains the word but does not begin with it, nor does its description, so
    // nothing is listed.
    QTest::newRow("beginning_only") << "alpha" << QStringList();
    // Only "pump gone" would match, and it is the deleted asset.
    QTest::newRow("recycled_left_out") << "pump g" << QStringList();
    QTest::newRow("quote_is_a_value") << "' OR 1=1 --" << QStringList();
    // The percent sign acts as a wildcard: all five live assets are listed, not just "pumpkin",
    // whose description is literally "%a".
    QTest::newRow("percent_in_text") << "%a" << QStringList{"drip", "monitor", "pump alpha", "pump beta", "pumpkin"};
}

void TestIrvenaAssetSelector::search()
{
    QFETCH(QString, criteria);
    QFETCH(QStringList, expected);
    int assetId = -1;
    IrvenaAssetSelector picker(nullptr, assetId);
    auto* field = picker.findChild<QLineEdit*>(QStringLiteral("searchCriteria"));
    field->setText(criteria);
    press(&picker, "buttonSearch");
    QCOMPARE(namesIn(picker.table()), expected);
    // Return in the field searches as well.
    picker.onReset();
    field->setText(criteria);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(namesIn(picker.table()), expected);
}

void TestIrvenaAssetSelector::resetListsAllAgain()
{
    int assetId = -1;
    IrvenaAssetSelector picker(nullptr, assetId);
    picker.findChild<QLineEdit*>(QStringLiteral("searchCriteria"))->setText(QStringLiteral("drip"));
    press(&picker, "buttonSearch");
    // Proves that the list was narrowed first; otherwise the full list after the reset would show
    // nothing.
    QCOMPARE(namesIn(picker.table()), QStringList{"drip"});
    press(&picker, "buttonReset");
    QVERIFY(picker.findChild<QLineEdit*>(QStringLiteral("searchCriteria"))->text().isEmpty());
    QCOMPARE(namesIn(picker.table()),
             (QStringList{"drip", "monitor", "pump alpha", "pump beta", "pumpkin"}));
}

void TestIrvenaAssetSelector::cancelKeepsCallersId()
{
    // Starts from an id that is neither -1 nor that of the selected "drip" (5), so both a cleared
    // and an overwritten value would be noticed.
    int assetId = 42;
    IrvenaAssetSelector picker(nullptr, assetId);
    selectRows(picker.table(), {"drip"});
    press(&picker, "buttonCancel");
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QCOMPARE(assetId, 42);
}

ORVALIS_TEST_MAIN(TestIrvenaAssetSelector)
#include "tst_irvenaassetselector.moc"
