/*
 * Drives a TestResultsTab against a small known set of rows and checks what the user sees, what
 * Apply deletes and which statements an SQL Server receives. QTest runs init() before a test, or
 * before each data row of one, and cleanup() after it, so a test starts with m_db filled from
 * kRows and a fresh m_tab connected to it. The usual path is to load an asset with setAsset(),
 * turn result set ids into row numbers, select those rows and then press a button or call a slot
 * by name. A modal dialog blocks that call, so a ModalAnswerer must be given its answer
 * beforehand. The last two tests drop the fixture and build their own, one on a FakeSqlServer and
 * one on whole MainWindows.
 */
#include "AssetsTestDatabase.h"
#include "CutTexts.h"
#include "FakeSqlServer.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "assets/AssetTabs.h"
#include "assets/TestResultsTab.h"
#include "database/DatabaseSchema.h"
#include "database/MsSqlDatabase.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Asset 1 (retest period 12 months): an older set 5, three older-defibrillator sets 7, 8 and 9
// of one day, set 6 of 2014-03-01 and its latest set 10. Asset 2: its only set 20. Asset 3: a
// set 32 of 2014-03-01 and its latest result sets 30 and 31, older-defibrillator sets of one
// day. Asset 4: sets of the newer defibrillator analyser (41) and of an electrical-safety
// tester (40) at the same time. Every set has one Result row.
const QStringList kRows = {
    "INSERT INTO Asset (Id, Name, RetestPeriod, LatestResultSetId, RetestDate) VALUES "
    "(1, 'a1', 12, 10, '2015-04-01T09:30:00'), (2, 'a2', 12, 20, '2015-03-01T00:00:00'), "
    "(3, 'a3', 12, 31, '2015-05-02T09:00:00'), (4, 'a4', 12, 41, NULL)",
    "INSERT INTO ResultSet (Id, AssetId, TesterType, Date, OverallResult) VALUES "
    "(5, 1, 1, '2013-05-01T08:00:00', 1), (6, 1, 1, '2014-03-01T00:00:00', 1), "
    "(7, 1, 256, '2014-02-10T09:00:00', 1), (8, 1, 256, '2014-02-10T10:00:00', 2), "
    "(9, 1, 256, '2014-02-10T11:00:00', 1), (10, 1, 1, '2014-04-01T09:30:00', 2), "
    "(20, 2, 1, '2014-03-01T00:00:00', 1), "
    "(30, 3, 256, '2014-05-02T08:00:00', 1), (31, 3, 256, '2014-05-02T09:00:00', 1), "
    "(32, 3, 1, '2014-03-01T00:00:00', 1), "
    "(40, 4, 1, '2014-06-01T10:00:00', 1), (41, 4, 8192, '2014-06-02T10:00:00', 1)",
    "INSERT INTO Result (ResultSetId, TestId) SELECT Id, 17 FROM ResultSet",
};

// Reads the result set ids from column 0 of the model, in list order from the top. The view hides
// that column, but its data stays readable through the model. The table must have a model, which
// it lacks once the database is released.
QStringList rowIds(QTableView* table)
{
    QStringList ids;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        ids << table->model()->index(row, 0).data().toString();
    return ids;
}

} // namespace

// The data tables below have QList<int> columns, and QTest keeps column values by their metatype,
// so the type has to be declared before they use it.
Q_DECLARE_METATYPE(QList<int>)

class TestTestResultsTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listMergesOneDayOfTheOlderAnalyser();
    // QTest pairs the two slots by name: the one ending in _data fills a table, then the test runs
    // once for each of its rows, with init() and cleanup() around each run.
    void buttonsFollowSelection_data();
    void buttonsFollowSelection();
    void deleteOnApply_data();
    void deleteOnApply();
    void answeringNoChangesNothing();
    void viewersOpenForOneRow();
    void defibViewerFailuresShown_data();
    void defibViewerFailuresShown();
    void appliedPartsDialog();
    void clearEmptiesList();
    void columnState_data();
    void columnState();
    void stateRestoredBeforeDatabase();
    void textsWholeAtNarrowStoredWidths();
    void sqlServerStatements();
    void windowReopenedAppliesState();

