/*
 * Drives the applied parts editor through its buttons, table, connection boxes and direct calls,
 * and checks what the model, the signals and the database hold afterwards. Qt Test runs init()
 * before and cleanup() after each test function and each data row, so a test starts from the same
 * rows and a new widget and none depends on another. Most checks read the model as one text
 * through partsOf(), name:class:connections joined by commas. The last tests build their own
 * dialog or tab over the same database and leave the member widget alone.
 */
#include "AppliedPartsText.h"
#include "AssetsTestDatabase.h"
#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"

#include "assets/AppliedPartsConnectionsView.h"
#include "assets/AppliedPartsModel.h"
#include "assets/AppliedPartsTab.h"
#include "assets/AppliedPartsWidget.h"
#include "assets/DialogAppliedParts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QValidator>

#include <memory>

using AppliedPartsText::fill;
using AppliedPartsText::partsOf;

namespace {

// Asset 1 has 3 + 1 + 2 = 6 connections, so four of the ten boxes start free; many expected values
// below rest on that sum. Asset 2 has no parts, which the empty and new asset cases need. Result
// set 10 yields two parts and result set 11 none.
const QStringList kRows = {
    "INSERT INTO Asset (Id, Name) VALUES (1, 'monitor'), (2, 'pump')",
    "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) VALUES "
    "(1, 'ECG', 2, 0, 3), (1, 'SpO2', 3, 1, 1), (1, 'Temp', 1, 2, 2)",
    "INSERT INTO ResultSet (Id, AssetId, APModulesData) VALUES (10, 1, "
    "X'00000002020245434700010353704f3200000000000000000000000000000000000000000000'), "
    "(11, 1, X'00000000000000000000000000000000000000000000000000000000000000000000')",
};

} // namespace

