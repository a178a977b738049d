#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "defib/DX7ResultFiling.h"
#include "testerdata/InstrumentTypeString.h"
#include "transfer/DialogTestInstruments.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// Reads the instrument rows in Id order over the fixture's own connection.
const char* const Rows = "SELECT InstrumentType, SerialNo, BaudRate, DataBits, Parity, StopBits FROM Instrument ORDER BY Id";
const QString QuestionText = QStringLiteral("The instrument has been modified. Would you like to apply the changes?");
const QString DuplicateText = QStringLiteral("An instrument already exists with the same type and serial number. "
                                             "Instruments of different types may share a serial number; please "
                                             "choose a different serial number or type.");
} // namespace

class TestTestInstruments : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheFirstInstrument();
    void addRemoveAndDuplicate();
    void addedInstrumentScrolledIntoView();
    void leavingAnEditedRow_data();
    void leavingAnEditedRow();
    void yesWithoutAnEditedInstrument();
    void applyShowsWhatIsStored();
    void applyKeepsWhatAnotherCopyStored_data();
    void applyKeepsWhatAnotherCopyStored();
    void typedBaudRates();
    void storedTypeKept_data();
    void storedTypeKept();
    void storedTypesListedApart();
    void chosenTypeReplacesStoredOne();
    void typedBaudRateIsAnEdit();
    void closeAsksAboutEdits_data();
    void closeAsksAboutEdits();
    void applyKeepsTheColumnWidths();
    void rateListShowsTheShownRate();
    void duplicateSerialComparedInKeyForm_data();
    void duplicateSerialComparedInKeyForm();
    void appliedSerialFoundByTheDownload_data();
    void appliedSerialFoundByTheDownload();
    void serialCheckFollowsTheFind_data();
    void serialCheckFollowsTheFind();
    void addStoresOrSaysWhy_data();
    void addStoresOrSaysWhy();
    void keysAskOnceAsTheMouseDoes();
    void removeShowsTheNextInstrument();
    void typedNumbersTakenOrRefused_data();
    void typedNumbersTakenOrRefused();
    void editOfAnInstrumentAnotherCopyDeleted_data();
    void editOfAnInstrumentAnotherCopyDeleted();

private:
    template <typename T> T* child(const char* name) { return m_dialog->findChild<T*>(QLatin1String(name)); }
    // Adds an instrument as a download stores it and opens the dialog afresh on the list.
    void addStoredInstrument(int id, int type, const QString& serialNo);
    // The instrument name the list shows in a row.
    QString listedName(int row);
    void selectRow(int row);
    // Clicks the row's instrument cell as a user does.
    void clickRow(int row);
    int selectedRow();
    QPushButton* button(QDialogButtonBox::StandardButton which)
    {
        return child<QDialogButtonBox>("buttonBox")->button(which);
    }
    QList<QVariantList> rows() { return m_fixture.rows(m_file, QLatin1String(Rows)); }
    // Stores the two instruments (type and serial number as an SQL literal, 57600 baud) in place
    // of the fixture's and opens the dialog afresh on them.
    void storeInstruments(int firstType, const QString& firstSerial, int secondType, const QString& secondSerial);
    // The instrument's type and quoted serial number as stored.
    QString storedKey(int id)
    {
        return m_fixture.value(m_file, QStringLiteral("SELECT InstrumentType || ' ' || quote(SerialNo) FROM Instrument "
                                                      "WHERE Id=%1").arg(id)).toString();
    }
    void typeSerialNo(const QString& text);
    void chooseType(int type);

    SchemaFixture m_fixture;
    QString m_file;
    DialogTestInstruments* m_dialog = nullptr;
};

void TestTestInstruments::init()
{
    m_file = m_fixture.createCurrent(QStringLiteral("instruments%1.db").arg(QTest::currentDataTag()));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    QVERIFY(m_fixture.execute(m_file, {
        "INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits, Parity, StopBits) VALUES (1, 1, 'A-1', 57600, 8, 0, 0)",
        "INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits, Parity, StopBits) VALUES (2, 128, 'B-2', 9600, 7, 2, 1)",
    }));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_dialog = new DialogTestInstruments;
    m_dialog->show();
}

void TestTestInstruments::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

