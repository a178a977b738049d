/*
 * Exercises the dialog that edits or shows one test sequence and the dialog that lists the global
 * ones, with a new database for each test. The tests insert rows by SQL, set widgets found by
 * object name, press a button or accept, then read back rows, message texts and the dialog's
 * result. Inner dialogs and message boxes run modally, so their answers are queued in a
 * ModalAnswerer before the call that opens them. A second connection to the database file plays
 * another copy of the program, RecordingUpload stands in for file uploads, and a pseudo terminal
 * is the tester on a serial port.
 */
#include "TestHarness.h"

#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "ReportCapture.h"
#include "TesterFrames.h"
#include "assets/AssetsTestDatabase.h"
#include "database/SqliteTestDatabase.h"

#include "assets/EquipmentClassComboBox.h"
#include "assets/InstrumentTypeComboBox.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/DialogLayoutState.h"
#include "sequences/DialogTestSequence.h"
#include "sequences/TestSequence.h"
#include "support/Settings.h"
#include "testerdata/InstrumentTypeString.h"
#include "assets/IrvenaFileUploadInfo.h"
#include "transfer/DialogProgress.h"
#include "transfer/RecordBytes.h"
#include "transfer/DialogTransfer.h"
#include "transfer/ExportPnq.h"
#include "transfer/SerialUpload.h"
#include "transfer/TransferCommands.h"
#include "transfer/Upload.h"

#include <QDataStream>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Takes the spaces out first, so that steps can be written in readable groups: "06 11 02 c8c0 01"
// gives six bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

const char* const VisualStep = "02 01";               // id 1: every class, both first tester families
const char* const EarthBondStep = "06 11 02 c8c0 01";  // id 17: Class I only

// A button acts on the release, so its handler, with any modal dialog it opens, has run before
// this returns. Answers to such a dialog must be queued before the call.
void press(QPushButton* b)
{
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
}

QPushButton* button(QWidget& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

// Gives the statement as text, so that several can be run in one list. A quote in the name is
// doubled to stay inside the SQL literal, and the data goes in as a hex blob, x'' when there is
// none. The type comes before the class in the parameters but last in the statement.
QString insertSequence(int id, const QString& name, int type = 1, int cls = 1, const QByteArray& data = QByteArray())
{
    return QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                          "VALUES (%1, '%2', %3, x'%4', %5)")
        .arg(id)
        .arg(QString(name).replace('\'', "''"))
        .arg(cls)
        .arg(QString::fromLatin1(data.toHex()))
        .arg(type);
}

// Selects the rows of the table whose Id is listed.
void selectIds(QWidget& dialog, const QList<int>& ids)
{
    auto* table = dialog.findChild<QTableView*>("sequencesTable");
    // Cleared first, so that the listed rows replace an earlier selection and do not add to it.
    table->clearSelection();
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Column 0 of the model holds the Id even though the table hides it, so rows are found
        // whatever their order. An Id that is not in the list is passed over.
        if (ids.contains(model->index(row, 0).data().toInt()))
            table->selectionModel()->select(model->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// What a file upload was started with.
struct StartedUpload
{
    // The type whose factory made the upload, while instrumentType below is the one the request
    // carries. A test compares both, to see that the right factory was called.
    int type;
    QList<int> sequenceIds;
    QList<int> assetIds;
    int instrumentType;
    QString path;
    // True when the request was an IrvenaFileUploadInfo and not just some FileUploadInfo.
    bool infusionRequest;
};

// One list for the whole run, made at first use. It outlives the single test, so a test that
// counts uploads clears it first.
QList<StartedUpload>& startedUploads()
{
    static QList<StartedUpload> started;
    return started;
}

// Stands in for a file upload: notes what it was started with.
class RecordingUpload : public Upload
{
public:
    // The request is kept as a plain pointer and read in start(), so it must live until then. It
    // is not deleted here.
    RecordingUpload(int type, FileUploadInfo* info, QWidget* parent)
        : Upload(parent)
        , m_type(type)
        , m_info(info)
    {
    }
    void start() override
    {
        // The values follow the order of the members of StartedUpload. They are copied out of the
        // request, so the checks can read them when the dialog has closed.
        startedUploads().append({m_type, m_info->sequenceIds(), m_info->assetIds(), m_info->instrumentType(),
                                 m_info->path(), dynamic_cast<IrvenaFileUploadInfo*>(m_info) != nullptr});
    }

private:
    int m_type;
    FileUploadInfo* m_info;
};

// Answers the transfer dialog with a file instrument and a file.
std::function<void(QWidget*)> chooseFileInstrument(int type, const QString& path)
{
    // Type and path are captured by value because the answer runs later, while the dialog is open,
    // when the arguments of this function are gone. The entry is found by its data, the type's
    // number, so the order and wording of the list do not matter.
    return [type, path](QWidget* w) {
        auto* box = w->findChild<QComboBox*>("instrumentType");
        box->setCurrentIndex(box->findData(type));
        w->findChild<QLineEdit*>("fileLineEdit")->setText(path);
        qobject_cast<QDialog*>(w)->accept();
    };
}

} // namespace

// Qt Test runs init() before and cleanup() after each test, and for a test with a _data slot
// around each of its rows. Every row thus has a database of its own and may use fixed Ids such as
// 3 or 7 again.
class TestSequenceDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstSizeHoldsAnExpandedStep();

    void typesWithoutSequencesRefused_data();
    void typesWithoutSequencesRefused();
    void nameRules_data();
    void nameRules();
    void editingStoresInPlace();
    void okKeepsWhatAnotherCopyStored_data();
    void okKeepsWhatAnotherCopyStored();
    void nameCheckFollowsTheFind_data();
    void nameCheckFollowsTheFind();
    void typeChangeFiltersTheSteps();
    void importOnlyWithStoredSequences();
    void readOnlyViewStoresNothing();

    void duplicateNames();
    void refusedDuplicateStoresNone();
    void editOfASequenceAnotherCopyDeleted();
    void duplicateOfASequenceAnotherCopyDeleted();
    void deleteIsOneStatement();
    void buttonsFollowTheSelection();
    void chooseMode();
    void storedLayoutWidths();
    void typesListedApartWhole();
    void uploadStartsTheFileUploadOfTheType_data();
    void uploadStartsTheFileUploadOfTheType();
    void uploadRefusesAnotherType();
    void uploadGoesToTheFamily_data();
    void uploadGoesToTheFamily();

private:
    AssetsTestDatabase* m_db = nullptr;
};

