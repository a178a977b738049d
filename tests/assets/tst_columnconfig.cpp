/*
 * Checks the dialog that picks the asset table's visible columns; its input and its result are bit
 * masks in which bit n stands for column n. The dialog runs modally, so a test first queues its
 * answer with answerDialog, which notes the state of the boxes, presses buttons and closes, and
 * only then opens the dialog. One test runs it alone over a table of masks, one checks that
 * Escape, a close request and reject() leave it open, and one opens it from a main window action
 * and follows the mask back to the table.
 */
#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "assets/AssetManager.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTreeView.h"
#include "assets/DialogColumnConfig.h"
#include "database/SqliteTestDatabase.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Ordered by column number: entry 0 is column 1 and entry 12 is column 13, so the order decides
// which bit a box stands for. Column 0 has no box.
const char* const kBoxes[] = {"cb_ShowStatus",       "cb_ShowColumn",  "cb_ShowDescription", "cb_ShowLastTest",
                              "cb_ShowRetest",       "cb_ShowClient",  "cb_ShowSite",        "cb_ShowLocation",
                              "cb_ShowManufacturer", "cb_ShowModel",   "cb_ShowSerial",      "cb_ShowService",
                              "cb_ShowDeletedLocation"};

// Takes columns 1 to 13; 0 would index before the array. The result is used unchecked, so kBoxes
// must match the object names in the dialog.
QCheckBox* box(QWidget* dialog, int column)
{
    return dialog->findChild<QCheckBox*>(QLatin1String(kBoxes[column - 1]));
}

// Bit i set for every box i that is checked (or enabled), as the dialog shows it.
int shownMask(QWidget* dialog, bool enabledInstead = false)
{
    // Boxes 1 and 2 alone give 0x0006, and all thirteen give 0x3ffe, the full mask used in the
    // tests.
    int mask = 0;
    for (int column = 1; column <= 13; ++column) {
        QCheckBox* b = box(dialog, column);
        if (enabledInstead ? b->isEnabled() : b->isChecked())
            mask |= 1 << column;
    }
    return mask;
}

void click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

// Answers the next column dialog: records the boxes it shows checked and enabled, presses the
// buttons, then "Update and Close".
void answerDialog(ModalAnswerer& answerer, int& checked, int& enabled, const QStringList& buttons)
{
    // The results are captured by reference and written when the dialog appears, so the caller's
    // two variables must outlive it; the button list is copied. Both masks are read before the
    // first click, because the clicks change them.
    answerer.answerWith([&checked, &enabled, buttons](QWidget* dialog) {
        checked = shownMask(dialog);
        enabled = shownMask(dialog, true);
        for (const QString& button : buttons)
            click(dialog, qPrintable(button));
        click(dialog, "pb_UpdateColumns");
    });
}

} // namespace

class TestColumnConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void masks_data();
    void masks();
    void onlyUpdateAndCloseEnds();
    void managerOpensDialogForTable_data();
    void managerOpensDialogForTable();
};

void TestColumnConfig::initTestCase()
{
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
}

void TestColumnConfig::masks_data()
{
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<QString>("button"); // pressed before "Update and Close"; empty: none
    QTest::addColumn<int>("checkedAtStart");
    QTest::addColumn<int>("result");

    // Outside the recycle bin only the deleted-location box (bit 13) is fixed.
    QTest::newRow("table_columns_as_shown") << 0x1ffe << 0x2000 << "" << 0x1ffe << 0x1ffe;
    QTest::newRow("select_all_leaves_fixed_box_unchecked") << 0x0006 << 0x2000 << "pb_selectAll" << 0x0006 << 0x1ffe;
    // "Select all" covers the boxes that can be chosen, and a fixed box ends unchecked even if it
    // began checked: 0x2006 becomes 0x1ffe, without bit 13.
    QTest::newRow("select_all_unchecks_a_checked_fixed_box") << 0x2006 << 0x2000 << "pb_selectAll" << 0x2006
                                                             << 0x1ffe;
    // "Select none" leaves a fixed box as it was, so of 0x2ffe only bit 13 remains, 0x2000.
    QTest::newRow("select_none_keeps_fixed_box") << 0x2ffe << 0x2000 << "pb_selectNone" << 0x2ffe << 0x2000;
    QTest::newRow("select_none_fixed_box_clear") << 0x1ffe << 0x2000 << "pb_selectNone" << 0x1ffe << 0;
    // In the recycle bin every box can be chosen.
    QTest::newRow("recycle_bin_select_all") << 0x0004 << 0 << "pb_selectAll" << 0x0004 << 0x3ffe;
    QTest::newRow("recycle_bin_select_none") << 0x3ffe << 0 << "pb_selectNone" << 0x3ffe << 0;
    // Bit 0 (the id column) is never part of the result, and bits above 13 are not known.
    QTest::newRow("id_bit_dropped") << 0x0001 << 0 << "" << 0 << 0;
    QTest::newRow("unknown_bits_dropped") << int(0xffffffff) << 0 << "" << 0x3ffe << 0x3ffe;
}