void TestTestInstruments::selectRow(int row)
{
    QTableView* table = child<QTableView>("instrumentTable");
    table->selectionModel()->select(table->model()->index(row, 1),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TestTestInstruments::clickRow(int row)
{
    QTableView* table = child<QTableView>("instrumentTable");
    const QRect cell = table->visualRect(table->model()->index(row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

int TestTestInstruments::selectedRow()
{
    const QModelIndexList selected = child<QTableView>("instrumentTable")->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TestTestInstruments::addRemoveAndDuplicate()
{
    QToolButton* add = child<QToolButton>("addBtn");
    QToolButton* remove = child<QToolButton>("removeBtn");
    QPushButton* apply = child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Apply);
    QTableView* table = child<QTableView>("instrumentTable");
    QCOMPARE(table->model()->rowCount(), 2);
    QVERIFY(table->isColumnHidden(0));
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Instrument"));
    QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Serial Number"));
    QVERIFY(!add->isEnabled());
    QVERIFY(!apply->isEnabled());

    // The form shown with another serial number: a new instrument, selected and shown; the one
    // shown before stays as it was.
    QLineEdit* serialNo = child<QLineEdit>("serialNo");
    serialNo->selectAll();
    QTest::keyClicks(serialNo, QStringLiteral("C-3"));
    QVERIFY(add->isEnabled() && apply->isEnabled());
    QTest::mousePress(add, Qt::LeftButton);
    QCOMPARE(rows().size(), 3);
    QCOMPARE(rows().first(), (QVariantList{1, "A-1", 57600, 8, 0, 0}));
    QCOMPARE(rows().last(), (QVariantList{1, "C-3", 57600, 8, 0, 0}));
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(selectedRow(), 2);
    QVERIFY(remove->isEnabled());
    QVERIFY(!add->isEnabled());
    QVERIFY(!m_dialog->isModified());

    // The type and serial number of another instrument are refused.
    chooseType(128);
    child<QLineEdit>("serialNo")->setText(QStringLiteral("B-2"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mousePress(add, Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts().value(0), DuplicateText);
    QCOMPARE(rows().size(), 3);
    QVERIFY(m_dialog->isModified());

    // Remove deletes the selected row without a question and shows the one before it, the last.
    child<QLineEdit>("serialNo")->setText(QStringLiteral("C-3"));
    QTest::mousePress(remove, Qt::LeftButton);
    QCOMPARE(rows().size(), 2);
    QCOMPARE(selectedRow(), 1);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("B-2"));
    QVERIFY(!m_dialog->isModified());
    QCOMPARE(answerer.answered(), 1);
}

// An instrument added to a list longer than the table shows is selected and scrolled into view,
// where the user sees it; so is the one shown after a removal at the list's end.
void TestTestInstruments::addedInstrumentScrolledIntoView()
{
    QStringList rows;
    for (int id = 3; id <= 60; ++id)
        rows << QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits, Parity, "
                               "StopBits) VALUES (%1, 4, 'P-%1', 57600, 8, 0, 0)")
                    .arg(id);
    QVERIFY(m_fixture.execute(m_file, rows));
    delete m_dialog;
    m_dialog = new DialogTestInstruments;
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QTableView* table = child<QTableView>("instrumentTable");
    QCOMPARE(table->model()->rowCount(), 60);
    const auto inView = [table](int row) {
        return table->viewport()->rect().contains(table->visualRect(table->model()->index(row, 1)));
    };
    QVERIFY(inView(0));
    QVERIFY(!inView(59));

    QLineEdit* serialNo = child<QLineEdit>("serialNo");
    serialNo->selectAll();
    QTest::keyClicks(serialNo, QStringLiteral("NEW-61"));
    QTest::mousePress(child<QToolButton>("addBtn"), Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 61);
    QCOMPARE(selectedRow(), 60);
    QVERIFY(inView(60));

    // Back at the top, the last one removed: the one before it is shown, in view.
    table->scrollToTop();
    QVERIFY(!inView(59));
    QTest::mousePress(child<QToolButton>("removeBtn"), Qt::LeftButton);
    QCOMPARE(selectedRow(), 59);
    QVERIFY(inView(59));
}

void TestTestInstruments::editOfAnInstrumentAnotherCopyDeleted_data()
{
    QTest::addColumn<bool>("byApply"); // else Yes when another row is chosen
    QTest::newRow("apply") << true;
    QTest::newRow("yes_when_leaving") << false;
}

// Another copy of the program deletes the instrument being edited: the edit is told and dropped,
// nothing is written (no row comes back), and the list and the form show what is stored.
void TestTestInstruments::editOfAnInstrumentAnotherCopyDeleted()
{
    QFETCH(bool, byApply);
    selectRow(0);
    child<QLineEdit>("serialNo")->setText(QStringLiteral("EDITED-SN"));
    {
        // The other copy removes it as this dialog's Remove does.
        SqliteTestDatabase other(m_file);
        other.deleteInstrument(1);
    }
    const QList<QVariantList> stored = rows();
    QCOMPARE(stored.size(), 1);

    ModalAnswerer answerer;
    if (!byApply)
        answerer.answer(QMessageBox::Yes);
    answerer.answer(QMessageBox::Ok);
    if (byApply)
        QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    else
        selectRow(1);
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(answerer.seenTexts().last(), QStringLiteral("This instrument is no longer in the database: another copy "
                                                         "of the program has deleted it. Your changes were not stored."));
    QCOMPARE(rows(), stored);
    QCOMPARE(child<QTableView>("instrumentTable")->model()->rowCount(), 1);
    QCOMPARE(selectedRow(), 0);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("B-2"));
    QVERIFY(!m_dialog->isModified());
    QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
}

void TestTestInstruments::leavingAnEditedRow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("storedSerial");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("shownSerial");
    QTest::addColumn<bool>("modified");

    QTest::newRow("yes_saves_onto_the_left_row") << int(QMessageBox::Yes) << "A-1 edited" << 1 << "B-2" << false;
    QTest::newRow("no_discards") << int(QMessageBox::No) << "A-1" << 1 << "B-2" << false;
    QTest::newRow("cancel_stays") << int(QMessageBox::Cancel) << "A-1" << 0 << "A-1 edited" << true;
}

void TestTestInstruments::leavingAnEditedRow()
{
    QFETCH(int, answer);
    QFETCH(QString, storedSerial);
    QFETCH(int, selected);
    QFETCH(QString, shownSerial);
    QFETCH(bool, modified);

    selectRow(0);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("A-1"));
    QVERIFY(!m_dialog->isModified());
    child<QLineEdit>("serialNo")->setText(QStringLiteral("A-1 edited"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    selectRow(1);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts().value(0),
             QuestionText);
    QCOMPARE(rows().at(0).at(1).toString(), storedSerial);
    QCOMPARE(selectedRow(), selected);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), shownSerial);
    QCOMPARE(m_dialog->isModified(), modified);
    if (selected == 1) {
        // B's stored details are in the form.
        QCOMPARE(child<QComboBox>("baudRate")->currentText(), QStringLiteral("9600"));
        QCOMPARE(child<QComboBox>("dataBits")->currentText(), QStringLiteral("7"));
        QCOMPARE(child<QComboBox>("parity")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>("stopBits")->currentIndex(), 1);
    }
}

// Edits made while no instrument was selected have nothing to be saved onto: Yes keeps them in
// the form for Add, and no instrument is chosen or changed.
void TestTestInstruments::yesWithoutAnEditedInstrument()
{
    child<QTableView>("instrumentTable")->selectionModel()->clearSelection();
    child<QLineEdit>("serialNo")->setText(QStringLiteral("N-9"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    selectRow(0);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(selectedRow(), -1);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("N-9"));
    QVERIFY(m_dialog->isModified());
    QCOMPARE(rows().at(0).at(1).toString(), QStringLiteral("A-1"));
    QVERIFY(!child<QToolButton>("removeBtn")->isEnabled());
}

void TestTestInstruments::applyKeepsWhatAnotherCopyStored_data()
{
    QTest::addColumn<QString>("serialNo");
    QTest::addColumn<int>("parity");
    QTest::addColumn<QString>("otherCopy");
    QTest::addColumn<QVariantList>("stored");
    // The user's edit of instrument 2 (128, B-2, 9600 baud, 7 bits, parity 2, stop bits 1): a
    // serial number typed or a parity chosen (empty, -1: left as shown), and another copy's
    // statement between the load and Apply.
    QTest::newRow("serial_keeps_other_line_settings")
        << "B-22" << -1 << "UPDATE Instrument SET BaudRate=19200, Parity=1 WHERE Id=2"
        << QVariantList{128, "B-22", 19200, 7, 1, 1};
    QTest::newRow("parity_keeps_other_serial_and_rate")
        << QString() << 4 << "UPDATE Instrument SET SerialNo='B-3', BaudRate=19200 WHERE Id=2"
        << QVariantList{128, "B-3", 19200, 7, 4, 1};
}

// Another copy of the program changes the instrument the form shows: Apply writes only what this
// user changed, and the rest keeps the other's change.
void TestTestInstruments::applyKeepsWhatAnotherCopyStored()
{
    QFETCH(QString, serialNo);
    QFETCH(int, parity);
    QFETCH(QString, otherCopy);
    QFETCH(QVariantList, stored);
    selectRow(1);
    if (!serialNo.isEmpty())
        typeSerialNo(serialNo);
    if (parity >= 0)
        child<QComboBox>("parity")->setCurrentIndex(parity);
    QVERIFY(m_fixture.execute(m_file, {otherCopy}));

    QPushButton* apply = button(QDialogButtonBox::Apply);
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(rows().at(1), stored);
    QVERIFY(!m_dialog->isModified());
}

// Apply stores the form on the selected instrument and the list shows what is stored; the
// serial number of another instrument is refused as Add refuses it, also when leaving the row.
void TestTestInstruments::applyShowsWhatIsStored()
{
    // Both of one type, so that one's serial number is the other's key.
    QVERIFY(m_fixture.execute(m_file, {"UPDATE Instrument SET InstrumentType=128 WHERE Id=1"}));
    selectRow(1);
    child<QLineEdit>("serialNo")->setText(QStringLiteral("B-22"));
    child<QComboBox>("parity")->setCurrentIndex(4);
    QPushButton* apply = child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Apply);
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(rows().at(1), (QVariantList{128, "B-22", 9600, 7, 4, 1}));
    QVERIFY(!apply->isEnabled());
    QVERIFY(!m_dialog->isModified());
    QTableView* table = child<QTableView>("instrumentTable");
    QCOMPARE(table->model()->index(1, 2).data().toString(), QStringLiteral("B-22"));
    QCOMPARE(selectedRow(), 1);

    // Its own serial number again is no duplicate.
    child<QComboBox>("parity")->setCurrentIndex(1);
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(rows().at(1), (QVariantList{128, "B-22", 9600, 7, 1, 1}));

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    child<QLineEdit>("serialNo")->setText(QStringLiteral("A-1"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts().value(0), DuplicateText);
    QCOMPARE(rows().at(1).at(1).toString(), QStringLiteral("B-22"));
    QVERIFY(m_dialog->isModified());

    // Yes when leaving the row is refused the same way: the row stays chosen with the edits.
    answerer.answer(QMessageBox::Yes);
    answerer.answer(QMessageBox::Ok);
    selectRow(0);
    QCOMPARE(answerer.answered(), 3);
    QCOMPARE(rows().at(1).at(1).toString(), QStringLiteral("B-22"));
    QCOMPARE(selectedRow(), 1);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("A-1"));

    // Saved when leaving: the list shows it and the chosen row is the one selected.
    child<QLineEdit>("serialNo")->setText(QStringLiteral("B-23"));
    answerer.answer(QMessageBox::Yes);
    selectRow(0);
    QCOMPARE(rows().at(1).at(1).toString(), QStringLiteral("B-23"));
    QCOMPARE(table->model()->index(1, 2).data().toString(), QStringLiteral("B-23"));
    QCOMPARE(selectedRow(), 0);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("A-1"));
}