void TestSequenceDialogs::init()
{
    m_db = new AssetsTestDatabase;
    QVERIFY(m_db->open());
}

void TestSequenceDialogs::cleanup()
{
    delete m_db;
    m_db = nullptr;
}

void TestSequenceDialogs::typesWithoutSequencesRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("32") << 32 << "Halvern ESAEX9 does not support creation of test sequences";
    QTest::newRow("256") << 256 << "Halvern Dextan does not support creation of test sequences";
}

void TestSequenceDialogs::typesWithoutSequencesRefused()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 0, nullptr);
    // A valid name, so that the type alone can be the ground for the refusal.
    dialog.findChild<QLineEdit*>("name")->setText("Valid");
    dialog.findChild<InstrumentTypeComboBox*>("instrumentType")->setInstrumentType(type);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    dialog.accept();
    QCOMPARE(answerer.seenTexts(), QStringList {text});
    // The dialog has not been accepted, and the count below shows that no row was written before
    // the refusal either.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_db->value("SELECT count(*) FROM GlobalTestSequence").toInt(), 0);
}

void TestSequenceDialogs::nameRules_data()
{
    QTest::addColumn<QString>("stored");   // an existing sequence's name, or none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // empty: stored
    QTest::addColumn<QString>("storedAs"); // the name stored: the typed one without the blanks around it
    const QString blank = "A global test sequence must have a name.";
    const QString taken = "A global test sequence already exists with the same name. Please choose another.";
    QTest::newRow("three spaces") << QString() << "   " << blank << QString();
    QTest::newRow("blanks around dropped") << QString() << " Lead\t " << QString() << "Lead";
    QTest::newRow("name with a trailing blank taken") << "PAT 1" << "PAT 1 " << taken << QString();
    QTest::newRow("same name") << "Abc" << "Abc" << taken << QString();
    // Letter case counts, as a download finds a sequence by its name.
    QTest::newRow("differs only in case") << "Abc" << "aBC" << QString() << "aBC";
    // As LIKE patterns, "A%" and the "A_c" below would both match the stored "Abc". Both are
    // accepted, so names must be compared as plain text.
    QTest::newRow("percent is a plain character") << "Abc" << "A%" << QString() << "A%";
    QTest::newRow("underscore is a plain character") << "Abc" << "A_c" << QString() << "A_c";
    QTest::newRow("bracket and backslash") << "Ab" << "[A\\b]" << QString() << "[A\\b]";
    QTest::newRow("percent name taken") << "a%b" << "a%b" << taken << QString();
    QTest::newRow("percent name in other case") << "a%b" << "A%B" << QString() << "A%B";
    QTest::newRow("backslash name taken") << "C:\\x" << "C:\\x" << taken << QString();
    // Would be refused if the backslash in the stored name were read as an escape for the x.
    QTest::newRow("backslash escapes nothing") << "C:\\x" << "C:x" << QString() << "C:x";
}

void TestSequenceDialogs::nameRules()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, storedAs);
    if (!stored.isEmpty())
        QVERIFY(m_db->run(insertSequence(3, stored)));
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 0, nullptr);
    dialog.findChild<QLineEdit*>("name")->setText(typed);
    ModalAnswerer answerer;
    // Queued only where a refusal is expected; in the other rows the list of texts seen has to be
    // empty.
    if (!refusal.isEmpty())
        answerer.answer(QMessageBox::Ok);
    dialog.accept();
    if (!refusal.isEmpty()) {
        QCOMPARE(answerer.seenTexts(), QStringList {refusal});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Id 0 means a sequence not stored yet, and a refusal leaves it at that. After a save it
        // is the Id of the new row.
        QCOMPARE(dialog.sequenceId(), 0);
        QCOMPARE(dialog.findChild<QLineEdit*>("name")->text(), typed);   // kept for another try
        return;
    }
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.sequenceId() > 0);
    // The save has to add a row and not write over the existing one.
    QVERIFY(dialog.sequenceId() != 3);
    QCOMPARE(m_db->column(QStringLiteral("SELECT Name FROM GlobalTestSequence WHERE Id=%1").arg(dialog.sequenceId())),
             storedAs);
    // Neither box was touched, so this is what a new sequence starts with: type 1 and class 0.
    QCOMPARE(m_db->column(QStringLiteral("SELECT InstrumentType || ',' || EquipmentClass FROM GlobalTestSequence "
                                         "WHERE Id=%1")
                              .arg(dialog.sequenceId())),
             QString("1,0"));
}

void TestSequenceDialogs::editingStoresInPlace()
{
    QVERIFY(m_db->run(insertSequence(7, "Seven", 1, 1, hex(EarthBondStep) + hex(VisualStep))));
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 7, nullptr);
    QCOMPARE(dialog.findChild<QLineEdit*>("name")->text(), QString("Seven"));
    QVERIFY(dialog.findChild<EquipmentClassComboBox*>("equipmentClass")->isEnabled());
    auto* editor = dialog.findChild<TestSequence*>("testSequence");
    QCOMPARE(editor->data(), hex(EarthBondStep) + hex(VisualStep));
    QVERIFY(editor->isImportEnabled());
    // Class II has no earth-bond step, so the editor drops it and just the visual step, 02 01, is
    // left to be stored.
    dialog.findChild<EquipmentClassComboBox*>("equipmentClass")->setEquipmentClass(Zv::EquipmentClassII);
    // Renamed with a blank after the name: stored as a download finds it again.
    dialog.findChild<QLineEdit*>("name")->setText(QStringLiteral("Seven 7 "));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.sequenceId(), 7);
    // One row means that the save updated Id 7 and did not insert a second sequence.
    QCOMPARE(m_db->value("SELECT count(*) FROM GlobalTestSequence").toInt(), 1);
    QCOMPARE(m_db->column("SELECT Name || ',' || EquipmentClass || ',' || InstrumentType || ',' || hex(Data) "
                          "FROM GlobalTestSequence"),
             QString("Seven 7,2,1,0201"));
}

