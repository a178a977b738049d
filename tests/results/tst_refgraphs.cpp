/*
 * Tests the reference graph editor: parsing of point lists and import files, the table model with
 * its pending edits, and the dialog that stores them. Edits wait in the model until Apply (the
 * submit button) writes them in one transaction, so either all of them are stored or none, and a
 * refused one leaves them waiting for another try. A row is consistent when its points are whole
 * numbers and there are two for each counted point; the dialog checks this on editing, on import
 * and again on Apply. Several tests let a second connection or an sqlite3 shell interfere.
 */
#include "TestHarness.h"

#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "ShowReportDialogs.h"
#include "SqliteShell.h"
#include "assets/AssetsTestDatabase.h"
#include "database/SqliteTestDatabase.h"

#include "database/SqliteBusyWait.h"
#include "results/DialogReferenceGraphs.h"
#include "results/RefGraphImport.h"
#include "results/RefGraphPoints.h"
#include "support/Settings.h"

#include <QDataStream>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>

namespace {

// Gives one digit per button, 1 for enabled, in the order New, Delete, Import, Apply, Reset.
// "11100" therefore means that nothing is waiting to be applied or reset.
QString buttonStates(const DialogReferenceGraphs& dialog)
{
    QString states;
    for (const char* name : {"drg_newBtn", "drg_deleteBtn", "drg_importBtn", "drg_submitBtn", "drg_revertBtn"})
        states += dialog.findChild<QPushButton*>(QLatin1String(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

QPushButton* button(const DialogReferenceGraphs& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

// Builds a stored window state by hand so that tests can put unusual values into it: the geometry,
// the path of the last file, then the column widths.
QByteArray stateBlob(const QByteArray& geometry, const QString& path, const QList<qint32>& widths)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    // The stream version is part of the format. It has to be the one readState() uses, or the
    // fields may be read differently.
    out.setVersion(QDataStream::Qt_4_8);
    out << geometry << path;
    // The widths follow without a count, so a blob can simply end early, as the row with two
    // widths in state_data() does.
    for (qint32 w : widths)
        out << w;
    return blob;
}

// A valid block of three points, which is six values. The line breaks between the pairs and the
// comma before the first one are part of what the parser has to cope with.
const char* const kUpper50 = "[REFGRAPH],Upper50,3,\n10,50\n100,60\n1000,40\n[END]\n";

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so every one of them
// starts with a new database and no stored window state.
class TestRefGraphs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void points_data();
    void points();
    void consistent_data();
    void consistent();
    void import_data();
    void import();
    void buttons_data();
    void buttons();
    void newDeleteApplyReset();
    void closingAsksForPendingChanges_data();
    void closingAsksForPendingChanges();
    void namesAndCountsWholeAtTheDefaultSize();
    void newCurveNumbers();
    void failingApply();
    void editOfAnotherRowChecked();
    void editOfAGraphAnotherCopyDeleted();
    void refusedCommitKeepsTheEdits();
    void refusedSubmitStoresEveryEditOnTheNextTry();
    void heldReadToldOnce();
    void readOnlyRefusalInTheProgramsWords();
    void applyRefusesInconsistent();
    void importKeepsEarlierBlocks();
    void state_data();
    void state();
    void stateKept();

private:
    std::unique_ptr<AssetsTestDatabase> m_db;
};

void TestRefGraphs::init()
{
    // The action of the test before is over.
    QCoreApplication::processEvents();
    m_db = std::make_unique<AssetsTestDatabase>();
    QVERIFY(m_db->open());
    // The dialog takes up its state from this setting, so one left by an earlier test would change
    // column widths and the remembered path.
    Zv::Settings().remove(QStringLiteral("win/ReferenceGraphs"));
}

void TestRefGraphs::cleanup()
{
    // Two tests set a wait of their own. It is put back here and not at their end, because a
    // failing check leaves the test function early.
    SqliteBusyWait::setTimeoutMs(0);
    m_db.reset();
}

// Each row gives a text, whether it can be parsed and the numbers expected. Pieces are trimmed and
// empty ones skipped, so " 1, 2,,3,4," gives four numbers; the range is 0 to 65535.
void TestRefGraphs::points_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVector<int>>("values");
    QTest::newRow("pairs") << "10,50,100,60" << true << QVector<int>{10, 50, 100, 60};
    QTest::newRow("blanks_and_empty_pieces") << " 1, 2,,3,4," << true << QVector<int>{1, 2, 3, 4};
    QTest::newRow("empty") << "" << true << QVector<int>{};
    QTest::newRow("blank_piece") << "1, ,2" << true << QVector<int>{1, 2};
    QTest::newRow("largest") << "0,65535" << true << QVector<int>{0, 65535};
    QTest::newRow("letters") << "10,abc" << false << QVector<int>{};
    // Blanks are ignored around a value but do not separate values, so "10 50" is one piece and
    // not a number.
    QTest::newRow("blank_inside_a_value") << "10 50,100 60" << false << QVector<int>{};
    QTest::newRow("decimal") << "10,1.5" << false << QVector<int>{};
    QTest::newRow("negative") << "10,-5" << false << QVector<int>{};
    QTest::newRow("too_large_for_a_limit") << "10,65536" << false << QVector<int>{};
    QTest::newRow("end_marker") << "10,50,[END]" << false << QVector<int>{};
}

void TestRefGraphs::points()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QVector<int>, values);
    // Starts with a value no row expects, so that a parse that fails, or finds nothing, must be
    // seen to clear the list.
    QVector<int> parsed = {99};
    QCOMPARE(RefGraphPoints::parse(text, &parsed), ok);
    QCOMPARE(parsed, values);
}

