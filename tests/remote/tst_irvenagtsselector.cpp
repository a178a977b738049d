/*
 * Drives the infusion sequence picker as a user would, in import and export mode, and checks what
 * it writes back. The picker takes the caller's name and id as arguments, and each test reads its
 * outcome from those two variables, the dialog result and any warning box. The tests share one
 * current database, filled in initTestCase, which Qt Test runs before the others, and cleared in
 * cleanupTestCase. The helpers at the top read the table, click a row, press a button and find the
 * name field, so the tests depend on the object names of the child widgets.
 */
#include "ModalAnswerer.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/SqliteTestDatabase.h"
#include "infusion/GTSTableView.h"
#include "remote/IrvenaGTSSelector.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Returns the names in display order, so a comparison checks both the filter and the sorting.
// Column 1 of the model holds the name.
QStringList gtsSelectorNames(GTSTableView* table)
{
    QStringList names;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        names << table->model()->index(row, 1).data().toString();
    return names;
}

// Clicks the row of the name, as the user does.
void gtsSelectorClick(GTSTableView* table, const QString& name)
{
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QModelIndex index = table->model()->index(row, 1);
        if (index.data().toString() == name) {
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the table itself. Callers first wait until the window is exposed, so that the row
            // has been laid out.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
            return;
        }
    }
    QFAIL("no such row");
}

// Emits pressed directly, without a mouse event, so only slots connected to pressed run, not those
// on clicked. The name must match a child QPushButton, as the pointer is used at once.
void gtsSelectorPress(QWidget* dialog, const char* name)
{
    emit dialog->findChild<QPushButton*>(QLatin1String(name))->pressed();
}

QLineEdit* gtsSelectorNameField(QWidget* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("editName"));
}

} // namespace

// The picker of an infusion global test sequence, for import into a channel or as the name of
// an export.
class TestIrvenaGtsSelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void form_data();
    void form();
    void importRow();
    void importWithoutRowWarnsAndRejects();
    void exportTypedName();
    void exportClickedRow();
    void exportWithoutNameWarnsAndRejects();
    void cancelWritesNothing();

private:
    // A member and not a local, so that the fixture outlives initTestCase while the tests use its
    // database.
    SchemaFixture m_schema;
};

void TestIrvenaGtsSelector::initTestCase()
{
    const QString file = m_schema.createCurrent();
    QVERIFY(!file.isEmpty());
    // Only 'Ward run' (3) and 'Acute' (5) are expected in the picker. Their ids run against their
    // alphabetical order, so a list sorted by id would fail in form(). 'Aardvark' would come first
    // if it were let through.
    QVERIFY(m_schema.execute(
        file, {"INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) VALUES "
               "(3, 'Ward run', 0, x'01FD0000', 512), (4, 'Class I', 1, x'0201', 128), "
               "(5, 'Acute', 0, x'01FD0000', 512), (7, 'Aardvark', 1, x'0201', 1)"}));
    setCurrentDatabase(new SqliteTestDatabase(file));
}

void TestIrvenaGtsSelector::cleanupTestCase()
{
    setCurrentDatabase(nullptr);
}