void TestSequenceDialogs::okKeepsWhatAnotherCopyStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("otherCopy");
    // What the row must hold in the end: name, class, type and data in hex.
    QTest::addColumn<QString>("stored");
    // The user's edit of "Seven" (class I, earth bond and visual steps): a name typed, a class
    // chosen (0: left as shown); then, between the load and OK, a download's update of the
    // sequence (class II, the visual step alone) or another copy's statement.
    QTest::newRow("rename_keeps_the_download_data_and_class")
        << "Seven b" << 0 << true << QString() << "Seven b,2,1,0201";
    // The data 0201 comes from this user's edit: choosing Class II drops the earth-bond step, so
    // class and steps are changed here, while the name is not and keeps the other copy's value.
    QTest::newRow("class_keeps_another_copy_name")
        << QString() << int(Zv::EquipmentClassII) << false
        << "UPDATE GlobalTestSequence SET Name='Renamed' WHERE Id=7" << "Renamed,2,1,0201";
}

// A download (or another copy of the program) changes the sequence the editor shows: OK writes
// only what this user changed, and the rest keeps what the other stored.
void TestSequenceDialogs::okKeepsWhatAnotherCopyStored()
{
    QFETCH(QString, name);
    QFETCH(int, equipmentClass);
    QFETCH(bool, download);
    QFETCH(QString, otherCopy);
    QFETCH(QString, stored);
    QVERIFY(m_db->run(insertSequence(7, "Seven", 1, 1, hex(EarthBondStep) + hex(VisualStep))));
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 7, nullptr);
    if (!name.isEmpty())
        dialog.findChild<QLineEdit*>("name")->setText(name);
    if (equipmentClass != 0)
        dialog.findChild<EquipmentClassComboBox*>("equipmentClass")->setEquipmentClass(Zv::EquipmentClass(equipmentClass));
    {
        // A connection of its own to the same file, opened after the dialog has loaded the
        // sequence and gone again before OK. What the dialog loaded is therefore out of date when
        // it stores.
        SqliteTestDatabase other(m_db->file());
        // Stores Class II with the visual step alone and returns the Id of the updated row.
        if (download)
            QCOMPARE(other.updateGlobalTestSequence(7, 1, int(Zv::EquipmentClassII), hex(VisualStep)), 7);
        if (!otherCopy.isEmpty())
            QVERIFY(QSqlQuery(other.connection()).exec(otherCopy));
    }

    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_db->column("SELECT Name || ',' || EquipmentClass || ',' || InstrumentType || ',' || hex(Data) "
                          "FROM GlobalTestSequence"),
             stored);
}

// The rows show that types 1 and 2 share sequences, while 512 and 1024 stand apart from them.
// Names are given as SQL literals so that NULL and '' can be told apart. A null typed text leaves
// the name field alone, which is not the same as typing blanks into it.
void TestSequenceDialogs::nameCheckFollowsTheFind_data()
{
    QTest::addColumn<QString>("name");      // the sequence edited (Id 7), as an SQL literal
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("otherId");       // another sequence, older (3) or newer (9)
    QTest::addColumn<QString>("otherName"); // as an SQL literal
    QTest::addColumn<int>("otherType");
    QTest::addColumn<QString>("typed");     // null: the name left as shown
    QTest::addColumn<int>("chosenType");    // 0: the type left
    QTest::addColumn<QString>("refusal");   // empty: stored
    QTest::addColumn<QString>("storedAs");  // the edited sequence's quoted name after OK

    const QString blank = "A global test sequence must have a name.";
    const QString taken = "A global test sequence already exists with the same name. Please choose another.";
    // Kept: a save that keeps the sequence's key (its name within its family) is never refused.
    QTest::newRow("other_family_same_name-unchanged") << "'Class I'" << 1 << 3 << "'Class I'" << 512 << QString() << 0
                                                     << QString() << "'Class I'";
    QTest::newRow("other_family_case-unchanged") << "'Class I'" << 1 << 3 << "'class i'" << 512 << QString() << 0
                                                << QString() << "'Class I'";
    // The two names clash already, in types 1 and 2, but this edit does not bring the clash about,
    // so OK goes through.
    QTest::newRow("alike_in_family_newer-unchanged") << "'Class I'" << 1 << 3 << "'Class I'" << 2 << QString() << 0
                                                    << QString() << "'Class I'";
    QTest::newRow("alike_in_family_older-unchanged") << "'Class I'" << 1 << 9 << "'Class I'" << 1 << QString() << 0
                                                    << QString() << "'Class I'";
    // The blanks at the end fall away, so the typed name gives the same key as before and counts
    // as unchanged.
    QTest::newRow("alike_in_family-typed_again_with_blanks") << "'Class I'" << 1 << 3 << "'Class I'" << 1 << "Class I  "
                                                            << 0 << QString() << "'Class I'";
    // A sequence without a name may stay so when it is not renamed. The last row shows that
    // clearing an existing name is refused.
    QTest::newRow("unnamed_null-unchanged") << "NULL" << 512 << 3 << "NULL" << 512 << QString() << 0 << QString()
                                           << "NULL";
    QTest::newRow("unnamed_empty-unchanged") << "''" << 512 << 3 << "NULL" << 512 << QString() << 0 << QString()
                                            << "''";
    // Changed onto a key no download of the type finds another sequence by.
    QTest::newRow("renamed_onto_other_family") << "'Lead'" << 1 << 3 << "'Class I'" << 512 << "Class I" << 0
                                              << QString() << "'Class I'";
    QTest::newRow("renamed_case_differs_in_family") << "'Lead'" << 1 << 3 << "'Class I'" << 1 << "class i" << 0
                                                   << QString() << "'class i'";
    // Moved from type 1 to 1024, the sequence no longer meets the one of type 2, though both names
    // stay alike.
    QTest::newRow("type_changed_away_from_family") << "'Class I'" << 1 << 3 << "'Class I'" << 2 << QString() << 1024
                                                  << QString() << "'Class I'";
    // Changed onto the key a download of the type finds another sequence by.
    QTest::newRow("renamed_onto_sharing_type") << "'Lead'" << 1 << 3 << "'Class I'" << 2 << "Class I" << 0 << taken
                                              << "'Lead'";
    QTest::newRow("renamed_onto_family_with_blanks") << "'Lead'" << 1 << 9 << "'Class I'" << 1 << " Class I " << 0
                                                    << taken << "'Lead'";
    QTest::newRow("type_changed_into_other_family") << "'Class I'" << 1 << 3 << "'Class I'" << 512 << QString() << 512
                                                   << taken << "'Class I'";
    // Three blanks count as no name, so the refusal is the one for a missing name, although an
    // unnamed sequence of the type exists as well.
    QTest::newRow("named_cleared_beside_unnamed") << "'Lead'" << 512 << 3 << "NULL" << 512 << "   " << 0 << blank
                                                 << "'Lead'";
}

