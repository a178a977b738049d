#include "ModalAnswerer.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "testerdata/InstrumentTypeString.h"
#include "transfer/DialogTestInstruments.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// Reads the instrument rows in Id order over the fixture's own connection.
const char* const Rows = "SELECT InstrumentType, SerialNo, BaudRate, DataBits, Parity, StopBits FROM Instrument ORDER BY Id";
} // namespace

class TestTestInstruments : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addRemoveAndDuplicate();
    void leavingAnEditedRow_data();
    void leavingAnEditedRow();
    void yesWithoutAnEditedInstrument();
    void applyShowsWhatIsStored();
    void typedBaudRates();
    void storedTypeKept_data();
    void storedTypeKept();
    void chosenTypeReplacesStoredOne();

private:
    template <typename T> T* child(const char* name) { return m_dialog->findChild<T*>(QLatin1String(name)); }
    // Adds an instrument as a download stores it and opens the dialog afresh on the list.
    void addStoredInstrument(int id, int type, const QString& serialNo);
    // The instrument name the list shows in a row.
    QString listedName(int row);
    void selectRow(int row);
    int selectedRow();
    QList<QVariantList> rows() { return m_fixture.rows(m_file, QLatin1String(Rows)); }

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
    QVERIFY(!add->isEnabled());
    QVERIFY(!remove->isEnabled());
    QVERIFY(!apply->isEnabled());
    QCOMPARE(child<QComboBox>("instrumentType")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>("baudRate")->currentText(), QStringLiteral("57600"));
    QCOMPARE(child<QComboBox>("dataBits")->currentText(), QStringLiteral("8"));

    // A serial number without a type: an instrument of type 0, selected and shown.
    QTest::keyClicks(child<QLineEdit>("serialNo"), QStringLiteral("C-3"));
    QVERIFY(add->isEnabled() && apply->isEnabled());
    QTest::mousePress(add, Qt::LeftButton);
    QCOMPARE(rows().size(), 3);
    QCOMPARE(rows().last(), (QVariantList{0, "C-3", 57600, 8, 0, 0}));
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(selectedRow(), 2);
    QVERIFY(remove->isEnabled());
    QVERIFY(!add->isEnabled());
    QVERIFY(!m_dialog->isModified());

    // The serial number of another instrument, whatever its type, is refused.
    child<QComboBox>("instrumentType")->setCurrentIndex(2);
    child<QLineEdit>("serialNo")->setText(QStringLiteral("B-2"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mousePress(add, Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts().value(0),
             QStringLiteral("An instrument already exists with the same serial number. Please choose a different "
                            "serial number."));
    QCOMPARE(rows().size(), 3);
    QVERIFY(m_dialog->isModified());

    // Remove deletes the selected row without a question and leaves none selected.
    child<QLineEdit>("serialNo")->setText(QStringLiteral("C-3"));
    QTest::mousePress(remove, Qt::LeftButton);
    QCOMPARE(rows().size(), 2);
    QCOMPARE(selectedRow(), -1);
    QVERIFY(!remove->isEnabled());
    QTest::mousePress(remove, Qt::LeftButton);
    QCOMPARE(rows().size(), 2);
    QCOMPARE(answerer.answered(), 1);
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
             QStringLiteral("You have made changes to this instrument. Do you want to save these changes?"));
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

// Apply stores the form on the selected instrument and the list shows what is stored; the
// serial number of another instrument is refused as Add refuses it, also when leaving the row.
void TestTestInstruments::applyShowsWhatIsStored()
{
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
    QCOMPARE(answerer.seenTexts().value(0),
             QStringLiteral("An instrument already exists with the same serial number. Please choose a different "
                            "serial number."));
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
    child<QComboBox>("dataBits")->setEditText(QStringLiteral("eight"));
    QTest::mouseClick(child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(rows().at(0), (QVariantList{1, "A-1", 250000, 0, 0, 2}));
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
        const QString name = Zv::InstrumentTypeString::toString(type);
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
    QCOMPARE(typeBox->currentText(), QStringLiteral("Halvern Dextan (as stored)"));
    QVERIFY(!m_dialog->isModified());
}

ORVALIS_TEST_MAIN(TestTestInstruments)
#include "tst_testinstruments.moc"