// The rule is that the number of values must be twice the count: "1, 2,,3,4" holds four values and
// fits a count of 2, while "1,2,3" is one short.
void TestRefGraphs::consistent_data()
{
    QTest::addColumn<QString>("numPoints");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("consistent");
    QTest::newRow("two_points") << "2" << "1, 2,,3,4" << true;
    QTest::newRow("one_value_short") << "2" << "1,2,3" << false;
    QTest::newRow("new_curve") << "0" << "" << true;
    QTest::newRow("count_without_points") << "5" << "" << false;
    // A count that is not a number is treated as 0, which fits an empty point list and no other.
    QTest::newRow("count_not_a_number_no_points") << "abc" << "" << true;
    QTest::newRow("count_not_a_number_with_points") << "abc" << "1,2" << false;
    // Two pieces would fit a count of 1, but one of them is no number, so counting alone is not
    // enough.
    QTest::newRow("counted_right_but_not_numbers") << "1" << "10,abc" << false;
}

void TestRefGraphs::consistent()
{
    QFETCH(QString, numPoints);
    QFETCH(QString, text);
    QFETCH(bool, consistent);
    QCOMPARE(RefGraphPoints::consistent(numPoints, text), consistent);
}

// Each expected block is written as name, count, points and 1 or 0 for accepted. Refused blocks
// are returned too, with the points as they were found.
void TestRefGraphs::import_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("blocks"); // name|count|points|accepted
    QTest::newRow("upper50") << kUpper50 << QStringList{"Upper50|3|10,50,100,60,1000,40|1"};
    QTest::newRow("blanks_and_tabs_between_values")
        << "[REFGRAPH], Lower ,2,10 20\t30,40 [END]" << QStringList{"Lower|2|10,20,30,40|1"};
    // The blank in the name shifts the values by one piece, so the count 3 is found again at the
    // head of the points. That makes seven values where six are needed, and the block is refused.
    QTest::newRow("two_word_name") << "[REFGRAPH],Upper 50,3,\n10,50\n100,60\n1000,40\n[END]"
                                   << QStringList{"Upper 50|3|3,10,50,100,60,1000,40|0"};
    // The last piece is dropped as if it were the end tag, here the word "follows". The real tag
    // remains among the points, which are then not all numbers.
    QTest::newRow("text_after_end") << "[REFGRAPH],A,1,\n10,50\n[END]\nsecond follows\n"
                                    << QStringList{"A|1|10,50,[END],second|0"};
    // The first piece is not compared with the tag: any word in its place is passed over.
    QTest::newRow("no_marker") << "junk,B,1,10,50,[END]" << QStringList{"B|1|10,50|1"};
    QTest::newRow("empty_file") << "" << QStringList{};
    QTest::newRow("value_not_a_number") << "[REFGRAPH],C,2,10,abc,20,30,[END]" << QStringList{"C|2|10,abc,20,30|0"};
    // The count becomes 0 and there are no values, so the block is consistent and accepted as an
    // empty curve.
    QTest::newRow("count_not_a_number_without_values") << "[REFGRAPH],D,x,[END]" << QStringList{"D|0||1"};
    QTest::newRow("two_blocks") << QString(kUpper50) + "[REFGRAPH],Lower40,1,10,40,[END]"
                                << QStringList{"Upper50|3|10,50,100,60,1000,40|1", "Lower40|1|10,40|1"};
}