// The editor refuses a name exactly where a download of the sequence's instrument type would find
// another sequence by it (its name's key among the types that share sequences), as a technician
// meets it: the sequence opened from the list's data, the name typed, OK pressed.
void TestSequenceDialogs::nameCheckFollowsTheFind()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(int, otherId);
    QFETCH(QString, otherName);
    QFETCH(int, otherType);
    QFETCH(QString, typed);
    QFETCH(int, chosenType);
    QFETCH(QString, refusal);
    QFETCH(QString, storedAs);

    // No quotes around the name marker, since the rows bring their own or say NULL. Class 0 and
    // the visual step are the same in both sequences.
    const QString insert = QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, "
                                          "InstrumentType) VALUES (%1, %2, 0, x'0201', %3)");
    QVERIFY(m_db->run({insert.arg(7).arg(name).arg(type), insert.arg(otherId).arg(otherName).arg(otherType)}));
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 7, nullptr);
    dialog.show();
    auto* nameEdit = dialog.findChild<QLineEdit*>("name");
    // Null means that the name is not typed at all. The test is isNull() because a text that is
    // merely empty would still clear the field.
    if (!typed.isNull()) {
        nameEdit->setFocus();
        nameEdit->selectAll();
        QTest::keyClick(nameEdit, Qt::Key_Delete);
        QTest::keyClicks(nameEdit, typed);
    }
    if (chosenType != 0)
        dialog.findChild<InstrumentTypeComboBox*>("instrumentType")->setInstrumentType(chosenType);
    ModalAnswerer answerer;
    // Queued in accepted rows too, so that a box nobody expected is answered and then shows up in
    // the texts seen.
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    if (refusal.isEmpty()) {
        QCOMPARE(answerer.seenTexts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(answerer.seenTexts(), QStringList{refusal});
        // After a refusal the dialog stays open, so that the user can choose another name.
        QVERIFY(dialog.isVisible());
    }
    // quote() gives NULL and '' as different texts, and so shows that saving did not turn one into
    // the other.
    QCOMPARE(m_db->column("SELECT quote(Name) FROM GlobalTestSequence WHERE Id=7"), storedAs);
    // The other sequence must come out untouched, and the count below shows that none was added or
    // lost.
    QCOMPARE(m_db->column(QStringLiteral("SELECT quote(Name) || ' ' || InstrumentType FROM GlobalTestSequence "
                                         "WHERE Id=%1").arg(otherId)),
             QStringLiteral("%1 %2").arg(otherName).arg(otherType));
    QCOMPARE(m_db->value("SELECT count(*) FROM GlobalTestSequence").toInt(), 2);
}

void TestSequenceDialogs::typeChangeFiltersTheSteps()
{
    QVERIFY(m_db->run(insertSequence(2, "Mixed", 1, 1, hex(EarthBondStep) + hex(VisualStep))));
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 2, nullptr);
    auto* type = dialog.findChild<InstrumentTypeComboBox*>("instrumentType");
    auto* cls = dialog.findChild<EquipmentClassComboBox*>("equipmentClass");
    auto* editor = dialog.findChild<TestSequence*>("testSequence");
    // With type 512 the class falls to 0, its box is locked, and steps not offered for the type
    // are taken out of the editor.
    type->setInstrumentType(512);
    QCOMPARE(int(cls->equipmentClass()), 0);
    QVERIFY(!cls->isEnabled());
    QCOMPARE(editor->data(), QByteArray());   // neither step is offered for the infusion analyser
    type->setInstrumentType(1);
    QVERIFY(cls->isEnabled());
    // Going back to type 1 frees the class box again, but the steps that were removed do not
    // return.
    QCOMPARE(editor->data(), QByteArray());
    // A user types at most 25 characters (a stored name may be longer, and is shown whole).
    auto* name = dialog.findChild<QLineEdit*>("name");
    name->selectAll();
    // Thirty keys are sent, of which the last five have no effect.
    QTest::keyClicks(name, QString(30, QLatin1Char('n')));
    QCOMPARE(name->text().size(), 25);
}

void TestSequenceDialogs::importOnlyWithStoredSequences()
{
    {
        // With no sequence stored there is nothing to import from.
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 0, nullptr);
        QVERIFY(!dialog.findChild<TestSequence*>("testSequence")->isImportEnabled());
    }
    // This sequence has no steps. That a row exists is enough for the import to be offered.
    QVERIFY(m_db->run(insertSequence(1, "One")));
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 0, nullptr);
    QVERIFY(dialog.findChild<TestSequence*>("testSequence")->isImportEnabled());
}

