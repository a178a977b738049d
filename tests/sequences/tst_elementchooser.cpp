/*
 * Checks the dialog that offers test steps for one instrument type and equipment class. A data
 * table builds the dialog once per row and compares its heading, its listed ids and its OK button;
 * a second test follows a selection through to the ids returned. The dialog is never shown, so
 * both tests work on its child widgets.
 */
#include "TestHarness.h"

#include "sequences/DialogChooseTestSequenceElements.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Ids in row order, since the tests check the order too. Each is read from the item's user data,
// not its text; an item without one would give 0.
QList<int> listedIds(const DialogChooseTestSequenceElements& dialog)
{
    QList<int> ids;
    const auto* list = dialog.findChild<QListWidget*>("testSequenceElements");
    for (int row = 0; row < list->count(); ++row)
        ids.append(list->item(row)->data(Qt::UserRole).toInt());
    return ids;
}

} // namespace

class TestElementChooser : public QObject
{
    Q_OBJECT
private slots:
    void listAndHeading_data();
    void listAndHeading();
    void selectionDrivesOkAndIds();
};

void TestElementChooser::listAndHeading_data()
{
    QTest::addColumn<int>("instrumentType");
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<QString>("heading");
    // Exactly these ids, in this order; empty with "excluded" set means "any, but not these".
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("excluded");
    const QList<int> hidden = {180, 187, 194};

    QTest::newRow("infusion, no class")
        << 512 << 0 << "Listing all test sequence elements for Halvern Irvena" << QList<int>{235, 236, 237, 253}
        << QStringList{"Flow Rate Test", "Occlusion Test", "PCA Test", "User Test"} << hidden;
    QTest::newRow("infusion, Class I") << 512 << 1 << "Listing all test sequence elements for Halvern Irvena"
                                       << QList<int>{253} << QStringList{"User Test"} << hidden;
    QTest::newRow("first tester, Class II")
        << 1 << 2 << "Listing all test sequence elements for Halvern TX6/TX8 (Class II)" << QList<int>{}
        << QStringList{} << (QList<int>{17, 18, 21} + hidden);
    QTest::newRow("second tester family, any class")
        << 1024 << 1 << "Listing all test sequence elements for Halvern TX6+/TX8+" << QList<int>{} << QStringList{}
        << hidden;
    // Both id lists are empty, so the exact comparison runs and the dialog must list nothing.
    // Passing `hidden` here would take the other branch, which demands a list that isn't empty.
    QTest::newRow("uncovered type") << 16384 << 1 << "Listing all test sequence elements for ?" << QList<int>{}
                                    << QStringList{} << QList<int>{};
}

void TestElementChooser::listAndHeading()
{
    QFETCH(int, instrumentType);
    QFETCH(int, equipmentClass);
    QFETCH(QString, heading);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, excluded);
    DialogChooseTestSequenceElements dialog(Zv::InstrumentType(instrumentType), Zv::EquipmentClass(equipmentClass),
                                            nullptr);
    QCOMPARE(dialog.findChild<QLabel*>("label")->text(), heading);
    const QList<int> listed = listedIds(dialog);
    if (!ids.isEmpty() || excluded.isEmpty()) {
        QCOMPARE(listed, ids);
        const auto* list = dialog.findChild<QListWidget*>("testSequenceElements");
        // The ids matched above, so these rows exist.
        for (int row = 0; row < names.size(); ++row)
            QCOMPARE(list->item(row)->text(), names.at(row));
    } else {
        QVERIFY(!listed.isEmpty());
        QList<int> sorted = listed;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(listed, sorted);
    }
    for (int id : excluded)
        QVERIFY2(!listed.contains(id), qPrintable(QString::number(id)));
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

void TestElementChooser::selectionDrivesOkAndIds()
{
    DialogChooseTestSequenceElements dialog(Zv::InstrumentIrvena, Zv::EquipmentClassNone, nullptr);
    auto* list = dialog.findChild<QListWidget*>("testSequenceElements");
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // For this type without a class, rows 3, 0 and 2 hold 253, 235 and 237. All three must stay
    // selected together.
    list->item(3)->setSelected(true);
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    QVERIFY(ok->isEnabled());
    // Qt doesn't promise that selectedItems() follows the rows, so the dialog is held to the
    // list's own order first, and the ids are then compared sorted.
    QList<int> expected;
    for (QListWidgetItem* item : list->selectedItems())
        expected.append(item->data(Qt::UserRole).toInt());
    QCOMPARE(dialog.selectedTestIds(), expected);
    QList<int> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, (QList<int>{235, 237, 253}));
    list->clearSelection();
    QVERIFY(!ok->isEnabled());

    // Emitted by hand while nothing is selected and OK is disabled: a double click must accept the
    // dialog all the same.
    emit list->itemDoubleClicked(list->item(1));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

ORVALIS_TEST_MAIN(TestElementChooser)
#include "tst_elementchooser.moc"