void TestRefGraphs::import()
{
    QFETCH(QString, file);
    QFETCH(QStringList, blocks);
    QStringList parsed;
    for (const RefGraphImport::Block& b : RefGraphImport::parse(file))
        parsed << QStringLiteral("%1|%2|%3|%4").arg(b.name).arg(b.numPoints).arg(b.points).arg(int(b.accepted));
    QCOMPARE(parsed, blocks);
}

void TestRefGraphs::buttons_data()
{
    // New, Delete, Import, Apply, Reset after the event, from a table of one stored row.
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("states");
    QTest::newRow("opened") << "opened" << "11100";
    QTest::newRow("new") << "new" << "11111";
    // A deleted row stays listed, marked, until Apply: Delete stays enabled.
    QTest::newRow("delete_marks_row") << "delete" << "11111";
    QTest::newRow("import_accepted") << "import" << "11111";
    QTest::newRow("import_refused") << "import_refused" << "11100";
    QTest::newRow("apply_after_new") << "apply" << "11100";
    // Nothing is left to apply or reset.
    QTest::newRow("reset_after_delete") << "reset" << "11100";
    QTest::newRow("edit_consistent") << "edit_consistent" << "11111";
    QTest::newRow("edit_inconsistent") << "edit_inconsistent" << "11101";
}

// Brings a new dialog into one state per row and compares the five buttons. The event "opened"
// matches no branch and so checks the dialog as it comes up.
void TestRefGraphs::buttons()
{
    QFETCH(QString, event);
    QFETCH(QString, states);
    // The stored row is consistent: a count of 1 and two values.
    QVERIFY(m_db->run("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Stored', 1, '10,20')"));
    DialogReferenceGraphs dialog(nullptr);
    ModalAnswerer answerer;
    QSqlTableModel* model = dialog.model();
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("drg_refGraphsTable"));
    if (event == "new") {
        button(dialog, "drg_newBtn")->click();
    } else if (event == "delete" || event == "reset") {
        // Delete works on the view's current row, so one has to be made current first.
        view->setCurrentIndex(model->index(0, 1));
        button(dialog, "drg_deleteBtn")->click();
        if (event == "reset")
            button(dialog, "drg_revertBtn")->click();
    } else if (event == "import") {
        QVERIFY(dialog.importText(kUpper50));
    } else if (event == "import_refused") {
        answerer.answer(QMessageBox::Ok);
        // A count of 2 needs four values and the block has two. As it is the only block,
        // importText() returns false.
        QVERIFY(!dialog.importText("[REFGRAPH],X,2,1,2,[END]"));
        QCOMPARE(answerer.answered(), 1);
    } else if (event == "apply") {
        button(dialog, "drg_newBtn")->click();
        button(dialog, "drg_submitBtn")->click();
    } else if (event == "edit_consistent") {
        // The points edited first do not match the count yet.
        answerer.answer(QMessageBox::Ok);
        QVERIFY(model->setData(model->index(0, 3), "10,20,30,40"));
        // The new count of 2 fits the four values typed before, so this second edit brings no
        // message and makes Apply available.
        QVERIFY(model->setData(model->index(0, 2), 2));
    } else if (event == "edit_inconsistent") {
        answerer.answer(QMessageBox::Ok);
        QVERIFY(model->setData(model->index(0, 3), "10,20,30"));
        QCOMPARE(answerer.answered(), 1);
    }
    QCOMPARE(buttonStates(dialog), states);
    // An answer that was prepared but not used would mean that an expected message did not appear.
    QCOMPARE(answerer.unanswered(), 0);
}