void TestSequenceDialogs::readOnlyViewStoresNothing()
{
    // Six bytes and forty zeros, 46 in all. They are compared as a whole with what the view holds
    // and with what is in the table afterwards.
    const QByteArray energyStep = hex("2a e5 1a000000") + QByteArray(26 + 14, '\0');
    // The asset names its equipment and the result set its asset, so the rows go in in that order.
    QVERIFY(m_db->run({
        QStringLiteral("INSERT INTO Equipment (Id, EquipmentClass) VALUES (1, 0)"),
        QStringLiteral("INSERT INTO Asset (Id, Name, EquipmentId) VALUES (1, 'Defib', 1)"),
        QStringLiteral("INSERT INTO ResultSet (Id, AssetId, TestSequenceName, TestSequenceData, TesterType) "
                       "VALUES (5, 1, 'Daily', x'%1', 256)")
            .arg(QString::fromLatin1(energyStep.toHex())),
    }));
    // Removed so that finding the key again at the end proves that this dialog wrote it. A
    // read-only view keeps its window layout, though it stores nothing of the sequence.
    Zv::Settings().remove(QStringLiteral("win/TestSequence"));
    {
        DialogTestSequence dialog(DialogTestSequence::ResultSetView, 5, nullptr);
        auto* name = dialog.findChild<QLineEdit*>("name");
        QCOMPARE(name->text(), QString("Daily"));
        QVERIFY(name->isReadOnly());
        auto* type = dialog.findChild<InstrumentTypeComboBox*>("instrumentType");
        // The view takes the type from the TesterType of the result set.
        QCOMPARE(type->instrumentType(), 256);
        QVERIFY(type->isReadOnly());
        QVERIFY(dialog.findChild<EquipmentClassComboBox*>("equipmentClass")->isReadOnly());
        auto* editor = dialog.findChild<TestSequence*>("testSequence");
        QVERIFY(editor->isReadOnly());
        QCOMPARE(editor->data(), energyStep);
        dialog.accept();   // type 256 is not refused here: nothing is checked or stored
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(m_db->value("SELECT count(*) FROM GlobalTestSequence").toInt(), 0);
    // SQLite's hex() writes capital letters, hence toUpper().
    QCOMPARE(m_db->column("SELECT hex(TestSequenceData) FROM ResultSet"), QString::fromLatin1(energyStep.toHex().toUpper()));
    QVERIFY(Zv::Settings().contains(QStringLiteral("win/TestSequence")));
}

void TestSequenceDialogs::duplicateNames()
{
    QVERIFY(m_db->run({insertSequence(1, "X", 1, 1, hex(VisualStep)), insertSequence(2, "X[1]"),
                       insertSequence(3, "X[2]"), insertSequence(4, "Say \"hi\"", 512, 0)}));
    DialogGlobalTestSequences dialog(false, nullptr);
    selectIds(dialog, {1});
    press(button(dialog, "duplicateBtn"));
    // X[1] and X[2] are taken, so the copy of X becomes X[3]. Its type, class and data go along
    // with it.
    QCOMPARE(m_db->column("SELECT Name || ',' || InstrumentType || ',' || EquipmentClass || ',' || hex(Data) "
                          "FROM GlobalTestSequence WHERE Id > 4"),
             QString("X[3],1,1,0201"));
    // A number at the end of a name is not counted on: the copy of X[1] is X[1][1] and not another
    // X[n].
    selectIds(dialog, {2, 4});
    press(button(dialog, "duplicateBtn"));
    QCOMPARE(m_db->column("SELECT Name FROM GlobalTestSequence WHERE Id > 5 ORDER BY Id"),
             QString("X[1][1]|Say \"hi\"[1]"));
    // Four sequences, one copy and then two more: the list shows the copies without being opened
    // again.
    QCOMPARE(dialog.findChild<QTableView*>("sequencesTable")->model()->rowCount(), 7);
}

// Another copy of the program deletes the sequence while it is edited here: OK tells that nothing
// was stored, the dialog ends as not accepted and no row comes back.
void TestSequenceDialogs::editOfASequenceAnotherCopyDeleted()
{
    QVERIFY(m_db->run(insertSequence(7, "Seven", 1, 1, hex(VisualStep))));
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 7, nullptr);
    dialog.findChild<QLineEdit*>("name")->setText(QStringLiteral("Renamed"));
    {
        // The row goes after the dialog has loaded it, so by the time of OK there is no Id 7 left
        // to update.
        SqliteTestDatabase other(m_db->file());
        QVERIFY(other.deleteGlobalTestSequences({7}));
    }
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    dialog.accept();
    QCOMPARE(answerer.seenTexts(), QStringList{"This test sequence is no longer in the database: another copy of the "
                                               "program has deleted it. Your changes were not stored."});
    // Rejected although OK was given, so a caller does not go on with an Id that is gone. The
    // count of 0 shows that the sequence was not inserted again.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_db->value("SELECT count(*) FROM GlobalTestSequence").toInt(), 0);
}

// Duplicate of two sequences, one of which another copy of the program deleted after the list was
// shown: the other is copied, the one gone is named.
void TestSequenceDialogs::duplicateOfASequenceAnotherCopyDeleted()
{
    QVERIFY(m_db->run({insertSequence(1, "X", 1, 1, hex(VisualStep)), insertSequence(2, "Gone one")}));
    // Filled before the delete, so the list still offers "Gone one" and can name it in the
    // message.
    DialogGlobalTestSequences dialog(false, nullptr);
    selectIds(dialog, {1, 2});
    {
        SqliteTestDatabase other(m_db->file());
        QVERIFY(other.deleteGlobalTestSequences({2}));
    }
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    press(button(dialog, "duplicateBtn"));
    QCOMPARE(answerer.seenTexts(), QStringList{"These test sequences are no longer in the database: another copy of "
                                               "the program has deleted them. They were not duplicated.\n\nGone one"});
    QCOMPARE(m_db->column("SELECT Name FROM GlobalTestSequence ORDER BY Id"), QString("X|X[1]"));
    // X and its copy: the list has been read again, and the deleted row has left it.
    QCOMPARE(dialog.findChild<QTableView*>("sequencesTable")->model()->rowCount(), 2);
}