// Both rows open the picker with the same name. Import expects the field to stay empty, while
// export expects it to be prefilled.
void TestIrvenaGtsSelector::form_data()
{
    QTest::addColumn<bool>("exportMode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::newRow("import") << false << "Import" << QString();
    QTest::newRow("export") << true << "Export" << "Night shift";
}

void TestIrvenaGtsSelector::form()
{
    QFETCH(bool, exportMode);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QString name = QStringLiteral("Night shift");
    int id = -1;
    IrvenaGTSSelector picker(exportMode, name, id);
    picker.show();
    QCOMPARE(picker.objectName(), QStringLiteral("IrvenaGTSSelectWindow"));
    QCOMPARE(picker.windowTitle(), QStringLiteral("Global Test Sequence Selection"));
    QVERIFY(picker.width() >= 400 && picker.height() >= 500);
    QCOMPARE(picker.findChild<QPushButton*>(QStringLiteral("buttonSelect"))->text(), button);
    QCOMPARE(picker.findChild<QPushButton*>(QStringLiteral("buttonCancel"))->text(), QStringLiteral("Cancel"));
    // isVisible is true only once the parent is shown too, so this check relies on the show()
    // above.
    QCOMPARE(gtsSelectorNameField(&picker)->isVisible(), exportMode);
    QCOMPARE(gtsSelectorNameField(&picker)->isEnabled(), exportMode);
    QCOMPARE(gtsSelectorNameField(&picker)->text(), field);
    // Infusion sequences only, by name.
    QCOMPARE(picker.table()->objectName(), QStringLiteral("gtsIrvTableView"));
    QCOMPARE(gtsSelectorNames(picker.table()), (QStringList{"Acute", "Ward run"}));
    QCOMPARE(picker.table()->selectionBehavior(), QAbstractItemView::SelectRows);
}

void TestIrvenaGtsSelector::importRow()
{
    QString name;
    int id = -1;
    IrvenaGTSSelector picker(false, name, id);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    gtsSelectorClick(picker.table(), QStringLiteral("Ward run"));
    gtsSelectorPress(&picker, "buttonSelect");
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    // The id comes from the database row, not the table position: 'Ward run' is second in the list
    // but has id 3.
    QCOMPARE(id, 3);
    QCOMPARE(name, QStringLiteral("Ward run"));
}

void TestIrvenaGtsSelector::importWithoutRowWarnsAndRejects()
{
    QString name = QStringLiteral("kept");
    int id = 42;
    IrvenaGTSSelector picker(false, name, id);
    picker.show();
    ModalAnswerer answerer;
    // The answer is set up before the press, because the warning box opens while the press is
    // being handled.
    answerer.answer(QMessageBox::Ok);
    gtsSelectorPress(&picker, "buttonSelect");
    QCOMPARE(answerer.boxesShown(),
             QStringList{QStringLiteral("Invalid Selection | Please select a single global test sequence.")});
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    // A QDialog that was never finished also reports Rejected, so the hidden window is what shows
    // that the picker closed after the warning.
    QVERIFY(!picker.isVisible());
    QCOMPARE(id, 42);
    QCOMPARE(name, QStringLiteral("kept"));
}

void TestIrvenaGtsSelector::exportTypedName()
{
    QString name;
    int id = 42;
    IrvenaGTSSelector picker(true, name, id);
    picker.show();
    gtsSelectorNameField(&picker)->setText(QStringLiteral("My export"));
    gtsSelectorPress(&picker, "buttonSelect");
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(name, QStringLiteral("My export"));
    // A typed name belongs to no chosen row, so the export is accepted and the id keeps the
    // caller's 42.
    QCOMPARE(id, 42);
}

void TestIrvenaGtsSelector::exportClickedRow()
{
    // Starts with a different name, so the later check proves that the click replaced the field's
    // text.
    QString name = QStringLiteral("typed first");
    int id = -1;
    IrvenaGTSSelector picker(true, name, id);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    gtsSelectorClick(picker.table(), QStringLiteral("Acute"));
    // The clicked sequence's name is shown for overwriting.
    QCOMPARE(gtsSelectorNameField(&picker)->text(), QStringLiteral("Acute"));
    gtsSelectorPress(&picker, "buttonSelect");
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(id, 5);
    QCOMPARE(name, QStringLiteral("Acute"));
}

void TestIrvenaGtsSelector::exportWithoutNameWarnsAndRejects()
{
    // With an empty name and no row clicked, the export field has nothing to save under.
    QString name;
    int id = 42;
    IrvenaGTSSelector picker(true, name, id);
    picker.show();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    gtsSelectorPress(&picker, "buttonSelect");
    QCOMPARE(answerer.boxesShown(),
             QStringList{QStringLiteral("Invalid Sequence Name | Please enter a sequence name to save.")});
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QVERIFY(!picker.isVisible());
    QCOMPARE(id, 42);
    QVERIFY(name.isEmpty());
}

void TestIrvenaGtsSelector::cancelWritesNothing()
{
    QString name = QStringLiteral("kept");
    int id = 42;
    IrvenaGTSSelector picker(true, name, id);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // The click selects a valid row first, so the unchanged 42 and "kept" show that values reach
    // the caller on confirming, not on selecting.
    gtsSelectorClick(picker.table(), QStringLiteral("Acute"));
    gtsSelectorPress(&picker, "buttonCancel");
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QCOMPARE(id, 42);
    QCOMPARE(name, QStringLiteral("kept"));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// the class.
ORVALIS_TEST_MAIN(TestIrvenaGtsSelector)
#include "tst_irvenagtsselector.moc"