// The applied parts editor over a real database file: the buttons, the shared selection of the
// table and the connection boxes, storing, the asset tab and the read-only dialog of a result
// set.
class TestAppliedPartsWidget : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The database has to be open and filled before load(1) reads the parts from it.
        QVERIFY(m_db.open());
        QVERIFY(m_db.run(kRows));
        m_widget.reset(new AppliedPartsWidget);
        m_widget->load(1);
        m_widget->show();
        // Clicks on cells and boxes go by position, so the window must be on screen and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
    }
    void cleanup()
    {
        // The widget goes before the database closes, so it never outlives the connection it loads
        // from and saves to.
        m_widget.reset();
        m_db.close();
    }

    void startsWithTheAssetsParts()
    {
        QCOMPARE(partsOf(*m_widget->model()), QStringLiteral("ECG:2:3,SpO2:3:1,Temp:1:2"));
        QVERIFY(button("addRowBtn")->isEnabled());
        QVERIFY(!button("removeRowBtn")->isEnabled());
        QVERIFY(!button("moveRowUpBtn")->isEnabled());
        QVERIFY(!button("moveRowDownBtn")->isEnabled());
        // -1 stands for no selection; loading selects nothing, so of the four buttons only Add is
        // on.
        QCOMPARE(m_widget->selectedRow(), -1);
        QVERIFY(m_widget->model()->flags(m_widget->model()->index(0, 0)) & Qt::ItemIsEditable);
    }

    void add_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("boxes");
        const QString added = QStringLiteral("New Ap Module:1:1");
        // The boxes column gives the owning row of the ten boxes in order, -1 for a free one. Here
        // ECG takes three boxes (0,0,0), SpO2 one (1), Temp two (2,2) and the new part one (3),
        // which leaves three free.
        QTest::newRow("nothing selected") << -1 << "ECG:2:3,SpO2:3:1,Temp:1:2," + added << "0,0,0,1,2,2,3,-1,-1,-1";
        // With a selection the new part goes in at the selected row and pushes that part down: it
        // becomes row 1, SpO2 row 2 and Temp row 3, hence 0,0,0,1,2,3,3.
        QTest::newRow("row 1 selected") << 1 << "ECG:2:3," + added + ",SpO2:3:1,Temp:1:2" << "0,0,0,1,2,3,3,-1,-1,-1";
    }
    void add()
    {
        QFETCH(int, selected);
        QFETCH(QString, parts);
        QFETCH(QString, boxes);
        if (selected >= 0)
            selectRow(selected);
        // The spy is made after the selection, so the single count below belongs to the click
        // alone.
        QSignalSpy modified(m_widget.get(), &AppliedPartsWidget::modified);
        QTest::mouseClick(button("addRowBtn"), Qt::LeftButton);
        QCOMPARE(partsOf(*m_widget->model()), parts);
        QCOMPARE(modified.count(), 1);
        // The boxes show the new part at once.
        QStringList rows;
        for (const AppliedPartsConnectionsView::ConnectionBox& box : view()->connectionBoxes())
            rows << QString::number(box.row);
        QCOMPARE(rows.join(','), boxes);
    }

    // Names show whole: those stored and the one a new part gets, at the widget's own size.
    void namesWhole()
    {
        QVERIFY(m_db.run(QStringList{"UPDATE AppliedPart SET Name = 'Temperature probe' WHERE Name = 'Temp'"}));
        // The model still holds the names read in init(), so the longer name shows only after
        // another load.
        m_widget->load(1);
        QCOMPARE(cutCells(table(), AppliedPartsModel::NameColumn), QStringList());
        QTest::mouseClick(button("addRowBtn"), Qt::LeftButton);
        // Nothing is selected after the load, so the new part is appended behind rows 0 to 2 and
        // stands at row 3.
        QCOMPARE(table()->model()->index(3, AppliedPartsModel::NameColumn).data().toString(),
                 QStringLiteral("New Ap Module"));
        QCOMPARE(cutCells(table(), AppliedPartsModel::NameColumn), QStringList());
        QCOMPARE(cutHeadings(table()->horizontalHeader()), QStringList());
    }

    void removeSelectedAndNothing()
    {
        QSignalSpy modified(m_widget.get(), &AppliedPartsWidget::modified);
        selectRow(1);
        QVERIFY(button("removeRowBtn")->isEnabled());
        QTest::mouseClick(button("removeRowBtn"), Qt::LeftButton);
        QCOMPARE(partsOf(*m_widget->model()), QStringLiteral("ECG:2:3,Temp:1:2"));
        QCOMPARE(modified.count(), 1);
        // The reset emptied the selection: the buttons that need one are off again.
        QCOMPARE(m_widget->selectedRow(), -1);
        QVERIFY(!button("removeRowBtn")->isEnabled());
        // Removing with nothing selected removes nothing, and still tells of a change.
        m_widget->removeRow();
        QCOMPARE(partsOf(*m_widget->model()), QStringLiteral("ECG:2:3,Temp:1:2"));
        QCOMPARE(modified.count(), 2);
    }

    // Add is off while the parts hold ten connections or more.
    void addOffAtTenConnections()
    {
        AppliedPartsModel* model = m_widget->model();
        QSignalSpy modified(m_widget.get(), &AppliedPartsWidget::modified);
        // Column 2 is the number of connections: 7 + 1 + 2 makes exactly ten, the first total at
        // which Add goes off. With 6 the total is nine and Add comes back, though the number of
        // parts never changed.
        model->setData(model->index(0, 2), 7);
        QCOMPARE(model->totalConnections(), 10);
        QVERIFY(!button("addRowBtn")->isEnabled());
        model->setData(model->index(0, 2), 6);
        QVERIFY(button("addRowBtn")->isEnabled());
        QCOMPARE(modified.count(), 2);
        // A new part brings one connection, so adding at nine reaches ten and the click turns its
        // own button off.
        selectRow(2);
        QTest::mouseClick(button("addRowBtn"), Qt::LeftButton);
        QCOMPARE(model->totalConnections(), 10);
        QVERIFY(!button("addRowBtn")->isEnabled());
        // Taking ECG out directly in the model frees six connections, leaving 1 + 1 + 2 = 4; the
        // button must follow the model and not only the widget's own actions.
        model->removePart(0);
        QVERIFY(button("addRowBtn")->isEnabled());
    }

    void moveButtons_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("afterUp");
        QTest::addColumn<QString>("afterDown");
        // Where a direction is off, the expected order is the loaded one: the first part cannot go
        // up, so afterUp stays ECG,SpO2,Temp.
        QTest::newRow("first") << 0 << false << true << "ECG,SpO2,Temp" << "SpO2,ECG,Temp";
        QTest::newRow("middle") << 1 << true << true << "SpO2,ECG,Temp" << "ECG,Temp,SpO2";
        QTest::newRow("last") << 2 << true << false << "ECG,Temp,SpO2" << "ECG,SpO2,Temp";
    }
    void moveButtons()
    {
        QFETCH(int, selected);
        QFETCH(bool, up);
        QFETCH(bool, down);
        QFETCH(QString, afterUp);
        QFETCH(QString, afterDown);
        for (const bool goingUp : {true, false}) {
            // Nothing is saved here, so loading again brings back the stored order for the second
            // direction.
            m_widget->load(1);
            selectRow(selected);
            QCOMPARE(button("moveRowUpBtn")->isEnabled(), up);
            QCOMPARE(button("moveRowDownBtn")->isEnabled(), down);
            // Both spies must come after the load, which replaces the model; a spy on the earlier
            // model would miss the move.
            QSignalSpy modified(m_widget.get(), &AppliedPartsWidget::modified);
            QSignalSpy moved(m_widget->model(), &QAbstractItemModel::rowsMoved);
            // A disabled button does nothing even when its slot runs.
            if (goingUp)
                m_widget->moveRowUp();
            else
                m_widget->moveRowDown();
            QCOMPARE(names(), goingUp ? afterUp : afterDown);
            const bool didMove = goingUp ? up : down;
            // A move has to arrive as rowsMoved, once, and not at all when the part is already at
            // that end.
            QCOMPARE(moved.count(), didMove ? 1 : 0);
            QCOMPARE(modified.count(), didMove ? 1 : 0);
            if (didMove) {
                // The part stays selected in its new place, and the buttons follow it.
                const int now = selected + (goingUp ? -1 : 1);
                // For the middle part going up, now is 1 - 1 = 0: Up goes off because it is the
                // first row, and Down stays on because 0 is below 2, the last row.
                QCOMPARE(m_widget->selectedRow(), now);
                QCOMPARE(button("moveRowUpBtn")->isEnabled(), now > 0);
                QCOMPARE(button("moveRowDownBtn")->isEnabled(), now < 2);
                // The boxes show the new owners at once: the moved part's first box.
                QCOMPARE(view()->connectionBoxes().at(0).row, 0);
                // The parts hold six connections in whatever order, so box 3 has an owner and its
                // row is a valid position in the list of names.
                QCOMPARE(m_widget->model()->index(view()->connectionBoxes().at(3).row, 0).data().toString(),
                         names().split(',').at(view()->connectionBoxes().at(3).row));
            }
        }
    }

    void clearedSelectionDisablesButtons()
    {
        selectRow(1);
        QVERIFY(button("removeRowBtn")->isEnabled());
        // Clearing the selection leaves the model as it is, so the buttons must react to the
        // selection itself and not just to a reset.
        table()->selectionModel()->clearSelection();
        QVERIFY(!button("removeRowBtn")->isEnabled());
        QVERIFY(!button("moveRowUpBtn")->isEnabled());
        QVERIFY(!button("moveRowDownBtn")->isEnabled());
    }

    // One selection for the table and the boxes.
    void boxClickSelectsTableRow()
    {
        // Connections 1-3 ECG, 4 SpO2, 5-6 Temp: (55, 15) is the box of connection 6.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(55, 15));
        QCOMPARE(m_widget->selectedRow(), 2);
        QCOMPARE(table()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table()->selectionModel()->selectedRows().at(0).row(), 2);
        QVERIFY(button("moveRowUpBtn")->isEnabled());
        // The other direction: a row chosen in the table must show as selected in the boxes.
        selectRow(1);
        QVERIFY(view()->selectionModel()->isRowSelected(1, QModelIndex()));
    }

    void nameEditorTakesLatin1Up25()
    {
        QStyleOptionViewItem option;
        // The editor is asked of the delegate directly, without opening one in the table. The
        // unique_ptr deletes it at the end of the test, before its parent table goes.
        std::unique_ptr<QWidget> editor(
            table()->itemDelegateForColumn(0)->createEditor(table(), option, m_widget->model()->index(0, 0)));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        QCOMPARE(line->maxLength(), 25);
        // validate() takes the text and the cursor position by reference, so both need to be
        // variables.
        int at = 0;
        QString latin1 = QString::fromUtf8("Blå ECG");
        QCOMPARE(line->validator()->validate(latin1, at), QValidator::Acceptable);
        // The å above is within Latin-1, while ł is not; one such letter makes the whole name
        // Invalid, so it cannot be typed.
        QString other = QString::fromUtf8("Błąd");
        QCOMPARE(line->validator()->validate(other, at), QValidator::Invalid);
    }

    void saveStoresAndRefuses()
    {
        AppliedPartsModel* model = m_widget->model();
        model->setData(model->index(1, 0), QStringLiteral("Spo2 probe"));
        // Temp moves from row 2 to the front, giving Temp, ECG, Spo2 probe. Saving writes this
        // order into Connection, which is why the query sorts by it.
        model->movePart(2, 0);
        QVERIFY(m_widget->save(1));
        QCOMPARE(m_db.column("SELECT Name FROM AppliedPart WHERE AssetId = 1 ORDER BY Connection"),
                 QStringLiteral("Temp|ECG|Spo2 probe"));
        // Row 0 is Temp after the move. Its new name differs from the ECG in row 1 only by case,
        // and that is enough for save() to refuse.
        model->setData(model->index(0, 0), QStringLiteral("ecg"));
        ModalAnswerer answerer;
        // The answer is set up before save(), because the message box is modal and would otherwise
        // hold up the test.
        answerer.answer(QMessageBox::Ok);
        QVERIFY(!m_widget->save(1));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(m_db.column("SELECT Name FROM AppliedPart WHERE AssetId = 1 ORDER BY Connection"),
                 QStringLiteral("Temp|ECG|Spo2 probe"));
        // Each load makes a new model.
        m_widget->load(2);
        // The local model pointer belongs to the earlier load and must not be used from here on,
        // so the model is fetched again.
        QCOMPARE(partsOf(*m_widget->model()), QString());
        QCOMPARE(view()->connectionBoxes().size(), 10);
    }

    void dialogIsReadOnly_data()
    {
        QTest::addColumn<int>("resultSetId");
        QTest::addColumn<QString>("parts");
        // ECG has two connections here but three in the AppliedPart table, which shows that the
        // dialog takes its parts from the result set and not from the asset.
        QTest::newRow("two parts") << 10 << "ECG:2:2,SpO2:3:1";
        QTest::newRow("no parts") << 11 << "";
    }
    void dialogIsReadOnly()
    {
        QFETCH(int, resultSetId);
        QFETCH(QString, parts);
        DialogAppliedParts dialog(resultSetId);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        AppliedPartsWidget* widget = dialog.appliedPartsWidget();
        QVERIFY(widget->isReadOnly());
        QCOMPARE(partsOf(*widget->model()), parts);
        auto* controls = widget->findChild<QWidget*>("controlWidget");
        QVERIFY(controls->isHidden());
        for (const char* name : {"addRowBtn", "removeRowBtn", "moveRowUpBtn", "moveRowDownBtn"})
            QVERIFY(!widget->findChild<QPushButton*>(name)->isVisible());
        auto* view = widget->findChild<AppliedPartsConnectionsView*>("connectionsView");
        int free = 0;
        for (const AppliedPartsConnectionsView::ConnectionBox& box : view->connectionBoxes())
            free += box.row < 0 ? 1 : 0;
        // Two parts with 2 + 1 connections leave seven boxes free; without parts all ten are.
        QCOMPARE(free, 10 - widget->model()->totalConnections());
        // The rest works on row 1, which does not exist when the result set has no parts.
        if (parts.isEmpty())
            return;

        // Selecting works; editing does not.
        auto* tableView = widget->findChild<QTableView*>("tableView");
        const QModelIndex name = widget->model()->index(1, 0);
        QTest::mouseClick(tableView->viewport(), Qt::LeftButton, Qt::NoModifier, tableView->visualRect(name).center());
        QCOMPARE(widget->selectedRow(), 1);
        QVERIFY(!(widget->model()->flags(name) & Qt::ItemIsEditable));
        // edit() is called directly, so it is the missing editable flag that must stop an editor
        // from opening, not merely the lack of a double click or key press.
        tableView->edit(name);
        QVERIFY(!tableView->indexWidget(name));
        QVERIFY(!tableView->findChild<QLineEdit*>());
        QCOMPARE(partsOf(*widget->model()), parts);

        // OK closes it and stores nothing.
        const QString before = m_db.column("SELECT Name FROM AppliedPart ORDER BY Id");
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_db.column("SELECT Name FROM AppliedPart ORDER BY Id"), before);
    }

    // The tab of the asset tabs: edits mark it modified, loads do not; Apply stores under the
    // asset shown, or under the new asset a first Apply has just stored.
    void tabStoresUnderItsAsset()
    {
        AppliedPartsTab tab;
        // The spy is in place before the asset is set, so a signal sent by loading would be
        // counted.
        QSignalSpy modified(&tab, &AssetTabBase::notifyModified);
        tab.setAsset(1, false);
        QCOMPARE(tab.currentAssetId(), 1);
        AppliedPartsWidget* widget = tab.appliedPartsWidget();
        QCOMPARE(partsOf(*widget->model()), QStringLiteral("ECG:2:3,SpO2:3:1,Temp:1:2"));
        // The tab is never shown, so isVisible() would be false whatever its state; isHidden()
        // tells whether the controls were hidden on purpose.
        QVERIFY(!widget->findChild<QWidget*>("controlWidget")->isHidden());
        QCOMPARE(modified.count(), 0);
        QVERIFY(!tab.isModified());

        widget->addRow();
        QCOMPARE(modified.count(), 1);
        // The signal carries the flag of the tab it comes from, so a receiver can tell which tab
        // changed.
        QCOMPARE(modified.at(0).at(0).value<ModifiedFlags>(), ModifiedFlags(AppliedPartsTabFlag));
        QVERIFY(tab.apply());
        QCOMPARE(m_db.column("SELECT Name FROM AppliedPart WHERE AssetId = 1 ORDER BY Connection"),
                 QStringLiteral("ECG|SpO2|Temp|New Ap Module"));

        // A new asset: shown with id -1, stored under the id the details tab reports.
        tab.setAsset(-1, false);
        QCOMPARE(partsOf(*widget->model()), QString());
        widget->addRow();
        // The id has to arrive before apply(), which then stores the part under asset 2 instead of
        // -1.
        tab.newAssetCreated(2);
        QVERIFY(tab.apply());
        QCOMPARE(m_db.column("SELECT Name FROM AppliedPart WHERE AssetId = 2"), QStringLiteral("New Ap Module"));

        // A refusal is the tab's result; the edits stay.
        widget->model()->setData(widget->model()->index(0, 2), 11);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QVERIFY(!tab.apply());
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(widget->model()->totalConnections(), 11);

        // Cleared, the tab forgets the asset but keeps showing the parts.
        tab.clear();
        // 0 means no asset, as distinct from -1 for a new one that is not stored yet.
        QCOMPARE(tab.currentAssetId(), 0);
        QCOMPARE(widget->model()->rowCount(), 1);
    }

private:
    // Widgets are looked up by object name, so renaming one in the form makes this return null and
    // the tests that use it crash.
    QPushButton* button(const char* name) const { return m_widget->findChild<QPushButton*>(name); }
    QTableView* table() const { return m_widget->findChild<QTableView*>("tableView"); }
    AppliedPartsConnectionsView* view() const
    {
        return m_widget->findChild<AppliedPartsConnectionsView*>("connectionsView");
    }
    // Selects through the table, so the widget hears of it by the same path as a user's choice.
    void selectRow(int row) { table()->selectRow(row); }
    QString names() const
    {
        QStringList names;
        for (int row = 0; row < m_widget->model()->rowCount(); ++row)
            names << m_widget->model()->index(row, 0).data().toString();
        return names.join(',');
    }

    // Declared before the widget, so it is destroyed after it even if cleanup() did not run.
    AssetsTestDatabase m_db;
    std::unique_ptr<AppliedPartsWidget> m_widget;
};

ORVALIS_TEST_MAIN(TestAppliedPartsWidget)
#include "tst_appliedpartswidget.moc"