// Follows rows through New, Delete, Apply and Reset, and checks after the steps that the database
// changes on Apply and not before.
void TestRefGraphs::newDeleteApplyReset()
{
    QVERIFY(m_db->run({"INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Zeta', 1, '10,20')",
                       "INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Alpha', 1, '30,40')"}));
    // Ordered by Id, so the result shows the order of storing and does not depend on how the table
    // sorts its rows.
    const QString names = QStringLiteral("SELECT Name || '/' || NumPoints || '/' || Points FROM RefGraphs ORDER BY Id");
    {
        DialogReferenceGraphs dialog(nullptr);
        QSqlTableModel* model = dialog.model();
        auto* view = dialog.findChild<QTableView*>(QStringLiteral("drg_refGraphsTable"));
        QVERIFY(view->isColumnHidden(0));
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Points [X,Y,..]"));
        // First shown in the order stored.
        QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("Zeta"));
        button(dialog, "drg_newBtn")->click();
        // The row to delete is chosen again after New, so that the deletion hits "Zeta" whatever
        // row was current by then.
        view->setCurrentIndex(model->index(0, 1));
        button(dialog, "drg_deleteBtn")->click();
        // Nothing stored yet.
        QCOMPARE(m_db->column(names), QStringLiteral("Zeta/1/10,20|Alpha/1/30,40"));
        button(dialog, "drg_submitBtn")->click();
        // The new curve is called #2 because two rows were listed when New was clicked. Its count
        // is 0 and its points are empty.
        QCOMPARE(m_db->column(names), QStringLiteral("Alpha/1/30,40|New Curve #2/0/"));
        // Reloaded by name.
        QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("Alpha"));
        // Reset discards what Apply has not stored.
        button(dialog, "drg_newBtn")->click();
        QCOMPARE(model->rowCount(), 3);
        button(dialog, "drg_revertBtn")->click();
        QCOMPARE(model->rowCount(), 2);
    }
    // Closing discards pending rows without a question.
    {
        // The dialog is destroyed here without a call to reject(), the way of closing that asks
        // about pending changes.
        DialogReferenceGraphs dialog(nullptr);
        button(dialog, "drg_newBtn")->click();
    }
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM RefGraphs").toInt(), 2);
    // Empty points must be stored as an empty text and not as NULL; a NULL would also make the
    // joined text of the query above NULL.
    QCOMPARE(m_db->value("SELECT Points IS NULL FROM RefGraphs WHERE Name = 'New Curve #2'").toInt(), 0);
}

// NoButton stands for no question expected. The last two columns are the name in the database and
// the name in the table after the attempt to close.
void TestRefGraphs::closingAsksForPendingChanges_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing_pending") << false << int(QMessageBox::NoButton) << true << "Stored" << "Stored";
    QTest::newRow("apply") << true << int(QMessageBox::Yes) << true << "Typed" << "Typed";
    QTest::newRow("drop") << true << int(QMessageBox::No) << true << "Stored" << "Stored";
    QTest::newRow("stay") << true << int(QMessageBox::Cancel) << false << "Stored" << "Typed";
}

// A name typed into the table's editor, not yet left, then the window closed: the question comes
// (only with a change pending), and its answer applies the name, drops it or keeps the window
// open with the name pending in the table.
void TestRefGraphs::closingAsksForPendingChanges()
{
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(m_db->run("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Stored', 1, '10,20')"));
    DialogReferenceGraphs dialog(nullptr);
    dialog.show();
    // The editor is opened in a window that is really on screen, which the platform may bring up
    // only after some delay.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("drg_refGraphsTable"));
    const QModelIndex name = dialog.model()->index(0, 1);
    if (edit) {
        view->setCurrentIndex(name);
        view->edit(name);
        // While a cell is being edited, indexWidget() returns its editor.
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(name));
        QVERIFY(editor);
        // This changes the editor and not yet the model, so the dialog must take over an open
        // editor before it decides whether something is pending.
        editor->setText(QStringLiteral("Typed"));
    }
    ModalAnswerer answerer;
    // Prepared only where a question is expected. The count of answers below then shows that no
    // question came in the other row.
    if (answer != int(QMessageBox::NoButton))
        answerer.answer(QMessageBox::StandardButton(answer));
    dialog.reject();
    QCOMPARE(answerer.answered(), answer != int(QMessageBox::NoButton) ? 1 : 0);
    QCOMPARE(answerer.unanswered(), 0);
    QCOMPARE(dialog.isVisible(), !closed);
    QCOMPARE(m_db->value("SELECT Name FROM RefGraphs").toString(), stored);
    QCOMPARE(dialog.model()->data(name).toString(), shown);
}

// Opened at its default size, the window shows each graph's name and point count whole.
void TestRefGraphs::namesAndCountsWholeAtTheDefaultSize()
{
    QVERIFY(m_db->run({"INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Upper limit 50 W', 3, "
                       "'10,50,100,60,1000,40')",
                       "INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Lower limit of the bipolar output at "
                       "200 ohm', 2, '10,20,50,25')"}));
    DialogReferenceGraphs dialog(nullptr);
    // Column widths are settled during layout, so the dialog is shown and exposed before the cells
    // are measured.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("drg_refGraphsTable"));
    QCOMPARE(cutCells(view, 1), QStringList());
    QCOMPARE(cutCells(view, 2), QStringList());
    // The points' heading too, beside them.
    QCOMPARE(cutHeadings(view->horizontalHeader()), QStringList());
}