void TestSequenceDialogs::refusedDuplicateStoresNone()
{
    // The copy of the middle row is refused after the first copy went in.
    QVERIFY(m_db->run({insertSequence(1, "a"), insertSequence(2, "b"), insertSequence(3, "c"),
                       "CREATE TRIGGER refuse BEFORE INSERT ON GlobalTestSequence WHEN NEW.Name='b[1]' "
                       "BEGIN SELECT RAISE(ABORT, 'copy refused'); END"}));
    DialogGlobalTestSequences dialog(false, nullptr);
    selectIds(dialog, {1, 2, 3});
    {
        // Takes in the report of the database error. Exactly one is expected for the whole
        // attempt, and it carries the text raised by the trigger.
        ReportCapture capture;
        press(button(dialog, "duplicateBtn"));
        QCOMPARE(capture.count(), 1);
        QVERIFY2(capture.reports().first().text.contains("copy refused"), qPrintable(capture.reports().first().text));
    }
    // The copies stand or fall together: a[1], already inserted, is taken back when b[1] is
    // refused.
    QCOMPARE(m_db->column("SELECT Name FROM GlobalTestSequence ORDER BY Id"), QString("a|b|c"));
    // The failed attempt must also close its transaction, so that the next one can begin its own.
    QVERIFY(!currentDatabase()->inTransaction());
    QCOMPARE(dialog.findChild<QTableView*>("sequencesTable")->model()->rowCount(), 3);

    // With the trigger gone the same dialog must manage all three copies, which shows that the
    // failure left nothing behind in it.
    QVERIFY(m_db->run("DROP TRIGGER refuse"));
    selectIds(dialog, {1, 2, 3});
    press(button(dialog, "duplicateBtn"));
    QCOMPARE(m_db->column("SELECT Name FROM GlobalTestSequence ORDER BY Id"), QString("a|b|c|a[1]|b[1]|c[1]"));
}

void TestSequenceDialogs::deleteIsOneStatement()
{
    // As one statement the delete either removes all the chosen rows or, when it fails, none of
    // them.
    QCOMPARE(Database::globalTestSequencesDeleteStatement({3, 5, 7}),
             QString("DELETE FROM GlobalTestSequence WHERE Id=3 OR Id=5 OR Id=7"));
    // Id 4 lies between the chosen ones and has to stay.
    QVERIFY(m_db->run({insertSequence(3, "a"), insertSequence(4, "b"), insertSequence(5, "c"), insertSequence(7, "d")}));
    DialogGlobalTestSequences dialog(false, nullptr);
    selectIds(dialog, {3, 5, 7});
    press(button(dialog, "deleteBtn"));
    QCOMPARE(m_db->column("SELECT Id FROM GlobalTestSequence"), QString("4"));
    QCOMPARE(dialog.findChild<QTableView*>("sequencesTable")->model()->rowCount(), 1);
}

void TestSequenceDialogs::buttonsFollowTheSelection()
{
    QVERIFY(m_db->run({insertSequence(1, "a"), insertSequence(2, "b")}));
    DialogGlobalTestSequences dialog(false, nullptr);
    // isHidden() is asked because the dialog is not shown in this test: isVisible() would be false
    // for each of its buttons.
    QVERIFY(button(dialog, "selectBtn")->isHidden());
    QVERIFY(button(dialog, "newBtn")->isEnabled());
    for (const char* name : {"editBtn", "deleteBtn", "uploadBtn", "duplicateBtn"})
        QVERIFY(!button(dialog, name)->isEnabled());
    selectIds(dialog, {1, 2});
    for (const char* name : {"deleteBtn", "uploadBtn", "duplicateBtn", "selectBtn"})
        QVERIFY(button(dialog, name)->isEnabled());
    // Editing needs exactly one row, while the other actions take several.
    QVERIFY(!button(dialog, "editBtn")->isEnabled());
    // A double-click with two rows selected edits nothing: no dialog comes up.
    ModalAnswerer answerer;
    auto* table = dialog.findChild<QTableView*>("sequencesTable");
    // Calls the slot by its name, with the cell in row 0 and column 1, as a double-click there
    // would. Both rows are still selected at this point.
    QMetaObject::invokeMethod(&dialog, "mouseDoubleClick", Q_ARG(QModelIndex, table->model()->index(0, 1)));
    // Both counts at zero mean that no dialog came up, whether answered or left waiting.
    QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
    QCOMPARE(answerer.seenTitles(), QStringList());
    selectIds(dialog, {2});
    QVERIFY(button(dialog, "editBtn")->isEnabled());
    QCOMPARE(dialog.selectedSequenceId(), 2);
}