void TestTestInstruments::typedBaudRates()
{
    selectRow(0);
    child<QComboBox>("stopBits")->setCurrentIndex(2);
    child<QComboBox>("baudRate")->setEditText(QStringLiteral("250000"));
    child<QComboBox>("dataBits")->setEditText(QStringLiteral("7"));
    QTest::mouseClick(child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(rows().at(0), (QVariantList{1, "A-1", 250000, 7, 0, 2}));
}

void TestTestInstruments::addStoredInstrument(int id, int type, const QString& serialNo)
{
    QVERIFY(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, "
                                                      "DataBits, Parity, StopBits) VALUES (%1, %2, '%3', 57600, 8, 0, 0)")
                                           .arg(id)
                                           .arg(type)
                                           .arg(serialNo)}));
    delete m_dialog;
    m_dialog = new DialogTestInstruments;
    m_dialog->show();
}

QString TestTestInstruments::listedName(int row)
{
    QTableView* table = child<QTableView>("instrumentTable");
    const QModelIndex index = table->model()->index(row, 1);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(table->itemDelegateForColumn(1));
    return delegate ? delegate->displayText(index.data(), table->locale()) : QString();
}

void TestTestInstruments::storedTypeKept_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Every type a download stores: the safety testers' and simulators' headers, the older
    // defibrillator analyser under both its codes, the newer one.
    const QList<int> types = {1, 2, 4, 8, 16, 32, 64, 128, 256, 1024, 2048, 4096, 8192};
    for (int type : types) {
        const QString name = Zv::InstrumentTypeString::distinctName(type);
        const bool ownEntry = type != 2 && type != 2048 && type != 4096;
        QTest::newRow(qPrintable(QStringLiteral("type_%1").arg(type)))
            << type << name << (ownEntry ? name : name + QStringLiteral(" (as stored)"));
    }
}