// The number in a new name is the count of rows listed at the click, starting with 0 in an empty
// table.
void TestRefGraphs::newCurveNumbers()
{
    DialogReferenceGraphs empty(nullptr);
    button(empty, "drg_newBtn")->click();
    QCOMPARE(empty.model()->data(empty.model()->index(0, 1)).toString(), QStringLiteral("New Curve #0"));
    button(empty, "drg_newBtn")->click();
    button(empty, "drg_newBtn")->click();
    button(empty, "drg_submitBtn")->click();
    DialogReferenceGraphs three(nullptr);
    auto* view = three.findChild<QTableView*>(QStringLiteral("drg_refGraphsTable"));
    // The deleted row stays listed until Apply, so three rows are still counted and the next name
    // is #3. That avoids a second "New Curve #2", a name the table already holds.
    view->setCurrentIndex(three.model()->index(1, 1));
    button(three, "drg_deleteBtn")->click();
    button(three, "drg_newBtn")->click();
    QCOMPARE(three.model()->data(three.model()->index(3, 1)).toString(), QStringLiteral("New Curve #3"));
}

void TestRefGraphs::failingApply()
{
    // The trigger makes each insert fail with a text of its own, so the test can recognise the
    // database's words in the message.
    QVERIFY(m_db->run("CREATE TRIGGER RefGraphsRefused BEFORE INSERT ON RefGraphs "
                      "BEGIN SELECT RAISE(ABORT, 'no new curves'); END"));
    DialogReferenceGraphs dialog(nullptr);
    QVERIFY(dialog.importText(kUpper50));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    button(dialog, "drg_submitBtn")->click();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTitles().value(0), QStringLiteral("Reference Graph Table"));
    QVERIFY(answerer.seenTexts().value(0).startsWith(QStringLiteral("The database reported an error: ")));
    QVERIFY(answerer.seenTexts().value(0).contains(QStringLiteral("no new curves")));
    // Nothing stored, nothing lost: the pending row is still there and can be tried again.
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM RefGraphs").toInt(), 0);
    QCOMPARE(dialog.model()->rowCount(), 1);
    QCOMPARE(dialog.model()->data(dialog.model()->index(0, 1)).toString(), QStringLiteral("Upper50"));
    // Apply stays enabled, so the same rows can be sent again without another edit.
    QVERIFY(button(dialog, "drg_submitBtn")->isEnabled());
    // A transaction left open after the error would take in whatever is written next.
    QVERIFY(!currentDatabase()->inTransaction());
}

// Another copy of the program deletes a graph while it is edited here: Submit tells so by its
// name, stores nothing (no other edit of the same Submit either, nor the graph again), and the
// table shows what is stored.
void TestRefGraphs::editOfAGraphAnotherCopyDeleted()
{
    QVERIFY(m_db->run({"INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (1, 'A', 1, '10,20')",
                       "INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (2, 'B', 1, '30,40')"}));
    DialogReferenceGraphs dialog(nullptr);
    QSqlTableModel* model = dialog.model();
    // A valid edit of the other graph. It must not be stored either, as the Submit as a whole
    // fails.
    QVERIFY(model->setData(model->index(0, 3), "10,25"));
    QVERIFY(model->setData(model->index(1, 1), "B edited"));
    {
        // A separate connection on the same file plays the other copy. The block ends it before
        // Submit, so it holds no lock by then.
        SqliteTestDatabase other(m_db->file());
        QSqlQuery remove(other.connection());
        QVERIFY(remove.exec(QStringLiteral("DELETE FROM RefGraphs WHERE Id=2")));
    }
    const QString stored = QStringLiteral("SELECT group_concat(Name || '/' || Points, '|') FROM RefGraphs");
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    button(dialog, "drg_submitBtn")->click();
    // The message uses the name as edited here, "B edited", and not the stored "B".
    QCOMPARE(answerer.seenTexts(), QStringList{"The reference graph \"B edited\" is no longer in the database: another "
                                               "copy of the program has deleted it. Nothing was stored; the table is "
                                               "read again."});
    QCOMPARE(m_db->column(stored), QStringLiteral("A/10,20"));
    QCOMPARE(model->rowCount(), 1);
    // The table is read again, so the edit of the first graph is gone as well and nothing is left
    // to apply.
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("10,20"));
    QVERIFY(!button(dialog, "drg_submitBtn")->isEnabled());
    QVERIFY(!currentDatabase()->inTransaction());
}