void TestSequenceDialogs::chooseMode()
{
    QVERIFY(m_db->run({insertSequence(1, "a"), insertSequence(6, "b")}));
    // True opens the list for choosing. The select button is then offered, but it stays disabled
    // and the chosen Id stays 0 until a row is selected.
    DialogGlobalTestSequences dialog(true, nullptr);
    auto* select = button(dialog, "selectBtn");
    QVERIFY(!select->isHidden());
    QVERIFY(!select->isEnabled());
    QCOMPARE(dialog.selectedSequenceId(), 0);
    ModalAnswerer answerer;
    // exec() returns only when the dialog has closed, so the choice has to be made from the
    // answerer, which is handed this same dialog as w.
    answerer.answerWith([](QWidget* w) {
        selectIds(*w, {6});
        press(w->findChild<QPushButton*>("selectBtn"));
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedSequenceId(), 6);
}

void TestSequenceDialogs::storedLayoutWidths()
{
    // Geometry, then one width per column: 5 and 2000 are restored as 100.
    QByteArray state;
    {
        QDataStream out(&state, QIODevice::WriteOnly);
        // The stream holds the length of the geometry in four bytes, its eight characters, then
        // four bytes for each width, 28 in all. 5 and 2000 lie outside the limits, while 10 and
        // 1000 are accepted as they are.
        out << QByteArray("geometry") << qint32(5) << qint32(2000) << qint32(10) << qint32(1000);
    }
    QByteArray geometry;
    QList<int> widths;
    QVERIFY(DialogLayoutState::read(state, 4, geometry, widths));
    QCOMPARE(geometry, QByteArray("geometry"));
    // The extra brackets keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(widths, (QList<int> {100, 100, 10, 1000}));
    // A value cut short keeps the widths read before; a damaged geometry gives nothing.
    QVERIFY(DialogLayoutState::read(state.left(state.size() - 2), 4, geometry, widths));
    // Two bytes short, the fourth width cannot be read, and the three before it remain.
    QCOMPARE(widths, (QList<int> {100, 100, 10}));
    // The length claims 0x7fffffff bytes where just one follows, so the read has to fail and leave
    // the geometry empty.
    QVERIFY(!DialogLayoutState::read(hex("7fffffff 00"), 4, geometry, widths));
    QVERIFY(geometry.isEmpty());

    // The dialog stores one width per model column (the hidden Id included) and reads them back.
    Zv::Settings().remove(QStringLiteral("win/GlobalTestSequences"));
    {
        // Built and destroyed without being shown, which is enough for its layout to be stored.
        DialogGlobalTestSequences dialog(false, nullptr);
    }
    const QByteArray saved = Zv::Settings().value(QStringLiteral("win/GlobalTestSequences")).toByteArray();
    // Up to ten widths are asked for, more than the model has columns, so the four found are what
    // was stored and not the limit of the call.
    QVERIFY(DialogLayoutState::read(saved, 10, geometry, widths));
    QCOMPARE(widths.size(), 4);
}

// Sequences of one name stored under each value of the two electrical-safety families are told
// apart by their type's name, and the list shows names, types and classes whole at the dialog's
// default size.
void TestSequenceDialogs::typesListedApartWhole()
{
    // The first four have the same name and class, so just the type column can tell them apart.
    // The fifth has a longer name, to try the width of the name column.
    QVERIFY(m_db->run({insertSequence(1, "Quick Class II", 1, 2), insertSequence(2, "Quick Class II", 2, 2),
                       insertSequence(3, "Quick Class II", 1024, 2), insertSequence(4, "Quick Class II", 2048, 2),
                       insertSequence(5, "Electrical Safety Class I", 2048, 1)}));
    // A stored layout would replace the default widths that are measured here.
    Zv::Settings().remove(QStringLiteral("win/GlobalTestSequences"));
    DialogGlobalTestSequences dialog(false, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* table = dialog.findChild<QTableView*>("sequencesTable");
    QAbstractItemModel* model = table->model();
    int typeColumn = -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        // Found by its heading, so the test does not depend on the order of the columns.
        if (model->headerData(column, Qt::Horizontal).toString() == QStringLiteral("Instrument Type"))
            typeColumn = column;
    }
    QVERIFY(typeColumn >= 0);
    // The name a user reads comes from the delegate, which turns the model's value into text, so
    // the delegate is asked and not the model.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(table->itemDelegateForColumn(typeColumn));
    QVERIFY(delegate);
    QStringList types;
    for (int row = 0; row < model->rowCount(); ++row)
        types << delegate->displayText(model->index(row, typeColumn).data(), table->locale());
    QCOMPARE(types, (QStringList{"Halvern TX6/TX8", "Halvern TX8", "Halvern TX6+/TX8+", "Halvern TX8+",
                                 "Halvern TX8+"}));
    for (int column = 0; column < model->columnCount(); ++column) {
        // Hidden columns, such as the Id, show nothing that could be cut off.
        if (!table->isColumnHidden(column))
            QVERIFY2(cutCells(table, column).isEmpty(), qPrintable(cutCells(table, column).join(QLatin1Char('|'))));
    }
    QCOMPARE(cutHeadings(table->horizontalHeader()), QStringList());
    QCOMPARE(columnsOutOfView(table), QStringList());
}

void TestSequenceDialogs::uploadStartsTheFileUploadOfTheType_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("infusion analyser") << 512;
    QTest::newRow("tester data file") << 64;
    QTest::newRow("tester data file, second kind") << 128;
}

void TestSequenceDialogs::uploadStartsTheFileUploadOfTheType()
{
    QFETCH(int, type);
    // The third sequence has another type and is not selected, so its Id must not turn up in the
    // request.
    QVERIFY(m_db->run({insertSequence(2, "a", type, 0), insertSequence(3, "b", type, 0), insertSequence(9, "c", 1, 1)}));
    // Reports no ports, so the transfer dialog does not depend on the serial ports of the machine
    // running the test.
    DialogTransfer::setPortEnumerator([](QList<Zv::SerialPortInfo>&) {});
    // All three types are registered in each row, and each upload notes its own number, so a start
    // by the wrong factory shows up in started.type.
    for (int t : {64, 128, 512})
        TransferCommands::registerFileUpload(
            t, [t](FileUploadInfo* info, QWidget* parent) { return new RecordingUpload(t, info, parent); });
    startedUploads().clear();
    DialogGlobalTestSequences dialog(false, nullptr);
    selectIds(dialog, {3, 2});
    ModalAnswerer answerer;
    answerer.answerWith(chooseFileInstrument(type, QStringLiteral("/tmp/out.pnq")));
    press(button(dialog, "uploadBtn"));
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTitles().value(0), QString("Upload Global Test Sequences to Tester"));
    QCOMPARE(startedUploads().size(), 1);
    const StartedUpload& started = startedUploads().first();
    QCOMPARE(started.type, type);
    QCOMPARE(started.instrumentType, type);
    QCOMPARE(started.path, QString("/tmp/out.pnq"));
    QVERIFY(started.assetIds.isEmpty());
    QVERIFY(started.infusionRequest);
    // The order in which the Ids are passed on is left open, so they are sorted before the
    // comparison.
    QList<int> ids = started.sequenceIds;
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int> {2, 3}));
}

void TestSequenceDialogs::uploadRefusesAnotherType()
{
    QVERIFY(m_db->run({insertSequence(1, "a", 1, 1)}));
    DialogTransfer::setPortEnumerator([](QList<Zv::SerialPortInfo>&) {});
    TransferCommands::registerFileUpload(
        64, [](FileUploadInfo* info, QWidget* parent) { return new RecordingUpload(64, info, parent); });
    startedUploads().clear();
    DialogGlobalTestSequences dialog(false, nullptr);
    selectIds(dialog, {1});
    ModalAnswerer answerer;
    // Two windows come one after the other: the transfer dialog, answered with type 4, then the
    // message. Answers are used in the order they were queued, so the message text is at index 1
    // below.
    answerer.answerWith(chooseFileInstrument(4, QString()));   // the NIBP simulator
    answerer.answer(QMessageBox::Ok);
    press(button(dialog, "uploadBtn"));
    QCOMPARE(answerer.answered(), 2);
    QCOMPARE(answerer.seenTexts().value(1),
             QString("Cannot upload a %1 test sequence to a %2 tester.")
                 .arg(Zv::InstrumentTypeString::toString(1), Zv::InstrumentTypeString::toString(4)));
    QVERIFY(startedUploads().isEmpty());
}