// A stored instrument whose baud rate is changed keeps its type, whether or not the type box has
// an entry of its own for it; the list keeps its name, and the next download from the tester
// finds it instead of filing a second instrument.
void TestTestInstruments::storedTypeKept()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    addStoredInstrument(3, type, QStringLiteral("T-3"));
    selectRow(2);
    QCOMPARE(listedName(2), name);
    QVERIFY(!m_dialog->isModified());

    child<QComboBox>("baudRate")->setCurrentIndex(3);
    QTest::mouseClick(child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(rows().size(), 3);
    QCOMPARE(rows().at(2), (QVariantList{type, "T-3", 9600, 8, 0, 0}));
    QCOMPARE(listedName(2), name);
    QCOMPARE(child<QComboBox>("instrumentType")->currentText(), shown);
    QCOMPARE(currentDatabase()->createNewInstrument(type, QStringLiteral("T-3"), QDate(), QString(), 57600, 8, 0, 0), 3);
    QCOMPARE(rows().size(), 3);
}

// Instruments of the same serial number stored under the two values of a family (by hand and by a
// download) are listed each by a name of its own, whole at the dialog's default size.
void TestTestInstruments::storedTypesListedApart()
{
    const QList<int> types = {1, 2, 256, 1024, 2048, 4096};
    QStringList rows;
    for (int type : types)
        rows << QStringLiteral("INSERT INTO Instrument (InstrumentType, SerialNo, BaudRate, DataBits, Parity, StopBits) "
                               "VALUES (%1, 'SIM-0007', 57600, 8, 0, 0)")
                    .arg(type);
    QVERIFY(m_fixture.execute(m_file, rows));
    delete m_dialog;
    m_dialog = new DialogTestInstruments;
    m_dialog->show();
    QTableView* table = child<QTableView>("instrumentTable");
    QCOMPARE(table->model()->rowCount(), 2 + types.size());
    QStringList names;
    for (int row = 2; row < table->model()->rowCount(); ++row)
        names << listedName(row);
    QCOMPARE(names, (QStringList{"Halvern TX6/TX8", "Halvern TX8", "Halvern Dextan", "Halvern TX6+/TX8+",
                                 "Halvern TX8+", "Halvern Dextan, second code"}));
    QCOMPARE(cutCells(table, 1), QStringList());
    QCOMPARE(cutCells(table, 2), QStringList());
}

// The user's choice of another type replaces the stored one; the entry of a stored type goes with
// the instrument it was shown for.
void TestTestInstruments::chosenTypeReplacesStoredOne()
{
    addStoredInstrument(3, 2048, QStringLiteral("T-3"));
    QComboBox* typeBox = child<QComboBox>("instrumentType");
    selectRow(2);
    QCOMPARE(typeBox->count(), 12);
    typeBox->setCurrentIndex(typeBox->findText(QStringLiteral("Halvern TX6+/TX8+")));
    QVERIFY(m_dialog->isModified());
    QTest::mouseClick(child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(rows().at(2).at(0).toInt(), 1024);
    QCOMPARE(typeBox->currentText(), QStringLiteral("Halvern TX6+/TX8+"));

    QVERIFY(m_fixture.execute(m_file, {"UPDATE Instrument SET InstrumentType=4096 WHERE Id=3"}));
    selectRow(1);
    QCOMPARE(typeBox->count(), 11);
    QCOMPARE(typeBox->currentText(), QStringLiteral("Halvern Calvor"));
    selectRow(2);
    QCOMPARE(typeBox->count(), 12);
    QCOMPARE(typeBox->currentText(), QStringLiteral("Halvern Dextan, second code (as stored)"));
    QVERIFY(!m_dialog->isModified());
}

// The dialog opens on its first instrument, shown and ready to be edited.
void TestTestInstruments::opensOnTheFirstInstrument()
{
    QCOMPARE(selectedRow(), 0);
    QCOMPARE(child<QTableView>("instrumentTable")->currentIndex().row(), 0);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("A-1"));
    QCOMPARE(child<QComboBox>("instrumentType")->currentData().toInt(), 1);
    QVERIFY(child<QToolButton>("removeBtn")->isEnabled());
    QVERIFY(!m_dialog->isModified());
    QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(button(QDialogButtonBox::Close)->isDefault());
}

// A rate typed into the box is an edit: Apply is enabled and the default button, and Enter in
// the box stores it instead of closing the dialog.
void TestTestInstruments::typedBaudRateIsAnEdit()
{
    clickRow(1);
    QComboBox* baudRate = child<QComboBox>("baudRate");
    baudRate->lineEdit()->selectAll();
    QTest::keyClicks(baudRate->lineEdit(), QStringLiteral("250000"));
    QVERIFY(m_dialog->isModified());
    QVERIFY(button(QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(button(QDialogButtonBox::Apply)->isDefault());
    QTest::keyClick(baudRate->lineEdit(), Qt::Key_Return);
    QCOMPARE(rows().at(1), (QVariantList{128, "B-2", 250000, 7, 2, 1}));
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_dialog->isModified());
    QCOMPARE(baudRate->currentText(), QStringLiteral("250000"));
    // Enter without edits closes the dialog.
    QVERIFY(button(QDialogButtonBox::Close)->isDefault());
    QTest::keyClick(baudRate->lineEdit(), Qt::Key_Return);
    QVERIFY(!m_dialog->isVisible());
}

void TestTestInstruments::closeAsksAboutEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("storedRate");
    QTest::addColumn<bool>("closed");

    QTest::newRow("yes_stores") << int(QMessageBox::Yes) << 38400 << true;
    QTest::newRow("no_drops") << int(QMessageBox::No) << 57600 << true;
    QTest::newRow("cancel_stays") << int(QMessageBox::Cancel) << 57600 << false;
}