void TestColumnConfig::masks()
{
    QFETCH(int, visible);
    QFETCH(int, disabled);
    QFETCH(QString, button);
    QFETCH(int, checkedAtStart);
    QFETCH(int, result);

    ModalAnswerer answerer;
    // No set of boxes gives -1, so a dialog that was never answered cannot pass the comparisons
    // below.
    int checked = -1;
    int enabled = -1;
    answerDialog(answerer, checked, enabled, button.isEmpty() ? QStringList() : QStringList{button});
    DialogColumnConfig dialog(visible, disabled, nullptr);
    // exec() returns the chosen mask instead of QDialog's Accepted or Rejected, so 0 means that no
    // column is visible, not that the dialog was cancelled.
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(checked, checkedAtStart);
    // With 0x2000 disabled this expects 0x1ffe: a box is enabled exactly when its bit is not in
    // the disabled mask.
    QCOMPARE(enabled, 0x3ffe & ~disabled);
    QCOMPARE(answerer.unanswered(), 0);
}

void TestColumnConfig::onlyUpdateAndCloseEnds()
{
    DialogColumnConfig dialog(0x0ffe, 0x2000, nullptr);
    // Fixed at the size its check boxes need.
    QCOMPARE(dialog.size(), dialog.sizeHint());
    QCOMPARE(dialog.minimumSize(), dialog.size());
    QCOMPARE(dialog.maximumSize(), dialog.size());
    QVERIFY(dialog.windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Every check box's text whole.
    QCOMPARE(cutTexts(&dialog), QStringList());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // The window system's close request is refused too.
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    dialog.reject();
    QVERIFY(dialog.isVisible());

    // Clearing box 2 takes bit 2, worth 4, out of 0x0ffe, which leaves the 0x0ffa expected below.
    box(&dialog, 2)->setChecked(false);
    click(&dialog, "pb_UpdateColumns");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0x0ffa);
}

void TestColumnConfig::managerOpensDialogForTable_data()
{
    QTest::addColumn<bool>("recycleBin");
    QTest::addColumn<int>("enabledBoxes");
    QTest::newRow("live_assets") << false << 0x1ffe;
    QTest::newRow("recycle_bin") << true << 0x3ffe;
}

void TestColumnConfig::managerOpensDialogForTable()
{
    QFETCH(bool, recycleBin);
    QFETCH(int, enabledBoxes);

    SchemaFixture fixture;
    const QString file = fixture.createCurrent(QStringLiteral("columns.db"));
    QVERIFY(!file.isEmpty());
    // A failed QCOMPARE returns from the test at once; the unique_ptr destroys the window on that
    // path as well.
    auto window = std::make_unique<MainWindow>();
    window->setDatabase(new SqliteTestDatabase(file));
    auto* table = window->findChild<AssetTableView*>(QStringLiteral("assetTableView"));
    auto* tree = window->findChild<AssetTreeView*>(QStringLiteral("assetTreeView"));
    if (recycleBin)
        tree->selectRecycled();
    QCOMPARE(window->assetManager()->isRecycleBinView(), recycleBin);

    const int before = table->visibleColumns();
    ModalAnswerer answerer;
    int checked = -1;
    int enabled = -1;
    // Has to be queued before the trigger: the answer is counted on the line right after it.
    answerDialog(answerer, checked, enabled, {"pb_selectNone"});
    window->getAction(11)->trigger();
    QCOMPARE(answerer.answered(), 1);
    // The table's mask may hold bit 0, which has no box, so only bits 1 to 13 are compared.
    QCOMPARE(checked, before & 0x3ffe);
    QCOMPARE(enabled, enabledBoxes);
    // Every column hidden; the deleted-location column only where it cannot be chosen and was
    // hidden before.
    QCOMPARE(table->visibleColumns(), 0);

    window.reset();
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

ORVALIS_TEST_MAIN(TestColumnConfig)
#include "tst_columnconfig.moc"