// Another program reads the file while Submit stores an edit, so that the commit is refused: one
// report, nothing stored, and the edit still waits in the table with Apply offered; once the other
// program has finished, Apply stores it.
void TestRefGraphs::refusedCommitKeepsTheEdits()
{
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to read the file with");
    // Waits a tenth of a second for the lock, so that the refusal comes quickly.
    SqliteBusyWait::setTimeoutMs(100);
    QVERIFY(m_db->run("INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (1, 'A', 1, '10,20')"));
    const QString stored = QStringLiteral("SELECT group_concat(Name || '/' || Points, '|') FROM RefGraphs");
    DialogReferenceGraphs dialog(nullptr);
    QSqlTableModel* model = dialog.model();
    QVERIFY(model->setData(model->index(0, 3), "10,25"));
    SqliteShell reader(m_db->file());
    // BEGIN alone takes no lock; it is the SELECT that makes the shell hold a read lock until its
    // COMMIT. Others can still read the file, but a writer cannot finish its commit.
    QCOMPARE(reader.run(QStringLiteral("BEGIN; SELECT count(*) FROM RefGraphs;")), QStringLiteral("1"));
    {
        ReportCapture reports;
        button(dialog, "drg_submitBtn")->click();
        QCOMPARE(reports.count(), 1);
        QVERIFY2(reports.reports().at(0).text.startsWith(
                     QStringLiteral("Another program holds the database, so nothing was stored.")),
                 qPrintable(reports.reports().at(0).text));
    }
    QVERIFY(!currentDatabase()->inTransaction());
    QCOMPARE(m_db->column(stored), QStringLiteral("A/10,20"));
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("10,25"));
    // The cell must still be marked as changed, or the next Submit would pass over it even though
    // the table shows the new value.
    QVERIFY(model->isDirty(model->index(0, 3)));
    QVERIFY(button(dialog, "drg_submitBtn")->isEnabled());

    // Ends the shell's transaction and with it the read lock, after which the same Submit goes
    // through.
    QCOMPARE(reader.run(QStringLiteral("COMMIT;")), QString());
    button(dialog, "drg_submitBtn")->click();
    QCOMPARE(m_db->column(stored), QStringLiteral("A/10,25"));
    QVERIFY(!button(dialog, "drg_submitBtn")->isEnabled());
}