// Close, Escape and the window's own close ask about a rate chosen and not applied, as the main
// window asks about an asset's unapplied changes.
void TestTestInstruments::closeAsksAboutEdits()
{
    QFETCH(int, answer);
    QFETCH(int, storedRate);
    QFETCH(bool, closed);

    clickRow(0);
    QComboBox* baudRate = child<QComboBox>("baudRate");
    baudRate->setFocus();
    QTest::keyClick(baudRate, Qt::Key_Up);
    QCOMPARE(baudRate->currentText(), QStringLiteral("38400"));

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    QTest::mouseClick(button(QDialogButtonBox::Close), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts().value(0), QuestionText);
    QCOMPARE(answerer.seenTitles().value(0), m_dialog->windowTitle());
    QCOMPARE(rows().at(0).at(2).toInt(), storedRate);
    QCOMPARE(m_dialog->isVisible(), !closed);
    QCOMPARE(m_dialog->isModified(), !closed);
    if (!closed) {
        QCOMPARE(baudRate->currentText(), QStringLiteral("38400"));
        // Escape asks the same.
        answerer.answer(QMessageBox::Cancel);
        QTest::keyClick(baudRate, Qt::Key_Escape);
        QCOMPARE(answerer.answered(), 2);
        QVERIFY(m_dialog->isVisible());
    }
}

// After Apply the columns keep the widths they had (the serial number's filling the list's width).
void TestTestInstruments::applyKeepsTheColumnWidths()
{
    m_dialog->resize(900, m_dialog->height());
    QTableView* table = child<QTableView>("instrumentTable");
    QTRY_VERIFY(table->viewport()->width() > 600);
    const int widths[] = {table->columnWidth(1), table->columnWidth(2)};
    QVERIFY2(widths[1] > 2 * table->fontMetrics().horizontalAdvance(QStringLiteral("B-2")), qPrintable(QString::number(widths[1])));
    clickRow(1);
    child<QComboBox>("parity")->setCurrentIndex(1);
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(rows().at(1).at(4).toInt(), 1);
    QCOMPARE(table->columnWidth(1), widths[0]);
    QCOMPARE(table->columnWidth(2), widths[1]);
}

// The list of rates has the rate the field shows as its current entry, the one it highlights
// (none for a rate it does not list), after choosing an instrument and after Apply.
void TestTestInstruments::rateListShowsTheShownRate()
{
    QComboBox* baudRate = child<QComboBox>("baudRate");
    const auto listed = [baudRate] {
        baudRate->showPopup();
        const QString text = baudRate->view()->currentIndex().data().toString();
        baudRate->hidePopup();
        return text;
    };
    clickRow(1);
    child<QComboBox>("parity")->setCurrentIndex(1);
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(rows().at(1).at(4).toInt(), 1);
    QCOMPARE(baudRate->currentText(), QStringLiteral("9600"));
    QCOMPARE(listed(), QStringLiteral("9600"));

    clickRow(0);
    QCOMPARE(listed(), QStringLiteral("57600"));
    baudRate->lineEdit()->selectAll();
    QTest::keyClicks(baudRate->lineEdit(), QStringLiteral("250000"));
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(rows().at(0).at(2).toInt(), 250000);
    QCOMPARE(baudRate->currentText(), QStringLiteral("250000"));
    QCOMPARE(baudRate->currentIndex(), -1);
}

void TestTestInstruments::duplicateSerialComparedInKeyForm_data()
{
    QTest::addColumn<QString>("otherSerial"); // as an SQL literal
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored"); // null when refused

    QTest::newRow("same") << "'B-2'" << "B-2" << QVariant();
    QTest::newRow("typed_with_blanks") << "'B-2'" << "  B-2 " << QVariant();
    QTest::newRow("letter_case_differs") << "'B-2'" << "b-2" << QVariant("b-2");
    QTest::newRow("none_beside_null") << "NULL" << "" << QVariant("");
    QTest::newRow("blank_beside_empty") << "''" << "   " << QVariant("");
}

// Another instrument's serial number is refused as the downloads would find it, blanks around it
// ignored; no serial number is nobody's.
void TestTestInstruments::duplicateSerialComparedInKeyForm()
{
    QFETCH(QString, otherSerial);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);

    QVERIFY(m_fixture.execute(m_file, {QStringLiteral("UPDATE Instrument SET SerialNo=%1, InstrumentType=1 WHERE Id=2").arg(otherSerial)}));
    clickRow(0);
    QLineEdit* serialNo = child<QLineEdit>("serialNo");
    serialNo->selectAll();
    QTest::keyClick(serialNo, Qt::Key_Delete);
    QTest::keyClicks(serialNo, typed);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    const QString storedFirst = m_fixture.value(m_file, QStringLiteral("SELECT quote(SerialNo) FROM Instrument WHERE Id=1")).toString();
    if (stored.isNull()) {
        QCOMPARE(answerer.seenTexts(), QStringList{DuplicateText});
        QCOMPARE(storedFirst, QStringLiteral("'A-1'"));
        QVERIFY(m_dialog->isModified());
    } else {
        QCOMPARE(answerer.seenTexts(), QStringList());
        QCOMPARE(storedFirst, QStringLiteral("'%1'").arg(stored.toString()));
        QVERIFY(!m_dialog->isModified());
    }
}

