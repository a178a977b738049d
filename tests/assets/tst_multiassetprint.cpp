/*
 * Checks how the multi-asset print dialog remembers the chosen instrument row and turns it into an
 * instrument code. The row lives in two places, a value kept within the process and a stored
 * setting, and the tests put the two at odds to see which one wins. A dialog reads them when it is
 * constructed and writes the setting when it is destroyed, so the scope of each dialog object
 * decides what the next check finds.
 */
#include "TestHarness.h"

#include "assets/DialogMultiAssetPrint.h"
#include "assets/InstrumentTypeComboBox.h"
#include "support/Settings.h"

#include <QTest>

namespace {
const QString kKey = QStringLiteral("win/DialogMultiAssetPrint");

InstrumentTypeComboBox* comboOf(DialogMultiAssetPrint& dialog)
{
    return dialog.findChild<InstrumentTypeComboBox*>(QStringLiteral("instrumentType"));
}

// Reads through a new settings object each time and gives an empty array when the key is absent.
QByteArray stored()
{
    Zv::Settings settings;
    return settings.value(kKey).toByteArray();
}

// Puts raw bytes under the dialog's key, so tests can also store rows that no dialog would write.
void store(const QByteArray& bytes)
{
    Zv::Settings settings;
    settings.setValue(kKey, bytes);
    settings.sync();
}

void removeStored()
{
    Zv::Settings settings;
    settings.remove(kKey);
    settings.sync();
}

// Chooses a row the way the user does and closes the dialog.
void chooseAndClose(int row, bool accept)
{
    DialogMultiAssetPrint dialog;
    comboOf(dialog)->setCurrentIndex(row);
    if (accept)
        dialog.accept();
    else
        dialog.reject();
}
} // namespace

class TestMultiAssetPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void form();
    void firstUseSelectsTheFirstFamily();
    void choiceKeptAcrossDialogs_data();
    void choiceKeptAcrossDialogs();
    void storedChoiceFromAnEarlierRun();
    void storedRowOutsideTheList_data();
    void storedRowOutsideTheList();
    void familyBitNotRow_data();
    void familyBitNotRow();
};

void TestMultiAssetPrint::init()
{
    // Every function starts as a fresh process does: no row remembered, no setting stored.
    DialogMultiAssetPrint::resetRememberedRow();
    // Init runs before each data row too, so one row's choice cannot leak into the next.
    removeStored();
}

void TestMultiAssetPrint::form()
{
    DialogMultiAssetPrint dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogMultiAssetPrint"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Multi-Asset Print Certificate"));
    QVERIFY(comboOf(dialog));
    QCOMPARE(comboOf(dialog)->count(), 11);
}

void TestMultiAssetPrint::firstUseSelectsTheFirstFamily()
{
    removeStored();
    DialogMultiAssetPrint dialog;
    QCOMPARE(comboOf(dialog)->currentIndex(), 0);
    // Row 0 stands for code 1: instrumentType() returns the code of the entry, not its row.
    QCOMPARE(dialog.instrumentType(), 1);
}

void TestMultiAssetPrint::choiceKeptAcrossDialogs_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void TestMultiAssetPrint::choiceKeptAcrossDialogs()
{
    QFETCH(bool, accept);
    removeStored();
    chooseAndClose(3, accept);
    // Written when the dialog goes, accepted or not: a signed 32-bit big-endian row.
    QCOMPARE(stored().toHex(), QByteArray("00000003"));
    {
        // The inner scope matters: this dialog writes the setting again as it goes, so it must be
        // gone before removeStored() below.
        DialogMultiAssetPrint dialog;
        QCOMPARE(comboOf(dialog)->currentIndex(), 3);
    }
    // Within the process the row is kept even when the setting is gone.
    removeStored();
    DialogMultiAssetPrint dialog;
    QCOMPARE(comboOf(dialog)->currentIndex(), 3);
}

void TestMultiAssetPrint::storedChoiceFromAnEarlierRun()
{
    chooseAndClose(2, true);
    // A setting present at construction overrides the row of this process.
    store(QByteArray::fromHex("00000009"));
    DialogMultiAssetPrint dialog;
    QCOMPARE(comboOf(dialog)->currentIndex(), 9);
    QCOMPARE(dialog.instrumentType(), 512);
}

void TestMultiAssetPrint::storedRowOutsideTheList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("negative") << QByteArray::fromHex("ffffffff");
    // The list has 11 rows, 0 to 10, so 0x0b = 11 is the first row beyond it.
    QTest::newRow("one_past_the_last_row") << QByteArray::fromHex("0000000b");
    QTest::newRow("largest") << QByteArray::fromHex("7fffffff");
    QTest::newRow("short") << QByteArray::fromHex("0003");
}

void TestMultiAssetPrint::storedRowOutsideTheList()
{
    QFETCH(QByteArray, bytes);
    // Leaves row 4 remembered in the process. Getting row 0 below therefore shows that a bad
    // setting leads to the first row and not back to the remembered one.
    chooseAndClose(4, true);
    store(bytes);
    {
        DialogMultiAssetPrint dialog;
        QCOMPARE(comboOf(dialog)->currentIndex(), 0);
        QCOMPARE(dialog.instrumentType(), 1);
    }
    // The dialog above has gone by now and has replaced the bad bytes with the row it fell back
    // to.
    QCOMPARE(stored().toHex(), QByteArray("00000000"));
}

void TestMultiAssetPrint::familyBitNotRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::newRow("first") << 0 << 1;
    // Codes do not rise with the rows: row 1 is 1024 while row 9 is 512, so a code cannot be
    // worked out from its row.
    QTest::newRow("second_is_the_plus_model") << 1 << 1024;
    QTest::newRow("infusion_analyser") << 9 << 512;
    QTest::newRow("last") << 10 << 8192;
}

void TestMultiAssetPrint::familyBitNotRow()
{
    QFETCH(int, row);
    QFETCH(int, type);
    DialogMultiAssetPrint dialog;
    comboOf(dialog)->setCurrentIndex(row);
    QCOMPARE(dialog.instrumentType(), type);
}

ORVALIS_TEST_MAIN(TestMultiAssetPrint)
#include "tst_multiassetprint.moc"