// A Submit refused at its second edit stores nothing; the next Submit, once the refused edit is
// mended, stores both edits, the first one too.
void TestRefGraphs::refusedSubmitStoresEveryEditOnTheNextTry()
{
    // The trigger refuses one particular name, so the update of the first row works and that of
    // the second fails within the same Submit.
    QVERIFY(m_db->run({"INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (1, 'A', 1, '10,20')",
                       "INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (2, 'B', 1, '30,40')",
                       "CREATE TRIGGER RefGraphsNoBadName BEFORE UPDATE ON RefGraphs WHEN NEW.Name = 'Bad' "
                       "BEGIN SELECT RAISE(ABORT, 'no such name'); END"}));
    const QString stored = QStringLiteral("SELECT group_concat(Name || '/' || Points, '|') FROM RefGraphs");
    DialogReferenceGraphs dialog(nullptr);
    QSqlTableModel* model = dialog.model();
    QVERIFY(model->setData(model->index(0, 3), "10,25"));
    QVERIFY(model->setData(model->index(1, 1), "Bad"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    button(dialog, "drg_submitBtn")->click();
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(answerer.seenTexts().value(0).contains(QStringLiteral("no such name")));
    // The update of the first row had gone through and must be undone with the rest.
    QCOMPARE(m_db->column(stored), QStringLiteral("A/10,20|B/30,40"));
    QVERIFY(button(dialog, "drg_submitBtn")->isEnabled());

    QCOMPARE(model->rowCount(), 2);
    // Both edits must remain pending after the refusal, including the first one, whose update had
    // succeeded before it was undone.
    QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("10,25"));
    QCOMPARE(model->data(model->index(1, 1)).toString(), QStringLiteral("Bad"));
    QVERIFY(model->setData(model->index(1, 1), "Good"));
    button(dialog, "drg_submitBtn")->click();
    QCOMPARE(m_db->column(stored), QStringLiteral("A/10,25|Good/30,40"));
    // Still one message: the second Submit succeeds without another.
    QCOMPARE(answerer.answered(), 1);
}

// The read of a Submit's edited row that another program's hold refuses is told once, though
// the submit's refusal comes back with it.
void TestRefGraphs::heldReadToldOnce()
{
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    SqliteBusyWait::setTimeoutMs(100);
    QVERIFY(m_db->run("INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (1, 'A', 1, '10,20')"));
    // Uses the model without the dialog, to see directly what submitAllOrReport() returns and
    // whether it says that the failure has been reported.
    ReferenceGraphTableModel model(currentDatabase(), nullptr);
    QVERIFY(model.setData(model.index(0, 3), "10,25"));
    SqliteShell other(m_db->file());
    // An exclusive lock keeps others from reading as well, so the Submit already fails at reading
    // the row and not just at the commit. The model is built and edited first, because it could
    // not load its rows afterwards.
    QCOMPARE(other.run(QStringLiteral("BEGIN EXCLUSIVE;")), QString());
    ReportCapture reports;
    bool reported = false;
    QVERIFY(!model.submitAllOrReport(&reported));
    // True tells the caller that the user has been informed, so that the caller does not report
    // the same failure again.
    QVERIFY(reported);
    QCOMPARE(reports.count(), 1);
    QVERIFY2(reports.reports().at(0).text.startsWith(QStringLiteral("Another program holds the database")),
             qPrintable(reports.reports().at(0).text));
    QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
}

// A Submit on a file that cannot be written is told in a box whose message is the program's own
// sentence, the statement and the database's words behind Show Details; the edit waits for
// another try.
void TestRefGraphs::readOnlyRefusalInTheProgramsWords()
{
    QVERIFY(m_db->run("INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (1, 'A', 1, '10,20')"));
    DialogReferenceGraphs dialog(nullptr);
    QSqlTableModel* model = dialog.model();
    QVERIFY(model->setData(model->index(0, 1), "Renamed"));
    // From here SQLite refuses each write on this connection as if the file were read-only, while
    // reading still works. It is set after the edit, so it is the Submit that meets it.
    QVERIFY(m_db->run("PRAGMA query_only=1"));
    ShowReportDialogs dialogs;
    ModalAnswerer answerer;
    QString message;
    QString details;
    // The texts are copied while the box is open, since it may be gone once it is closed.
    // Accepting it lets the click below return.
    answerer.answerWith([&](QWidget* window) {
        message = window->findChild<QLabel*>(QStringLiteral("message"))->text();
        details = window->findChild<QPlainTextEdit*>(QStringLiteral("msgDetails"))->toPlainText();
        static_cast<QDialog*>(window)->accept();
    });
    button(dialog, "drg_submitBtn")->click();
    QCOMPARE(answerer.answered(), 1);
    QVERIFY2(message.startsWith(QStringLiteral("The database cannot be written, so the change was not stored.")),
             qPrintable(message));
    // SQLite's own wording belongs in the details and must not appear in the main message.
    QVERIFY2(!message.contains(QStringLiteral("readonly")), qPrintable(message));
    QVERIFY2(details.contains(QStringLiteral("attempt to write a readonly database")), qPrintable(details));
    QVERIFY(m_db->run("PRAGMA query_only=0"));
    QCOMPARE(m_db->value("SELECT Name FROM RefGraphs WHERE Id=1").toString(), QStringLiteral("A"));
    QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("Renamed"));
    QVERIFY(button(dialog, "drg_submitBtn")->isEnabled());
}

void TestRefGraphs::editOfAnotherRowChecked()
{
    QVERIFY(m_db->run({"INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('A', 1, '10,20')",
                       "INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('B', 1, '30,40')"}));
    DialogReferenceGraphs dialog(nullptr);
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("drg_refGraphsTable"));
    // The view stands on row 0 while row 1's edit is committed.
    view->setCurrentIndex(dialog.model()->index(0, 1));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // Row 0 is consistent, so a check of the view's current row would find nothing wrong. The
    // message shows that the edited row was checked.
    QVERIFY(dialog.model()->setData(dialog.model()->index(1, 3), "30,abc"));
    QCOMPARE(answerer.seenTitles(), QStringList{"Aborted Reference Graph Data Change"});
    QVERIFY(!button(dialog, "drg_submitBtn")->isEnabled());
    QVERIFY(button(dialog, "drg_revertBtn")->isEnabled());
}