void TestTestInstruments::appliedSerialFoundByTheDownload_data()
{
    QTest::addColumn<QString>("storedSerial"); // as an SQL literal
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("applied"); // as quote() gives it
    QTest::addColumn<int>("instruments");

    struct Stored
    {
        const char* tag;
        const char* literal;
        QString value; // null for NULL
    };
    const Stored storedSerials[] = {{"null", "NULL", QString()},
                                    {"empty", "''", QStringLiteral("")},
                                    {"sn", "'SN'", QStringLiteral("SN")},
                                    {"padded", "' SN '", QStringLiteral(" SN ")}};
    const char* const edits[] = {"unchanged", "cleared", "typed_with_blanks"};
    const QList<QPair<const char*, QString>> reports = {
        {"none", QString()}, {"empty", QStringLiteral("")}, {"sn", QStringLiteral("SN")}, {"padded", QStringLiteral(" SN ")}};
    for (const Stored& stored : storedSerials)
        for (const char* edit : edits)
            for (const auto& report : reports) {
                // A serial number whose shown text the user left as it was is not written (a
                // stored NULL stays NULL), unless it is shown out of its key form; one changed is
                // stored in its key form.
                const bool untouched = QLatin1String(edit) == QLatin1String("unchanged")
                    || (QLatin1String(edit) == QLatin1String("cleared") && stored.value.isEmpty());
                const QString left = untouched ? (stored.value.isNull() ? QString() : stored.value.trimmed())
                    : QLatin1String(edit) == QLatin1String("cleared") ? QStringLiteral("")
                                                                      : QStringLiteral("SN");
                // The instrument is found again when what the dialog left and what the
                // instrument reports are one key (an absent and an empty text alike); another one
                // is another instrument.
                const bool same = left.isEmpty() ? report.second.trimmed().isEmpty() : left == report.second.trimmed();
                QTest::addRow("stored_%s-%s-reports_%s", stored.tag, edit, report.first)
                    << stored.literal << edit << report.second
                    << (left.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(left)) << (same ? 1 : 2);
            }
}

// The newer defibrillator analyser's instrument as its download stored it (with no serial
// number, an empty one, one with blanks around it), its baud rate changed and applied in the
// dialog with the serial number left, cleared or typed again with blanks around it, then
// downloaded again: the download finds the instrument whenever a user could not tell the serial
// numbers apart.
void TestTestInstruments::appliedSerialFoundByTheDownload()
{
    QFETCH(QString, storedSerial);
    QFETCH(QString, edit);
    QFETCH(QString, reported);
    QFETCH(QString, applied);
    QFETCH(int, instruments);

    QVERIFY(m_fixture.execute(m_file, {"DELETE FROM Instrument",
                                       QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, "
                                                      "DataBits, Parity, StopBits) VALUES (3, 8192, %1, 57600, 8, 0, 0)")
                                           .arg(storedSerial)}));
    delete m_dialog;
    m_dialog = new DialogTestInstruments;
    m_dialog->show();
    clickRow(0);

    QComboBox* baudRate = child<QComboBox>("baudRate");
    baudRate->setFocus();
    QTest::keyClick(baudRate, Qt::Key_Up);
    QCOMPARE(baudRate->currentText(), QStringLiteral("38400"));
    QLineEdit* serialNo = child<QLineEdit>("serialNo");
    if (edit != QLatin1String("unchanged")) {
        serialNo->setFocus();
        serialNo->selectAll();
        QTest::keyClick(serialNo, Qt::Key_Delete);
        if (edit == QLatin1String("typed_with_blanks"))
            QTest::keyClicks(serialNo, QStringLiteral("  SN "));
    }
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    QVERIFY(!m_dialog->isModified());
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT quote(SerialNo) || ' ' || BaudRate FROM Instrument")).toString(),
             applied + QStringLiteral(" 38400"));
    QCOMPARE(serialNo->text(), applied == QLatin1String("NULL") ? QString() : applied.mid(1, applied.size() - 2));

    // The download files the analyser as its instrument.
    const int id = DX7::DX7ResultFiling().storeInstrument(reported, QDate(2024, 2, 1), QStringLiteral("1.0"));
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM Instrument")).toInt(), instruments);
    QCOMPARE(id == 3, instruments == 1);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT BaudRate FROM Instrument WHERE Id=3")).toInt(), 38400);
}

void TestTestInstruments::storeInstruments(int firstType, const QString& firstSerial, int secondType,
                                           const QString& secondSerial)
{
    const QString insert = QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits, "
                                          "Parity, StopBits) VALUES (%1, %2, %3, 57600, 8, 0, 0)");
    QVERIFY(m_fixture.execute(m_file, {"DELETE FROM Instrument", insert.arg(1).arg(firstType).arg(firstSerial),
                                       insert.arg(2).arg(secondType).arg(secondSerial)}));
    delete m_dialog;
    m_dialog = new DialogTestInstruments;
    m_dialog->show();
}

void TestTestInstruments::typeSerialNo(const QString& text)
{
    QLineEdit* serialNo = child<QLineEdit>("serialNo");
    serialNo->setFocus();
    serialNo->selectAll();
    QTest::keyClick(serialNo, Qt::Key_Delete);
    QTest::keyClicks(serialNo, text);
}

void TestTestInstruments::chooseType(int type)
{
    auto* box = child<QComboBox>("instrumentType");
    box->setCurrentIndex(box->findData(type));
    QCOMPARE(box->currentData().toInt(), type);
}