private:
    // Both helpers look the widget up by object name on each call, so they follow m_tab when a
    // test replaces the tab. m_tab must not be null.
    QTableView* table() const { return m_tab->findChild<QTableView*>(QStringLiteral("resultSetsTable")); }
    QPushButton* button(const char* name) const { return m_tab->findChild<QPushButton*>(QLatin1String(name)); }
    QString enabledButtons() const;
    void selectRows(const QList<int>& rows);
    int rowOfId(int id) const;
    // The slots are called by name through the meta-object. invokeMethod returns false when it
    // finds no such slot, so a renamed slot shows up as a failure here.
    void connectDatabase() { QVERIFY(QMetaObject::invokeMethod(m_tab.get(), "connectNewDatabase")); }
    void releaseDatabase() { QVERIFY(QMetaObject::invokeMethod(m_tab.get(), "releaseOldDatabase")); }

    // Declared before m_tab and therefore destroyed after it, so the tab goes while its database
    // object still exists.
    AssetsTestDatabase m_db;
    std::unique_ptr<TestResultsTab> m_tab;
};

// Stores the English translation as the program's language before a tab is built, because the
// tests compare headings, questions and dialog titles with English texts.
void TestTestResultsTab::initTestCase()
{
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
}

// The rows are in place before the tab is built and connected. The tab shows no asset yet; each
// test picks one itself.
void TestTestResultsTab::init()
{
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(kRows));
    m_tab.reset(new TestResultsTab);
    connectDatabase();
}

void TestTestResultsTab::cleanup()
{
    // The viewers belong to the class, not to one tab, so they outlive m_tab. They are lambdas
    // that may hold references to a test's local variables, and must be gone before the next test
    // runs.
    for (int v = 0; v < TestResultsTab::ViewerCount; ++v)
        TestResultsTab::setViewer(TestResultsTab::Viewer(v), nullptr);
    // The tab goes before the database it reads from. Some tests have already reset it, and
    // resetting an empty pointer does nothing.
    m_tab.reset();
    m_db.close();
}

// Gives the enabled buttons as one string in a fixed order, so a test can compare the whole state
// at once. Dropping the last three characters turns "resultsBtn" into "results"; with no button
// enabled the string is empty.
QString TestTestResultsTab::enabledButtons() const
{
    QStringList names;
    for (const char* name : {"resultsBtn", "certificateBtn", "testSequenceBtn", "appliedPartsBtn", "deleteBtn"})
        if (button(name)->isEnabled())
            names << QString::fromLatin1(name).chopped(3);
    return names.join(QLatin1Char(' '));
}