// Types 1 and 2 form one family, 1024 and 2048 another. A sequence goes to a tester of its own
// family even when the numbers differ, as with 2 to 1, and is refused across families, as with 2
// to 1024.
void TestSequenceDialogs::uploadGoesToTheFamily_data()
{
    QTest::addColumn<int>("sequenceType");
    QTest::addColumn<int>("tester");
    QTest::addColumn<QString>("refusal"); // empty: uploaded
    QTest::newRow("TX8 to a TX6/TX8") << 2 << 1 << QString();
    QTest::newRow("TX8+ to a TX6+/TX8+") << 2048 << 1024 << QString();
    QTest::newRow("TX6/TX8 to a TX6/TX8") << 1 << 1 << QString();
    QTest::newRow("Presk to a Presk") << 4 << 4 << QString();
    QTest::newRow("TX8 to a TX6+/TX8+")
        << 2 << 1024 << "Cannot upload a Halvern TX8 test sequence to a Halvern TX6+/TX8+ tester.";
    QTest::newRow("TX8+ to a TX6/TX8")
        << 2048 << 1 << "Cannot upload a Halvern TX8+ test sequence to a Halvern TX6/TX8 tester.";
    QTest::newRow("Dextan's second code to a Presk")
        << 4096 << 4 << "Cannot upload a Halvern Dextan, second code test sequence to a Halvern Presk tester.";
}

// A sequence of each type a download files goes to the testers of its family (a TX8's to the
// TX6/TX8 tester, over the serial link to a simulated tester), and a refusal names both types
// apart.
void TestSequenceDialogs::uploadGoesToTheFamily()
{
    QFETCH(int, sequenceType);
    QFETCH(int, tester);
    QFETCH(QString, refusal);
    QVERIFY(m_db->run({insertSequence(7, "Quick", sequenceType, 1, hex(VisualStep))}));
    // The test plays the tester at one end of this terminal, and the dialog is given the other end
    // as a serial port.
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    const QString port = pty.portName();
    // Each row opens a terminal of its own, so a choice remembered from the row before must not
    // carry over.
    DialogTransfer::resetRememberedChoices();
    // Offers the terminal as the one port there is. Its name is captured by value, as the dialog
    // asks for the ports later.
    DialogTransfer::setPortEnumerator([port](QList<Zv::SerialPortInfo>& ports) {
        Zv::SerialPortInfo info;
        info.portName = port;
        info.friendlyName = QStringLiteral("Simulated tester");
        ports << info;
    });
    // A short wait for replies and quick polling keep each row from taking long.
    SerialUpload::setReplyTimeoutMs(2000);
    SerialUpload::setPollIntervalMs(5);
    QByteArray header;
    // Header and sequence are made with ExportPnq itself, so the script judges packets, their
    // order and the replies, not what an export contains.
    ExportPnq::exportHeader(&header, 1);
    QByteArray sequence;
    ExportPnq::exportGlobalTestSequence(*currentDatabase(), &sequence, 7);
    if (refusal.isEmpty()) {
        // The tester's part: it waits for the header in packet 4, the sequence in 5 and the
        // closing record in 6, and acknowledges the first two with their own numbers. When one of
        // these two does not come within ten seconds the script ends early, and the checks after
        // the upload look at its failures.
        pty.startScript([header, sequence](PtyInstrument& p) {
            if (!p.expect(TesterFrames::packet(4, header), 10000))
                return;
            p.send(TesterFrames::ack(4));
            if (!p.expect(TesterFrames::packet(5, sequence), 10000))
                return;
            p.send(TesterFrames::ack(5));
            p.expect(TesterFrames::packet(6, RecordBytes::endRecord()), 10000);
        });
    }
    DialogGlobalTestSequences dialog(false, nullptr);
    selectIds(dialog, {7});
    ModalAnswerer answerer;
    // The progress dialog is left alone, so that it does not use up an answer meant for the
    // question or the refusal.
    answerer.passOver([](QWidget* w) { return qobject_cast<DialogProgress*>(w) != nullptr; });
    answerer.answerWith([tester](QWidget* w) {
        auto* box = w->findChild<QComboBox*>("instrumentType");
        box->setCurrentIndex(box->findData(tester));
        qobject_cast<QDialog*>(w)->accept();
    });
    // The refusal, or the upload's question whether the tester is ready.
    answerer.answer(QMessageBox::Ok);
    press(button(dialog, "uploadBtn"));
    if (refusal.isEmpty()) {
        // Waited for first, because the list of failures is complete only when the script has
        // ended.
        QVERIFY(pty.waitScript(20000));
        QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
        QCOMPARE(answerer.answered(), 2);
        QCOMPARE(answerer.boxesShown(), QStringList{"Press Ok when ready to send | "});
    } else {
        QCOMPARE(answerer.answered(), 2);
        QCOMPARE(answerer.seenTexts().value(1), refusal);
        // After a refusal nothing at all may have been sent to the tester.
        QVERIFY(pty.expectSilence(100));
    }
    // The enumerator names a terminal that goes with this test, so it is taken back for the tests
    // that follow.
    DialogTransfer::setPortEnumerator(nullptr);
}

// Without a stored size the dialog opens large enough for an expanded step (it opened at 605 by
// 415 and clipped it), within the screen; a stored size wins.
void TestSequenceDialogs::firstSizeHoldsAnExpandedStep()
{
    // A size kept by an earlier test would win over the default that is checked first.
    Zv::Settings().remove(QStringLiteral("win/TestSequence"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 0, nullptr);
        // With 1920 by 1080 available this gives 900 by 680. With 800 by 600 the nine tenths are
        // smaller and give 720 by 540.
        QCOMPARE(dialog.size(), QSize(qMin(900, screen.width() * 9 / 10), qMin(680, screen.height() * 9 / 10)));
        // Stored when the dialog goes out of scope, so the second one opens with this size.
        dialog.resize(700, 500);
    }
    DialogTestSequence again(DialogTestSequence::GlobalSequence, 0, nullptr);
    QCOMPARE(again.size(), QSize(700, 500));
}

// The class is declared in this source file, so the moc output that makes its slots known to Qt is
// included right behind it.
ORVALIS_TEST_MAIN(TestSequenceDialogs)

#include "tst_sequencedialogs.moc"