void TestTestInstruments::serialCheckFollowsTheFind_data()
{
    QTest::addColumn<int>("type");            // the instrument edited (Id 1)
    QTest::addColumn<QString>("serial");      // as an SQL literal
    QTest::addColumn<int>("otherType");       // another instrument (Id 2)
    QTest::addColumn<QString>("otherSerial"); // as an SQL literal
    QTest::addColumn<QString>("typed");       // null: the serial number left as shown
    QTest::addColumn<int>("chosenType");      // 0: the type left
    QTest::addColumn<QString>("stored");      // the type and quoted serial stored after Apply; empty: refused

    // The baud rate is changed in every row; the key kept is never refused.
    QTest::newRow("same_serial_other_type-unchanged") << 1 << "'TX-1'" << 128 << "'TX-1'" << QString() << 0 << "1 'TX-1'";
    QTest::newRow("alike_same_type-unchanged") << 1 << "'TX-2'" << 1 << "'TX-2'" << QString() << 0 << "1 'TX-2'";
    QTest::newRow("alike_sharing_type-unchanged") << 1 << "'TX-2'" << 2 << "'TX-2'" << QString() << 0 << "1 'TX-2'";
    QTest::newRow("case_differs-unchanged") << 1 << "'tx-1'" << 1 << "'TX-1'" << QString() << 0 << "1 'tx-1'";
    QTest::newRow("null_beside_null-unchanged") << 1 << "NULL" << 1 << "NULL" << QString() << 0 << "1 NULL";
    QTest::newRow("empty_beside_null-unchanged") << 1 << "''" << 1 << "NULL" << QString() << 0 << "1 ''";
    QTest::newRow("same_serial_other_type-typed_again_with_blanks")
        << 128 << "'TX-1'" << 1 << "'TX-1'" << " TX-1  " << 0 << "128 'TX-1'";
    // Changed onto the key the download finds another instrument by.
    QTest::newRow("typed_onto_same_type") << 1 << "'A-1'" << 1 << "'TX-1'" << "TX-1" << 0 << "";
    QTest::newRow("typed_onto_same_type_with_blanks") << 1 << "'A-1'" << 1 << "'TX-1'" << "  TX-1 " << 0 << "";
    QTest::newRow("type_changed_onto_same_serial") << 128 << "'TX-1'" << 1 << "'TX-1'" << QString() << 1 << "";
    // Changed onto a key no download finds another instrument by.
    QTest::newRow("typed_onto_other_type") << 1 << "'A-1'" << 128 << "'TX-1'" << "TX-1" << 0 << "1 'TX-1'";
    QTest::newRow("typed_case_differs") << 1 << "'A-1'" << 1 << "'TX-1'" << "tx-1" << 0 << "1 'tx-1'";
    QTest::newRow("type_changed_to_a_third") << 128 << "'TX-1'" << 1 << "'TX-1'" << QString() << 8 << "8 'TX-1'";
    QTest::newRow("cleared_beside_unnumbered") << 1 << "'A-1'" << 1 << "NULL" << "" << 0 << "1 ''";
}

// The dialog refuses a type and serial number exactly where a download of that type would find
// another instrument by them, and never refuses an Apply that keeps the instrument's own.
void TestTestInstruments::serialCheckFollowsTheFind()
{
    QFETCH(int, type);
    QFETCH(QString, serial);
    QFETCH(int, otherType);
    QFETCH(QString, otherSerial);
    QFETCH(QString, typed);
    QFETCH(int, chosenType);
    QFETCH(QString, stored);

    storeInstruments(type, serial, otherType, otherSerial);
    const QString before = storedKey(1);
    clickRow(0);
    QCOMPARE(child<QComboBox>("instrumentType")->currentData().toInt(), type);
    QComboBox* baudRate = child<QComboBox>("baudRate");
    baudRate->setFocus();
    QTest::keyClick(baudRate, Qt::Key_Up);
    if (!typed.isNull())
        typeSerialNo(typed);
    if (chosenType != 0)
        chooseType(chosenType);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    if (stored.isEmpty()) {
        QCOMPARE(answerer.seenTexts(), QStringList{DuplicateText});
        QCOMPARE(storedKey(1), before);
        QCOMPARE(m_fixture.value(m_file, "SELECT BaudRate FROM Instrument WHERE Id=1").toInt(), 57600);
        QVERIFY(m_dialog->isModified());
    } else {
        QCOMPARE(answerer.seenTexts(), QStringList());
        QCOMPARE(storedKey(1), stored);
        QCOMPARE(m_fixture.value(m_file, "SELECT BaudRate FROM Instrument WHERE Id=1").toInt(), 38400);
        QVERIFY(!m_dialog->isModified());
    }
    QCOMPARE(rows().size(), 2);
}

void TestTestInstruments::addStoresOrSaysWhy_data()
{
    QTest::addColumn<int>("listedType");
    QTest::addColumn<QString>("listedSerial"); // as an SQL literal
    QTest::addColumn<int>("type");             // chosen in the form
    QTest::addColumn<QString>("typed");        // the serial number typed into the form
    QTest::addColumn<QString>("added");        // the type and quoted serial number stored; empty: refused

    QTest::newRow("no_serial_beside_no_serial") << 1 << "NULL" << 1 << "" << "1 ''";
    QTest::newRow("no_serial_beside_empty_serial") << 1 << "''" << 1 << "   " << "1 ''";
    QTest::newRow("serial_of_another_type") << 128 << "'TX-1'" << 1 << "TX-1" << "1 'TX-1'";
    QTest::newRow("serial_of_the_same_type") << 1 << "'TX-1'" << 1 << " TX-1" << "";
}