// Enabling the button follows the latest edit, so Apply itself has to go through the pending rows
// once more.
void TestRefGraphs::applyRefusesInconsistent()
{
    QVERIFY(m_db->run("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('A', 1, '10,20')"));
    DialogReferenceGraphs dialog(nullptr);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // Three values do not fit a count of 1, which brings the first of the two messages.
    QVERIFY(dialog.model()->setData(dialog.model()->index(0, 3), "10,20,30"));
    // A later consistent edit of another row enables Apply again...
    button(dialog, "drg_newBtn")->click();
    QVERIFY(dialog.model()->setData(dialog.model()->index(1, 1), "Renamed"));
    QVERIFY(button(dialog, "drg_submitBtn")->isEnabled());
    // ...but Apply refuses while a pending row is inconsistent and writes nothing.
    answerer.answer(QMessageBox::Ok);
    button(dialog, "drg_submitBtn")->click();
    QCOMPARE(answerer.answered(), 2);
    QCOMPARE(answerer.seenTitles().value(1), QStringLiteral("Aborted Reference Graph Data Change"));
    QCOMPARE(m_db->column("SELECT Points FROM RefGraphs"), QStringLiteral("10,20"));
    // Both the inconsistent row and the new one are still in the table, so the refusal has
    // discarded nothing.
    QCOMPARE(dialog.model()->rowCount(), 2);
    QVERIFY(!button(dialog, "drg_submitBtn")->isEnabled());
    // Editing a count with empty points disables Apply without a message.
    QVERIFY(dialog.model()->setData(dialog.model()->index(1, 2), 5));
    QCOMPARE(answerer.answered() + answerer.unanswered(), 2);
}

void TestRefGraphs::importKeepsEarlierBlocks()
{
    DialogReferenceGraphs dialog(nullptr);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // The last block is refused; the one before it is still applied.
    QVERIFY(dialog.importText(QString(kUpper50) + "[REFGRAPH],Bad,2,10,20,[END]"));
    QCOMPARE(answerer.seenTitles(), QStringList{"Aborted Reference Graph Import"});
    QVERIFY(button(dialog, "drg_submitBtn")->isEnabled());
    button(dialog, "drg_submitBtn")->click();
    QCOMPARE(m_db->column("SELECT Name || '/' || NumPoints || '/' || Points FROM RefGraphs"),
             QStringLiteral("Upper50/3/10,50,100,60,1000,40"));
}

// A width outside the permitted range is replaced by 100, while 10 and 1000 themselves are kept.
// The rows also cover blobs that end too early.
void TestRefGraphs::state_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVector<int>>("widths");
    QTest::newRow("widths_out_of_range") << stateBlob("geo", "/tmp/a.txt", {5, 1200, 10, 1000}) << true << "/tmp/a.txt"
                                         << QVector<int>{100, 100, 10, 1000};
    // Widths are read as far as they go, so a blob that ends after two of them is still valid.
    QTest::newRow("cut_after_two_widths") << stateBlob("geo", "p", {50, 60}) << true << "p" << QVector<int>{50, 60};
    QTest::newRow("empty") << QByteArray() << false << "" << QVector<int>{};
    // The first four bytes announce 2147483647 bytes of geometry and only two follow, so reading
    // must fail and leave the path and the widths empty.
    QTest::newRow("geometry_length_past_end") << QByteArray::fromHex("7FFFFFFF0102") << false << "" << QVector<int>{};
}

void TestRefGraphs::state()
{
    QFETCH(QByteArray, blob);
    QFETCH(bool, ok);
    QFETCH(QString, path);
    QFETCH(QVector<int>, widths);
    QByteArray geometry;
    QString readPath;
    QVector<int> readWidths;
    QCOMPARE(DialogReferenceGraphs::readState(blob, &geometry, &readPath, &readWidths), ok);
    QCOMPARE(readPath, path);
    QCOMPARE(readWidths, widths);
}

// Checks the way from the settings through the dialog and back into saveState().
void TestRefGraphs::stateKept()
{
    QByteArray geometry;
    {
        DialogReferenceGraphs dialog(nullptr);
        // The geometry is taken from a real dialog, as restoreGeometry() accepts no made-up bytes.
        geometry = dialog.saveGeometry();
    }
    // Stored before the dialog under test is built, since that is when it reads the setting. The
    // widths 5 and 1200 are out of range and are to come back as 100.
    Zv::Settings().setValue(QStringLiteral("win/ReferenceGraphs"), stateBlob(geometry, "/data/curves.txt", {5, 1200, 250, 70}));
    DialogReferenceGraphs dialog(nullptr);
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("drg_refGraphsTable"));
    QCOMPARE(view->columnWidth(1), 100);
    QCOMPARE(view->columnWidth(2) > 0, true);
    QByteArray readGeometry;
    QString path;
    QVector<int> widths;
    // Reads the dialog's own output with the function that reads stored states, so writing and
    // reading must agree on the format.
    QVERIFY(DialogReferenceGraphs::readState(dialog.saveState(), &readGeometry, &path, &widths));
    QCOMPARE(path, QStringLiteral("/data/curves.txt"));
    QCOMPARE(widths.size(), 4);
    QCOMPARE(widths.value(1), 100);
}

ORVALIS_TEST_MAIN(TestRefGraphs)

#include "tst_refgraphs.moc"