// Replaces the selection by exactly these rows. The Select flag adds to what is selected, which is
// why the old selection is cleared first, and the Rows flag widens the one index to its whole row.
// An empty list leaves nothing selected.
void TestTestResultsTab::selectRows(const QList<int>& rows)
{
    QItemSelectionModel* selection = table()->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(table()->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The row an id is listed in, or -1 if it is not listed. A merged day is found only under the id
// it is shown by: for asset 1, id 7 gives row 1, while 8 and 9 give -1.
int TestTestResultsTab::rowOfId(int id) const
{
    return rowIds(table()).indexOf(QString::number(id));
}

void TestTestResultsTab::listMergesOneDayOfTheOlderAnalyser()
{
    m_tab->setAsset(1, true);
    QTableView* view = table();
    // Rows follow the date, not the id: set 6 of March 2014 comes after 7 of February. Sets 7, 8
    // and 9 share type 256 and one day and appear once, under the smallest id, although set 8 has
    // another overall result.
    QCOMPARE(rowIds(view), QStringList({"5", "7", "6", "10"}));
    // The merged row's value has no time part, which is what later lets the list show the date
    // alone.
    QCOMPARE(view->model()->index(1, 1).data().toString(), QStringLiteral("2014-02-10"));
    QCOMPARE(view->model()->index(1, 2).data().toInt(), 256);
    QVERIFY(view->isColumnHidden(0));
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date Tested"));
    QCOMPARE(view->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Overall Status"));

    // The newest row is selected, with its buttons.
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 3);
    QCOMPARE(enabledButtons(), QStringLiteral("results certificate testSequence appliedParts delete"));
    QVERIFY(!m_tab->isModified());

    // An asset without result sets: nothing selected, nothing enabled.
    m_tab->setAsset(99, true);
    QCOMPARE(view->model()->rowCount(), 0);
    QCOMPARE(enabledButtons(), QString());
}

// Of the one-row cases only type 1 offers the test sequence; types 256 and 8192 do not. With two
// rows only deleting remains, since the other buttons act on a single result set.
void TestTestResultsTab::buttonsFollowSelection_data()
{
    QTest::addColumn<int>("assetId");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("one_row_type_1") << 1 << QList<int>{5} << "results certificate testSequence appliedParts delete";
    QTest::newRow("one_row_type_256") << 1 << QList<int>{7} << "results certificate appliedParts delete";
    QTest::newRow("one_row_type_8192") << 4 << QList<int>{41} << "results certificate appliedParts delete";
    QTest::newRow("two_rows") << 1 << QList<int>{5, 10} << "delete";
    QTest::newRow("no_row") << 1 << QList<int>{} << "";
}

void TestTestResultsTab::buttonsFollowSelection()
{
    QFETCH(int, assetId);
    QFETCH(QList<int>, ids);
    QFETCH(QString, enabled);
    // The asset is loaded before the ids are looked up, because row numbers exist only for the
    // list now shown.
    m_tab->setAsset(assetId, true);
    QList<int> rows;
    for (int id : ids)
        rows << rowOfId(id);
    selectRows(rows);
    QCOMPARE(enabledButtons(), enabled);
}

// "updates" counts the result sets deleted, not the rows picked: row 7 stands for sets 7, 8 and 9
// and gives 3, and with row 10 added it gives 4. "latest" and "retestDate" are the asset's values
// after Apply. When its latest set goes, the newest one left takes over and the retest date is
// that set's date plus the 12 months: set 6 of 2014-03-01 gives 2015-03-01.
void TestTestResultsTab::deleteOnApply_data()
{
    QTest::addColumn<int>("assetId");
    QTest::addColumn<QList<int>>("rowIds");
    QTest::addColumn<QString>("listAfter");
    QTest::addColumn<QVariant>("latest");
    QTest::addColumn<QVariant>("retestDate");
    QTest::addColumn<QString>("setsWithResults");
    QTest::addColumn<int>("updates");

    // Marks a database NULL: with no result set left, the asset has neither a latest set nor a
    // retest date.
    const QVariant null;
    QTest::newRow("merged_row_deletes_its_whole_day")
        << 1 << QList<int>{7} << "5 6 10" << QVariant(10) << QVariant("2015-04-01T09:30:00") << "5 6 10" << 3;
    QTest::newRow("latest_moves_to_newest_left")
        << 1 << QList<int>{10} << "5 7 6" << QVariant(6) << QVariant("2015-03-01T00:00:00") << "5 6 7 8 9" << 1;
    QTest::newRow("older_leaves_asset_unchanged")
        << 1 << QList<int>{5} << "7 6 10" << QVariant(10) << QVariant("2015-04-01T09:30:00") << "6 7 8 9 10" << 1;
    QTest::newRow("latest_and_merged_row_together")
        << 1 << QList<int>{7, 10} << "5 6" << QVariant(6) << QVariant("2015-03-01T00:00:00") << "5 6" << 4;
    QTest::newRow("every_row") << 1 << QList<int>{5, 7, 6, 10} << "" << null << null << "" << 6;
    QTest::newRow("only_result_set") << 2 << QList<int>{20} << "" << null << null << "" << 1;
    // The asset's latest set is merged into a row listed under the smallest id of its day.
    QTest::newRow("latest_inside_merged_row")
        << 3 << QList<int>{30} << "32" << QVariant(32) << QVariant("2015-03-01T00:00:00") << "32" << 2;
}

// Follows a deletion through both of its stages. The button and a Yes only hide the rows and
// report a change; apply() then deletes the sets behind the hidden rows, corrects the asset and
// reads the list again.
void TestTestResultsTab::deleteOnApply()
{
    QFETCH(int, assetId);
    QFETCH(QList<int>, rowIds);
    QFETCH(QString, listAfter);
    QFETCH(QVariant, latest);
    QFETCH(QVariant, retestDate);
    QFETCH(QString, setsWithResults);
    QFETCH(int, updates);

    m_tab->setAsset(assetId, true);
    QList<int> rows;
    for (int id : rowIds)
        rows << rowOfId(id);
    selectRows(rows);

    QSignalSpy modified(m_tab.get(), &AssetTabBase::notifyModified);
    ModalAnswerer answerer;
    // Given before the click, because mouseClick does not return until the question it opens has
    // been closed.
    answerer.answer(QMessageBox::Yes);
    QTest::mouseClick(button("deleteBtn"), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(modified.count(), 1);
    for (int row : rows)
        QVERIFY(table()->isRowHidden(row));
    // Nothing is deleted before Apply.
    QCOMPARE(m_db.value(QString("SELECT COUNT(*) FROM ResultSet WHERE AssetId=%1").arg(assetId)).toInt() > 0, true);

    // Created after the click, so it counts only the signals apply() sends: one for each deleted
    // result set, each with the asset's id.
    QSignalSpy updated(m_tab.get(), &TestResultsTab::updateAsset);
    QVERIFY(m_tab->apply());
    QCOMPARE(updated.count(), updates);
    for (const QList<QVariant>& call : qAsConst(updated))
        QCOMPARE(call.at(0).toInt(), assetId);
    // The fetched variable rowIds hides the helper of the same name, so the helper needs the
    // leading "::".
    QCOMPARE(QStringList(::rowIds(table())).join(' '), listAfter);
    // Hiding goes by row number, so it has to be undone when the list is read again. After
    // deleting id 7 in row 1, set 6 moves up into row 1 and must be visible.
    for (int row = 0; row < table()->model()->rowCount(); ++row)
        QVERIFY(!table()->isRowHidden(row));

    // The first arg() fills %1 and leaves %2 in place, so the same text serves for both columns
    // below.
    const QString asset = QString("SELECT %2 FROM Asset WHERE Id=%1").arg(assetId);
    const QVariant storedLatest = m_db.value(asset.arg("LatestResultSetId"));
    // Null is compared on its own, because toInt() turns a NULL into 0 and toString() turns it
    // into an empty text.
    QCOMPARE(storedLatest.isNull(), latest.isNull());
    QCOMPARE(storedLatest.toInt(), latest.toInt());
    const QVariant storedRetest = m_db.value(asset.arg("RetestDate"));
    QCOMPARE(storedRetest.isNull(), retestDate.isNull());
    QCOMPARE(storedRetest.toString(), retestDate.toString());
    // Lists the asset's sets that still exist and still have their Result row, so a set that lost
    // only one of the two is missing from it. The separators become spaces to match the table.
    QCOMPARE(m_db.column(QString("SELECT ResultSetId FROM Result WHERE ResultSetId IN (SELECT Id FROM ResultSet "
                                 "WHERE AssetId=%1) ORDER BY ResultSetId")
                             .arg(assetId))
                 .replace('|', ' '),
             setsWithResults);
    // No Result row is left without its result set, and the other assets keep theirs.
    QCOMPARE(m_db.value("SELECT COUNT(*) FROM Result WHERE ResultSetId NOT IN (SELECT Id FROM ResultSet)").toInt(), 0);
    QCOMPARE(m_db.value(QString("SELECT COUNT(*) FROM ResultSet WHERE AssetId<>%1").arg(assetId)).toInt() > 0, true);
}

void TestTestResultsTab::answeringNoChangesNothing()
{
    m_tab->setAsset(1, true);
    selectRows({0});
    QSignalSpy modified(m_tab.get(), &AssetTabBase::notifyModified);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::No);
    QTest::mouseClick(button("deleteBtn"), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts().value(0),
             QStringLiteral("Are you sure you want to delete this set of test results?\nAfter clicking 'Apply' the "
                            "test results will be lost forever."));
    QCOMPARE(modified.count(), 0);
    QVERIFY(!m_tab->isModified());
    QVERIFY(!table()->isRowHidden(0));
    // With no row hidden, Apply has nothing to delete and still succeeds.
    QVERIFY(m_tab->apply());
    // The twelve result sets kRows inserts for the four assets.
    QCOMPARE(m_db.value("SELECT COUNT(*) FROM ResultSet").toInt(), 12);
}

void TestTestResultsTab::viewersOpenForOneRow()
{
    QStringList calls;
    // Makes a viewer that only notes its call as "name set asset parent", where "-" stands for a
    // null parent. It refers to the local list, which cleanup() allows for by removing the
    // viewers.
    auto record = [&calls](const char* name) {
        return [&calls, name](QWidget* parent, int resultSetId, int assetId) {
            calls << QString("%1 %2 %3 %4").arg(name).arg(resultSetId).arg(assetId).arg(parent ? parent->objectName() : "-");
        };
    };
    TestResultsTab::setViewer(TestResultsTab::ResultsViewer, record("results"));
    TestResultsTab::setViewer(TestResultsTab::DefibResultsViewer, record("defib"));
    TestResultsTab::setViewer(TestResultsTab::SequenceViewer, record("sequence"));
    TestResultsTab::setViewer(TestResultsTab::CertificateViewer, record("certificate"));
    // Gives the tab a name, so that the parent passed to a viewer can be recognised in the notes.
    m_tab->setObjectName(QStringLiteral("tab"));

    m_tab->setAsset(1, true);
    selectRows({rowOfId(6)});
    for (const char* name : {"resultsBtn", "testSequenceBtn", "certificateBtn"})
        QMetaObject::invokeMethod(button(name), "click");
    // A double-click opens the results of the selected row, whichever cell was clicked.
    QMetaObject::invokeMethod(m_tab.get(), "mouseDoubleClick", Q_ARG(QModelIndex, table()->model()->index(0, 1)));
    // No main window here: the certificate generator gets a null parent.
    QCOMPARE(calls, QStringList({"results 6 1 tab", "sequence 6 1 tab", "certificate 6 1 -", "results 6 1 tab"}));

    // Not exactly one row: nothing opens.
    calls.clear();
    selectRows({0, 1});
    // The slots are called directly: the buttons are disabled with two rows selected and would
    // swallow a click, so only this shows that the slots check the selection themselves.
    for (const char* slot : {"showResults", "showTestSequence", "generateCertificate"})
        QMetaObject::invokeMethod(m_tab.get(), slot);
    selectRows({});
    QMetaObject::invokeMethod(m_tab.get(), "mouseDoubleClick", Q_ARG(QModelIndex, QModelIndex()));
    QCOMPARE(calls, QStringList());

    // The newer defibrillator analyser's results have a viewer of their own.
    m_tab->setAsset(4, true);
    // Both sets belong to asset 4, so the viewer is chosen by the set's own type: 41 has type 8192
    // and goes to the defibrillator viewer, 40 has type 1 and goes to the general one.
    selectRows({rowOfId(41)});
    QMetaObject::invokeMethod(m_tab.get(), "showResults");
    selectRows({rowOfId(40)});
    QMetaObject::invokeMethod(m_tab.get(), "showResults");
    QCOMPARE(calls, QStringList({"defib 41 4 tab", "results 40 4 tab"}));
}

void TestTestResultsTab::defibViewerFailuresShown_data()
{
    QTest::addColumn<bool>("runtime");
    QTest::addColumn<QString>("title");
    QTest::newRow("runtime_error") << true << "Runtime Error";
    QTest::newRow("other_exception") << false << "Exception";
}

// The viewer throws while showResults runs. The slot has to catch that itself and show the
// exception's text in a message box, whose title tells a runtime_error from other exceptions.
void TestTestResultsTab::defibViewerFailuresShown()
{
    QFETCH(bool, runtime);
    QFETCH(QString, title);
    TestResultsTab::setViewer(TestResultsTab::DefibResultsViewer, [runtime](QWidget*, int, int) {
        if (runtime)
            throw std::runtime_error("record cut short");
        // A logic_error is a std::exception but not a runtime_error, so it reaches the general
        // case.
        throw std::logic_error("record cut short");
    });
    m_tab->setAsset(4, true);
    selectRows({rowOfId(41)});
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QMetaObject::invokeMethod(m_tab.get(), "showResults");
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTitles().value(0), title);
    QCOMPARE(answerer.seenTexts().value(0), QStringLiteral("record cut short"));
    // The tab carries on.
    QCOMPARE(enabledButtons(), QStringLiteral("results certificate appliedParts delete"));
}

void TestTestResultsTab::appliedPartsDialog()
{
    m_tab->setAsset(1, true);
    selectRows({rowOfId(6)});
    ModalAnswerer answerer;
    QString shown;
    // Runs while the dialog is open. It notes the dialog's class and then rejects it, without
    // which the mouseClick below would not return.
    answerer.answerWith([&shown](QWidget* dialog) {
        shown = QString::fromLatin1(dialog->metaObject()->className());
        QMetaObject::invokeMethod(dialog, "reject");
    });
    QTest::mouseClick(button("appliedPartsBtn"), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(shown, QStringLiteral("DialogAppliedParts"));
    // With two rows selected the button is off, and the slot opens nothing.
    selectRows({0, 1});
    QMetaObject::invokeMethod(m_tab.get(), "showAppliedParts");
    QCOMPARE(answerer.answered(), 1);
}

void TestTestResultsTab::clearEmptiesList()
{
    m_tab->setAsset(1, true);
    QCOMPARE(table()->model()->rowCount(), 4);
    m_tab->clear();
    QCOMPARE(table()->model()->rowCount(), 0);
    QCOMPARE(m_tab->currentAssetId(), 0);
    // The empty list's headings read whole.
    QCOMPARE(cutHeadings(table()->horizontalHeader()), QStringList());
    // Cleared twice, or without a database: nothing more happens.
    m_tab->clear();
    // Releasing the database takes the model away from the table, so from here on only calls that
    // manage without a model are made.
    releaseDatabase();
    QVERIFY(!table()->model());
    m_tab->clear();
    QCOMPARE(enabledButtons(), QString());
}

// A state is a row of 32-bit little-endian widths: 78000000 is 120 and 5a000000 is 90. A zero or a
// missing width becomes the default of 100, and a cut-off one, such as the two bytes 7800, counts
// as missing. The negative 88ffffff (-120) discards the whole state, including the valid 80 before
// it.
void TestTestResultsTab::columnState_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("zero_first_width") << QByteArray::fromHex("00000000" "78000000" "5a000000")
                                      << QList<int>{100, 120, 90, 100};
    QTest::newRow("four_widths") << QByteArray::fromHex("50000000" "78000000" "5a000000" "40000000")
                                 << QList<int>{80, 120, 90, 64};
    QTest::newRow("cut_short") << QByteArray::fromHex("50000000" "7800") << QList<int>{80, 100, 100, 100};
    QTest::newRow("empty") << QByteArray() << QList<int>{100, 100, 100, 100};
    QTest::newRow("negative_width_damages_all") << QByteArray::fromHex("50000000" "88ffffff" "5a000000")
                                                << QList<int>{100, 100, 100, 100};
}

void TestTestResultsTab::columnState()
{
    QFETCH(QByteArray, state);
    QFETCH(QList<int>, widths);
    m_tab->setAsset(1, true);
    m_tab->restoreState(state);
    QVERIFY(table()->isColumnHidden(0));
    // A hidden column reports width 0, so column 0 is shown for the time of the measurement.
    table()->showColumn(0);
    QList<int> shown;
    for (int column = 0; column < 4; ++column)
        shown << table()->columnWidth(column);
    QCOMPARE(shown, widths);
    QCOMPARE(TestResultsTab::readState(state).toList(), widths);

    // Saved: columns 0 to 2, little-endian; a hidden column 0 counts 0.
    table()->hideColumn(0);
    const QByteArray saved = m_tab->saveState();
    // Three widths of four bytes each. The fourth column's width is read from a state but not
    // written to one.
    QCOMPARE(saved.size(), 12);
    QCOMPARE(saved.mid(0, 4), QByteArray::fromHex("00000000"));
    // Builds the expected bytes from the widths: 120 becomes "78" plus "000000". One byte holds
    // the value because the widths in the table are below 256.
    QCOMPARE(saved.mid(4), QByteArray::fromHex(QByteArray::number(widths.at(1), 16).rightJustified(2, '0') + "000000"
                                               + QByteArray::number(widths.at(2), 16).rightJustified(2, '0') + "000000"));
}

void TestTestResultsTab::stateRestoredBeforeDatabase()
{
    // As at start-up: the state comes before the database, when the table has no columns.
    releaseDatabase();
    m_tab->restoreState(QByteArray::fromHex("00000000" "fa000000" "c8000000" "b4000000"));
    // With no columns to measure, saving gives back the restored widths: 250, 200, and 100 (hex
    // 64) for the zero in front. It is not 0 here, since there is no hidden column yet.
    QCOMPARE(m_tab->saveState(), QByteArray::fromHex("64000000" "fa000000" "c8000000"));
    connectDatabase();
    m_tab->setAsset(1, true);
    // The kept widths reach the columns once the list is loaded: fa, c8 and b4 are 250, 200 and
    // 180.
    QCOMPARE(table()->columnWidth(1), 250);
    QCOMPARE(table()->columnWidth(2), 200);
    QCOMPARE(table()->columnWidth(3), 180);
    // Widths the user sets afterwards stay through other assets.
    table()->setColumnWidth(1, 270);
    m_tab->setAsset(2, true);
    // The restored 250 must not be applied again when another asset is loaded.
    QCOMPARE(table()->columnWidth(1), 270);
}

// Widths stored narrower than the texts (or those of a fresh start) give way: the headings, the
// dates with their times and the instruments show whole. Sets of one day are told apart by their
// time; the merged day of the older defibrillator analyser shows its date alone.
void TestTestResultsTab::textsWholeAtNarrowStoredWidths()
{
    // Set 42 falls on the day of set 41 but is not of type 256, so it keeps a row of its own. It
    // needs its own Result row, because the statement in kRows that adds those ran before it
    // existed.
    QVERIFY(m_db.run({"INSERT INTO ResultSet (Id, AssetId, TesterType, Date, OverallResult) VALUES "
                      "(42, 4, 512, '2014-06-02T14:05:09', 2)",
                      "INSERT INTO Result (ResultSetId, TestId) VALUES (42, 17)"}));
    // Hex 28 is 40 pixels for columns 1 to 3, too narrow for a date with its time.
    m_tab->restoreState(QByteArray::fromHex("00000000" "28000000" "28000000" "28000000"));
    m_tab->resize(535, 198);
    m_tab->show();
    // Waits until the tab is on the screen, so that the texts are measured against a finished
    // layout.
    QVERIFY(QTest::qWaitForWindowExposed(m_tab.get()));

    // Collects the texts as the column's delegate formats them, not the raw values of the model.
    // The column must have a delegate set for it, since itemDelegateForColumn returns null
    // otherwise.
    const auto shown = [this](int column) {
        auto* delegate = qobject_cast<QStyledItemDelegate*>(table()->itemDelegateForColumn(column));
        QStringList texts;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            texts << delegate->displayText(table()->model()->index(row, column).data(), QLocale());
        return texts;
    };
    m_tab->setAsset(4, true);
    QCOMPARE(shown(1), (QStringList{"01/06/2014 10:00:00", "02/06/2014 10:00:00", "02/06/2014 14:05:09"}));
    QCOMPARE(cutHeadings(table()->horizontalHeader()), QStringList());
    for (int column : {1, 2})
        QCOMPARE(cutCells(table(), column), QStringList());

    m_tab->setAsset(1, true);
    // Set 6 was stored at midnight and still shows 00:00:00. Only the merged day, whose value has
    // no time at all, shows the date alone.
    QCOMPARE(shown(1), (QStringList{"01/05/2013 08:00:00", "10/02/2014", "01/03/2014 00:00:00", "01/04/2014 09:30:00"}));
    QCOMPARE(cutHeadings(table()->horizontalHeader()), QStringList());
    for (int column : {1, 2})
        QCOMPARE(cutCells(table(), column), QStringList());
}

// Runs the same load and Apply against prepared answers, to pin the text and order of the
// statements for SQL Server. The answers do not depend on each other, so the ids deleted are those
// the fake server names.
void TestTestResultsTab::sqlServerStatements()
{
    m_tab.reset();
    m_db.close();
    FakeSqlServer server;
    server.on(QStringLiteral("SELECT count\\(\\*\\) FROM sysobjects WHERE xtype = 'U' AND name IN \\((.*)\\)"),
              [](const QRegularExpressionMatch& m) {
                  // Answers with as many tables as the statement names, so a check that they exist
                  // finds them complete.
                  return FakeSqlServer::Answer{true, {}, {"count"}, {{m.captured(1).split(", ").size()}}};
              });
    server.answer(QStringLiteral("SELECT count\\(\\*\\) FROM sysobjects .*"), {{1}});
    server.answer(QStringLiteral("SELECT .*VersionMajor,VersionMinor,VersionPatch FROM MetaInfo.*"), {{2, 6, 5}});
    server.on(QStringLiteral("SELECT MIN\\(Id\\) AS Id, .*"), [](const QRegularExpressionMatch&) {
        return FakeSqlServer::Answer{true,
                                     {},
                                     {"Id", "Date", "TesterType", "OverallResult"},
                                     {{7, "2014-02-10T09:00:00", 256, 1}, {10, "2014-04-01T09:30:00", 1, 2}}};
    });
    // Gives sets 7 and 8 for whichever row is asked about. The statements after it must therefore
    // speak of 7 and 8, although the hidden row is set 10.
    server.on(QStringLiteral("SELECT g.Id FROM .*"), [](const QRegularExpressionMatch&) {
        return FakeSqlServer::Answer{true, {}, {"Id"}, {{7}, {8}}};
    });
    // The newest set left: 2014-03-01 plus the period of 12 months gives the retest date
    // 2015-03-01 in the UPDATE below.
    server.on(QStringLiteral("SELECT TOP 1 rs.Id.*"), [](const QRegularExpressionMatch&) {
        return FakeSqlServer::Answer{true, {}, {"Id", "Date", "RetestPeriod"}, {{6, "2014-03-01T00:00:00", 12}}};
    });
    auto* database = new MsSqlDatabase;
    MsSqlConnectionDetails details;
    details.host = QStringLiteral("srv");
    details.databaseName = QStringLiteral("clinic");
    // Zero means the connection succeeded. The database is made current only after that, and the
    // tab is built last.
    QCOMPARE(database->connect(details), 0);
    setCurrentDatabase(database);
    m_tab.reset(new TestResultsTab);
    connectDatabase();

    m_tab->setAsset(1, true);
    QCOMPARE(rowIds(table()), QStringList({"7", "10"}));
    QCOMPARE(server.statements(QStringLiteral("SELECT MIN.*")),
             QStringList{"SELECT MIN(Id) AS Id, CASE WHEN TesterType = 256 THEN CAST(Date AS DATETIME) ELSE Date END "
                         "As Date, TesterType, OverallResult FROM ResultSet WHERE AssetId=1 GROUP BY CASE WHEN "
                         "TesterType = 256 THEN CAST(Date AS DATETIME) ELSE Date END, TesterType, OverallResult "
                         "ORDER BY Date ASC"});

    // Hides set 10 directly, without the button and its question: a hidden row is all that apply()
    // goes by.
    table()->setRowHidden(1, true);
    QVERIFY(m_tab->apply());
    const QStringList group = server.statements(QStringLiteral("SELECT g.Id .*"));
    QCOMPARE(group.size(), 1);
    QVERIFY2(group.first().contains("r.Id=10") && group.first().contains("g.TesterType=r.TesterType")
                 && group.first().contains("g.OverallResult = r.OverallResult")
                 && group.first().contains("CAST(g.Date AS DATETIME)"),
             qPrintable(group.first()));
    QCOMPARE(server.statements(QStringLiteral("SELECT TOP 1 rs.Id.*")).size(), 1);
    // The sets being deleted are left out of the search, so none of them can become the asset's
    // latest again.
    QVERIFY(server.statements(QStringLiteral("SELECT TOP 1 rs.Id.*")).first().contains("NOT IN (7,8)"));
    // The condition on LatestResultSetId keeps the asset as it is when its latest set is not among
    // those deleted.
    QCOMPARE(server.statements(QStringLiteral("UPDATE Asset .*")),
             QStringList{"UPDATE Asset SET LatestResultSetId=6, RetestDate='2015-03-01T00:00:00' WHERE Id=1 AND "
                         "LatestResultSetId IN (7,8)"});
    QCOMPARE(server.statements(QStringLiteral("DELETE FROM ResultSet .*")),
             QStringList({"DELETE FROM ResultSet WHERE Id=7", "DELETE FROM ResultSet WHERE Id=8"}));
    // One transaction around it all; the list is read again once it is committed.
    const QStringList all = server.statements();
    QVERIFY(all.indexOf("BEGIN TRANSACTION") < all.indexOf(QRegularExpression("UPDATE Asset .*")));
    QCOMPARE(all.at(all.size() - 2), QStringLiteral("COMMIT"));
    QCOMPARE(all.last(), QStringLiteral("SELECT MIN(Id) AS Id, CASE WHEN TesterType = 256 THEN CAST(Date AS DATETIME) "
                                        "ELSE Date END As Date, TesterType, OverallResult FROM ResultSet WHERE "
                                        "AssetId=1 GROUP BY CASE WHEN TesterType = 256 THEN CAST(Date AS DATETIME) "
                                        "ELSE Date END, TesterType, OverallResult ORDER BY Date ASC"));
    // The tab goes first, then the current database, both while the local fake server still
    // exists.
    m_tab.reset();
    setCurrentDatabase(nullptr);
}

void TestTestResultsTab::windowReopenedAppliesState()
{
    m_tab.reset();
    // Kept so that both windows can open the same file, one after the other.
    const QString file = m_db.file();
    m_db.close();
    Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), false);
    {
        Zv::Settings settings;
        // Removes widths left by an earlier run, so the first window starts without stored ones.
        settings.remove(QStringLiteral("win/AssetTabs"));
    }

    auto window = std::make_unique<MainWindow>();
    window->setDatabase(new SqliteTestDatabase(file));
    auto* tabs = window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    auto* results = qobject_cast<TestResultsTab*>(tabs->testResultsTab());
    QVERIFY(results);
    results->setAsset(1, true);
    auto* view = results->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
    QCOMPARE(view->model()->rowCount(), 4);
    view->setColumnWidth(1, 250);
    view->setColumnWidth(2, 200);
    // Closing the window stores the widths: 0 for the hidden column, then 250 (fa) and 200 (c8).
    QVERIFY(window->close());
    QCOMPARE(Zv::Settings().value(QStringLiteral("win/AssetTabs")).toByteArray(),
             QByteArray::fromHex("00000000" "fa000000" "c8000000"));
    window.reset();
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);

    // The next window restores the widths while it is built, before any database, and gives
    // them to the list once it shows one.
    window = std::make_unique<MainWindow>();
    window->setDatabase(new SqliteTestDatabase(file));
    tabs = window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    results = qobject_cast<TestResultsTab*>(tabs->testResultsTab());
    results->setAsset(1, true);
    view = results->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
    QCOMPARE(view->model()->rowCount(), 4);
    QCOMPARE(view->columnWidth(1), 250);
    QCOMPARE(view->columnWidth(2), 200);
    // Not stored: as wide as its heading needs, at least the default width.
    QCOMPARE(view->columnWidth(3), qMax(100, view->horizontalHeader()->sectionSizeHint(3)));
    window.reset();
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

// The class with Q_OBJECT is defined in a .cpp, so its .moc has to be included here, after the
// definition.
ORVALIS_TEST_MAIN(TestTestResultsTab)
#include "tst_testresultstab.moc"