// Add stores the form as a new instrument, its baud rate too, or says why it does not; two
// instruments without a serial number are both storable.
void TestTestInstruments::addStoresOrSaysWhy()
{
    QFETCH(int, listedType);
    QFETCH(QString, listedSerial);
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, added);

    storeInstruments(listedType, listedSerial, 128, QStringLiteral("'B-2'"));
    clickRow(0);
    if (type != listedType)
        chooseType(type);
    typeSerialNo(typed);
    QComboBox* baudRate = child<QComboBox>("baudRate");
    baudRate->lineEdit()->selectAll();
    QTest::keyClicks(baudRate->lineEdit(), QStringLiteral("115200"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mousePress(child<QToolButton>("addBtn"), Qt::LeftButton);
    if (added.isEmpty()) {
        QCOMPARE(answerer.seenTexts(), QStringList{DuplicateText});
        QCOMPARE(rows().size(), 2);
        // The form is kept for another try.
        QVERIFY(m_dialog->isModified());
        QCOMPARE(baudRate->currentText(), QStringLiteral("115200"));
        return;
    }
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(rows().size(), 3);
    QCOMPARE(storedKey(3), added);
    QCOMPARE(m_fixture.value(m_file, "SELECT BaudRate FROM Instrument WHERE Id=3").toInt(), 115200);
    QCOMPARE(rows().at(0).at(2).toInt(), 57600);
    QCOMPARE(selectedRow(), 2);
    QCOMPARE(baudRate->currentText(), QStringLiteral("115200"));
    QVERIFY(!m_dialog->isModified());
}

// Leaving an edited instrument by the keyboard asks once, as the mouse does; Escape on the
// question stays on the instrument with the edits.
void TestTestInstruments::keysAskOnceAsTheMouseDoes()
{
    QComboBox* baudRate = child<QComboBox>("baudRate");
    baudRate->lineEdit()->selectAll();
    QTest::keyClicks(baudRate->lineEdit(), QStringLiteral("115200"));
    QVERIFY(m_dialog->isModified());
    QTableView* table = child<QTableView>("instrumentTable");
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    // A click on the shown instrument leaves nothing.
    clickRow(0);
    QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
    QTest::keyClick(table, Qt::Key_Down);
    QTRY_VERIFY(answerer.queueEmpty());
    QTRY_COMPARE(selectedRow(), 0);
    QTRY_COMPARE(table->currentIndex().row(), 0);
    QCOMPARE(answerer.seenTexts(), QStringList{QuestionText});
    QCOMPARE(baudRate->currentText(), QStringLiteral("115200"));
    QVERIFY(m_dialog->isModified());
    QCOMPARE(answerer.answered() + answerer.unanswered(), 1);
    // Down again asks again, once.
    answerer.answer(QMessageBox::No);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(answerer.seenTexts(), (QStringList{QuestionText, QuestionText}));
    QCOMPARE(selectedRow(), 1);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("B-2"));
    QCOMPARE(answerer.answered() + answerer.unanswered(), 2);
}

// Remove shows the instrument that took the removed one's place; with none left the form is a
// new instrument's, which Apply and Enter add, and Close asks nothing more.
void TestTestInstruments::removeShowsTheNextInstrument()
{
    ModalAnswerer answerer;
    QToolButton* remove = child<QToolButton>("removeBtn");
    clickRow(0);
    QTest::mousePress(remove, Qt::LeftButton);
    QCOMPARE(rows().size(), 1);
    QCOMPARE(selectedRow(), 0);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QStringLiteral("B-2"));
    QCOMPARE(child<QComboBox>("baudRate")->currentText(), QStringLiteral("9600"));
    QVERIFY(remove->isEnabled());
    QVERIFY(!m_dialog->isModified());

    QTest::mousePress(remove, Qt::LeftButton);
    QCOMPARE(rows().size(), 0);
    QCOMPARE(selectedRow(), -1);
    QCOMPARE(child<QLineEdit>("serialNo")->text(), QString());
    QCOMPARE(child<QComboBox>("instrumentType")->currentIndex(), -1);
    QVERIFY(!remove->isEnabled());
    QVERIFY(!m_dialog->isModified());

    // The empty form edited is a new instrument: Enter adds it.
    chooseType(1);
    typeSerialNo(QStringLiteral("N-1"));
    QVERIFY(button(QDialogButtonBox::Apply)->isDefault());
    QTest::keyClick(child<QLineEdit>("serialNo"), Qt::Key_Return);
    QCOMPARE(rows(), (QList<QVariantList>{{1, "N-1", 57600, 8, 0, 0}}));
    QCOMPARE(selectedRow(), 0);
    QVERIFY(!m_dialog->isModified());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
}

void TestTestInstruments::typedNumbersTakenOrRefused_data()
{
    QTest::addColumn<QString>("baudRate");
    QTest::addColumn<QString>("dataBits");
    QTest::addColumn<QString>("refusal"); // empty: stored
    const QString rate = QStringLiteral("The baud rate must be a whole number, such as 9600.");
    const QString bits = QStringLiteral("The data bits must be a whole number, such as 8.");
    QTest::newRow("letters_in_the_rate") << "96OO" << "8" << rate;
    QTest::newRow("rate_a_letter") << "x" << "8" << rate;
    QTest::newRow("rate_empty") << "" << "8" << rate;
    QTest::newRow("rate_signed") << "-9600" << "8" << rate;
    QTest::newRow("bits_a_letter") << "9600" << "x" << bits;
    QTest::newRow("bits_zero") << "9600" << "0" << bits;
    QTest::newRow("blanks_around") << " 250000 " << " 7" << QString();
}

// A baud rate or data bits typed as something other than a whole number is refused with a
// message and nothing is stored, on Apply and on Add alike.
void TestTestInstruments::typedNumbersTakenOrRefused()
{
    QFETCH(QString, baudRate);
    QFETCH(QString, dataBits);
    QFETCH(QString, refusal);

    const QList<QVariantList> before = rows();
    for (QComboBox* box : {child<QComboBox>("baudRate"), child<QComboBox>("dataBits")}) {
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), box->objectName() == QLatin1String("baudRate") ? baudRate : dataBits);
    }
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(button(QDialogButtonBox::Apply), Qt::LeftButton);
    typeSerialNo(QStringLiteral("A-1 new"));
    QTest::mousePress(child<QToolButton>("addBtn"), Qt::LeftButton);
    if (!refusal.isEmpty()) {
        QCOMPARE(answerer.seenTexts(), (QStringList{refusal, refusal}));
        QCOMPARE(rows(), before);
        QVERIFY(m_dialog->isModified());
        return;
    }
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(rows().size(), 3);
    QCOMPARE(rows().at(0), (QVariantList{1, "A-1", 250000, 7, 0, 0}));
    QCOMPARE(rows().at(2), (QVariantList{1, "A-1 new", 250000, 7, 0, 0}));
}

ORVALIS_TEST_MAIN(TestTestInstruments)
#include "tst_testinstruments.moc"
