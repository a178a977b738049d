// Every list and window that names an instrument type a download stores names the models of one
// family apart: a TX8 (2) from a TX6/TX8 (1), a TX8+ (2048) from a TX6+/TX8+ (1024), the older
// defibrillator analyser's second code (4096) from its first (256). The places are found in the
// sources, each with a case here or the reason it names a family rather than a stored type, so
// that a place added later without either fails.
#include "ModalAnswerer.h"
#include "TestHarness.h"
#include "assets/AssetsTestDatabase.h"

#include "assets/InstrumentTypeComboBox.h"
#include "assets/InstrumentTypeDelegate.h"
#include "assets/TestResultsTab.h"
#include "assets/TestSequenceTab.h"
#include "database/StoredKeyTexts.h"
#include "results/DialogTestResults.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/DialogTestSequence.h"
#include "support/Settings.h"
#include "transfer/DialogTestInstruments.h"
#include "transfer/DialogTransfer.h"
#include "transfer/Upload.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

// The models of the three families each stored under two values.
const QList<int> kTypes = {1, 2, 1024, 2048, 256, 4096};

// The places an upload's notice names, as every upload tells them.
struct UploadPlaces : Upload
{
    using Upload::testerWhere;
};

// The texts a place shows for the types of kTypes (in any order where a list sorts them).
using Place = std::function<QStringList()>;

// One row of the test table. Building a PlaceCase touches neither windows nor database, because
// the work waits inside shown until it is called. That lets the source check read the files of a
// case without running it.
struct PlaceCase
{
    const char* name;
    // Spelled exactly as placesInSources returns them, with forward slashes and no leading slash.
    // One case may list several files, and one file may stand in several cases.
    QStringList files; // below Source/
    Place shown;
};

// The texts of a table's column drawn by an instrument type delegate, row by row.
QStringList typeColumn(QTableView* table)
{
    QStringList texts;
    // A table that was not found gives an empty list, so the caller's count check fails instead of
    // the test crashing.
    if (!table || !table->model())
        return texts;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        // The cast gives null both for a column without a delegate of its own and for one with
        // another kind of delegate. If two columns had a type delegate, the list would hold twice
        // the texts and fail the count check.
        auto* delegate = qobject_cast<InstrumentTypeDelegate*>(table->itemDelegateForColumn(column));
        if (!delegate)
            continue;
        // Asks the delegate for its text with the table's own locale, so the result is the wording
        // the column draws, without painting anything.
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << delegate->displayText(table->model()->index(row, column).data(), table->locale());
    }
    return texts;
}

bool run(AssetsTestDatabase& db, const QStringList& statements)
{
    return db.run(statements);
}

// One asset (1) with a result set of each type, ids 10 on, each with its sequence.
QStringList resultSetRows()
{
    // The equipment row and the asset that refers to it go in ahead of the result sets, which
    // refer to asset 1.
    QStringList rows{QStringLiteral("INSERT INTO Equipment (Id, EquipmentClass) VALUES (1, 1)"),
                     QStringLiteral("INSERT INTO Asset (Id, Name, EquipmentId) VALUES (1, 'Pump', 1)")};
    // For i = 3 this stores result set 13 with type 2048 and the date 2024-04-01. The month is a
    // literal 0 followed by i + 1, so the pattern holds for up to nine types. Callers find the
    // sets again as 10 + i.
    for (int i = 0; i < kTypes.size(); ++i)
        rows << QStringLiteral("INSERT INTO ResultSet (Id, AssetId, TesterType, TesterSerialNo, Date, OverallResult, "
                               "TestSequenceName, TestSequenceData) VALUES (%1, 1, %2, 'T-1', '2024-0%3-01T10:00:00', "
                               "1, 'Quick', x'0201')")
                    .arg(10 + i)
                    .arg(kTypes.at(i))
                    .arg(i + 1);
    return rows;
}

// An instrument of each type, ids 1 on.
QStringList instrumentRows()
{
    QStringList rows;
    // The id is used in the serial number as well, so the rows run from T-1 to T-6 and no two
    // instruments share one.
    for (int i = 0; i < kTypes.size(); ++i)
        rows << QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo) VALUES (%1, %2, 'T-%1')")
                    .arg(i + 1)
                    .arg(kTypes.at(i));
    return rows;
}

void press(QPushButton* button)
{
    // A push button emits clicked on the release, so a modal window opened by a directly connected
    // slot runs inside the second call. Answers to such windows must be queued before press is
    // called.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

// The cases keep a reference to db, so it must outlive the returned list. A case's shown needs a
// freshly opened database, since the cases insert rows with the same fixed ids. The order of the
// list matters too: the test table stores positions in it.
QList<PlaceCase> placeCases(AssetsTestDatabase& db)
{
    return {
        {"the asset's results tab", {"assets/TestResultsTab.cpp"},
         [&db] {
             // Failed inserts return an empty list here and in the other cases, which the test
             // reports as a wrong count, 0 against 6.
             if (!run(db, resultSetRows()))
                 return QStringList();
             TestResultsTab tab;
             // As the asset page does with each database it opens.
             QMetaObject::invokeMethod(&tab, "connectNewDatabase");
             tab.setAsset(1, true);
             return typeColumn(tab.findChild<QTableView*>(QStringLiteral("resultSetsTable")));
         }},
        {"the asset's test sequence tab", {"assets/TestSequenceTab.cpp", "forms/TestSequenceTab.ui"},
         [&db] {
             QStringList texts;
             TestSequenceTab tab;
             // One tab serves six assets in turn, so the type box must also follow a change of
             // asset. The rows of an asset are stored before setAsset reads them, and asset i + 1
             // carries type i of kTypes.
             for (int i = 0; i < kTypes.size(); ++i) {
                 if (!run(db, {QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (%1, 'A%1')").arg(i + 1),
                               QStringLiteral("INSERT INTO TestSequence (Name, AssetId, Data, InstrumentType) VALUES "
                                              "('Quick', %1, x'0201', %2)")
                                   .arg(i + 1)
                                   .arg(kTypes.at(i))}))
                     return QStringList();
                 tab.setAsset(i + 1, true);
                 texts << tab.findChild<InstrumentTypeComboBox*>(QStringLiteral("instrumentType"))->currentText();
             }
             return texts;
         }},
        {"the result window", {"results/DialogTestResults.cpp"},
         [&db] {
             QStringList texts;
             if (!run(db, resultSetRows()))
                 return texts;
             // Result sets 10 to 15 are the ones resultSetRows stored, opened one window at a
             // time.
             for (int i = 0; i < kTypes.size(); ++i) {
                 bool cancelled = false;
                 DialogTestResults window(10 + i, &cancelled, nullptr);
                 texts << window.findChild<QLineEdit*>(QStringLiteral("testerType"))->text();
             }
             return texts;
         }},
        {"the read-only view of a result set's sequence", {"sequences/DialogTestSequence.cpp"},
         [&db] {
             QStringList texts;
             if (!run(db, resultSetRows()))
                 return texts;
             for (int i = 0; i < kTypes.size(); ++i) {
                 DialogTestSequence view(DialogTestSequence::ResultSetView, 10 + i, nullptr);
                 texts << view.findChild<InstrumentTypeComboBox*>(QStringLiteral("instrumentType"))->currentText();
             }
             return texts;
         }},
        {"the global sequence editor", {"sequences/DialogTestSequence.cpp"},
         [&db] {
             QStringList texts;
             // Rows of earlier rounds stay in the table, so the id grows with i and the editor is
             // opened on the row just inserted.
             for (int i = 0; i < kTypes.size(); ++i) {
                 if (!run(db, {QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, "
                                              "InstrumentType) VALUES (%1, 'Quick', 1, x'0201', %2)")
                                   .arg(i + 1)
                                   .arg(kTypes.at(i))}))
                     return QStringList();
                 DialogTestSequence editor(DialogTestSequence::GlobalSequence, i + 1, nullptr);
                 texts << editor.findChild<InstrumentTypeComboBox*>(QStringLiteral("instrumentType"))->currentText();
             }
             return texts;
         }},
        {"the global test sequences list", {"sequences/DialogGlobalTestSequences.cpp"},
         [&db] {
             QStringList rows;
             // The sequences share one name, class and data, so the type is the only thing besides
             // the id that tells the rows apart.
             for (int i = 0; i < kTypes.size(); ++i)
                 rows << QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                                        "VALUES (%1, 'Quick', 1, x'0201', %2)")
                             .arg(i + 1)
                             .arg(kTypes.at(i));
             if (!run(db, rows))
                 return QStringList();
             DialogGlobalTestSequences list(false, nullptr);
             return typeColumn(list.findChild<QTableView*>(QStringLiteral("sequencesTable")));
         }},
        {"the refusal of an upload to another family's tester", {"sequences/DialogGlobalTestSequences.cpp"},
         [&db] {
             QStringList texts;
             // Leaves the port list empty, so the outcome does not depend on the serial ports of
             // the machine running the test.
             DialogTransfer::setPortEnumerator([](QList<Zv::SerialPortInfo>&) {});
             for (int i = 0; i < kTypes.size(); ++i) {
                 // Emptying the table first leaves a single row in each round, so id 1 can be used
                 // again and selecting row 0 picks the type under test.
                 if (!run(db, {QStringLiteral("DELETE FROM GlobalTestSequence"),
                               QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, "
                                              "InstrumentType) VALUES (1, 'Quick', 1, x'0201', %1)")
                                   .arg(kTypes.at(i))}))
                     return QStringList();
                 DialogGlobalTestSequences list(false, nullptr);
                 list.findChild<QTableView*>(QStringLiteral("sequencesTable"))->selectRow(0);
                 // The two answers are queued in the order the windows come up: first the choice
                 // of tester, then the message box. Both must be in place before the button is
                 // pressed.
                 ModalAnswerer answerer;
                 // The NIBP simulator's tester, of no family of these.
                 answerer.answerWith([](QWidget* w) {
                     auto* box = w->findChild<QComboBox*>(QStringLiteral("instrumentType"));
                     // Looks the entry up by its stored value rather than its position, so
                     // reordering the box does not change which tester is chosen.
                     box->setCurrentIndex(box->findData(4));
                     qobject_cast<QDialog*>(w)->accept();
                 });
                 answerer.answer(QMessageBox::Ok);
                 press(list.findChild<QPushButton*>(QStringLiteral("uploadBtn")));
                 // Index 1 is the second text seen, the refusal that follows the chooser. If no
                 // second window came up, value gives an empty string, and six of those fail the
                 // comparison for distinct texts.
                 texts << answerer.seenTexts().value(1);
             }
             return texts;
         }},
        {"the test instruments list", {"transfer/DialogTestInstruments.cpp"},
         [&db] {
             if (!run(db, instrumentRows()))
                 return QStringList();
             DialogTestInstruments dialog;
             return typeColumn(dialog.findChild<QTableView*>(QStringLiteral("instrumentTable")));
         }},
        {"the test instruments type box", {"transfer/DialogTestInstruments.cpp", "forms/TestInstruments.ui"},
         [&db] {
             if (!run(db, instrumentRows()))
                 return QStringList();
             DialogTestInstruments dialog;
             auto* table = dialog.findChild<QTableView*>(QStringLiteral("instrumentTable"));
             QStringList texts;
             // Selecting a row is what fills the type box, so the text is read after each
             // selection. The order of the rows does not matter to the check.
             for (int row = 0; row < table->model()->rowCount(); ++row) {
                 table->selectRow(row);
                 texts << dialog.findChild<InstrumentTypeComboBox*>(QStringLiteral("instrumentType"))->currentText();
             }
             return texts;
         }},
        {"the notice of a finished upload to a tester", {"transfer/Upload.cpp"},
         [] {
             QStringList texts;
             // The port is the same for the six calls, so the notices can differ only through the
             // type. No database is needed here.
             for (int type : kTypes)
                 texts << UploadPlaces::testerWhere(type, QStringLiteral("ttyS0"));
             return texts;
         }},
        {"the update's list of instruments sharing a serial number", {"database/StoredKeyTexts.cpp"},
         [&db] {
             QStringList rows;
             // Each type gets two instruments with the serial number T-1, twelve rows in all. The
             // count check then asks for six lines, one for each type, and those lines must differ
             // by the type's name since the serial number is the same.
             for (int i = 0; i < kTypes.size(); ++i)
                 rows << QStringLiteral("INSERT INTO Instrument (InstrumentType, SerialNo) VALUES (%1, 'T-1'), (%1, 'T-1')")
                             .arg(kTypes.at(i));
             if (!run(db, rows))
                 return QStringList();
             QStringList lines;
             const QStringList all = StoredKeyTexts::rowsSharingAKey(*currentDatabase()).split(QLatin1Char('\n'));
             // Keeps only the lines that carry the serial number, so any other line of the text is
             // not counted as a type.
             for (const QString& line : all)
                 if (line.contains(QStringLiteral("T-1")))
                     lines << line.trimmed();
             return lines;
         }},
    };
}

// The places that name an instrument family, not a stored type, and why.
const QMap<QString, QString>& familyPlaces()
{
    // The test uses only the paths; the reasons are there for the reader. An entry whose source no
    // longer names an instrument type is reported as stale, so it has to be removed along with
    // that use.
    static const QMap<QString, QString> places = {
        {"certificates/CertificateMakerFill.cpp", "a certificate names the family whose template it is printed from"},
        {"defib/DX7DialogTestResults.cpp", "the newer defibrillator analyser's result sets are all of its one type"},
        {"defib/DX7ResultFiling.cpp", "stores the newer defibrillator analyser's own name with its result sets"},
        {"forms/DialogMultiAssetPrint.ui", "the user chooses the family to print certificates for"},
        {"forms/DialogTransfer.ui", "the user chooses the family of the tester to reach"},
        {"transfer/DialogTransfer.cpp", "the user chooses the family of the tester to reach"},
        {"transfer/DataFileOpening.cpp", "names the instrument types whose download reads a data file"},
        {"sequences/DialogChooseTestSequenceElements.cpp", "names the family whose steps it offers"},
    };
    return places;
}

// Every source that names an instrument type or shows one: a call of the type names, or a use
// of the type box, its list or the type delegate outside their own files.
QStringList placesInSources()
{
    // Matches plain text anywhere in a file, so an include of the delegate's header or a custom
    // widget class in a form counts as a use. Only .cpp and .ui files are searched.
    static const QRegularExpression names(
        QStringLiteral("InstrumentTypeString::(toString|distinctName)|InstrumentTypeDelegate|InstrumentTypeComboBox|"
                       "InstrumentTypeModel"));
    // The closing dot ties the pattern to the whole file name: assets/InstrumentTypeModel.cpp is
    // passed over, while a longer name with the same beginning would still be searched.
    static const QRegularExpression own(
        QStringLiteral("^(testerdata/InstrumentTypeString|assets/InstrumentType(Model|Delegate|ComboBox))\\."));
    const QString root = QStringLiteral(ORVALIS_SOURCE_DIR "/Source/");
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.ui")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The root ends in a slash, so what remains of a path such as
        // .../Source/transfer/Upload.cpp is transfer/Upload.cpp, the form used by the cases and by
        // familyPlaces.
        const QString relative = path.mid(root.size());
        if (own.match(relative).hasMatch())
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && names.match(QString::fromUtf8(file.readAll())).hasMatch())
            found << relative;
    }
    // The directory iterator promises no order; sorting keeps the failure message the same from
    // run to run.
    found.sort();
    return found;
}

} // namespace

// Qt Test calls the _data function before init, then runs init and cleanup around each row. So the
// database is not yet open while the rows are being built, and each place gets a database of its
// own.
class TestTypeNames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyPlaceNamesTheTypesApart_data();
    void everyPlaceNamesTheTypesApart();
    void everyPlaceInTheSourcesHasACase();

private:
    AssetsTestDatabase m_db;
};

void TestTypeNames::init()
{
    // The counter is static and so carries on across rows: types1.db, types2.db and so on, a new
    // file name for each run of init.
    static int files = 0;
    QVERIFY(m_db.open(QStringLiteral("types%1.db").arg(++files)));
    // Drops what earlier runs kept under these keys, so the windows do not start from saved
    // settings.
    for (const char* key : {"win/TestSequence", "win/GlobalTestSequences", "win/TestInstruments"})
        Zv::Settings().remove(QLatin1String(key));
}

void TestTypeNames::cleanup()
{
    // Done after every test, so the empty port list one case installs does not reach the next.
    DialogTransfer::setPortEnumerator(nullptr);
    m_db.close();
}

void TestTypeNames::everyPlaceNamesTheTypesApart_data()
{
    // Only the position goes through the test table, which spares PlaceCase a registration as a Qt
    // metatype. The test function looks the case up again by that position.
    QTest::addColumn<int>("index");
    const QList<PlaceCase> cases = placeCases(m_db);
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void TestTypeNames::everyPlaceNamesTheTypesApart()
{
    QFETCH(int, index);
    const QStringList shown = placeCases(m_db).at(index).shown();
    // Checked first because two empty lists of texts would otherwise pass the comparison below: no
    // text at all is also free of duplicates.
    QCOMPARE(shown.size(), kTypes.size());
    QStringList apart = shown;
    // Works on a copy so the failure message can still list the texts as shown. If two of the six
    // read alike, five remain, and 5 against 6 fails.
    apart.removeDuplicates();
    QVERIFY2(apart.size() == shown.size(), qPrintable(shown.join(QStringLiteral(" | "))));
    // A single blank text among six would count as distinct, so it needs a check of its own.
    for (const QString& text : shown)
        QVERIFY2(!text.trimmed().isEmpty(), qPrintable(shown.join(QStringLiteral(" | "))));
}

void TestTypeNames::everyPlaceInTheSourcesHasACase()
{
    // A set, since sequences/DialogTestSequence.cpp, for one, belongs to more than one case.
    QSet<QString> cased;
    for (const PlaceCase& place : placeCases(m_db))
        for (const QString& file : place.files)
            cased.insert(file);
    const QStringList found = placesInSources();
    // Finding nothing points to a wrong source folder; stopping here says so before every listed
    // file is reported as stale.
    QVERIFY(!found.isEmpty());
    QStringList missing;
    for (const QString& file : found)
        if (!cased.contains(file) && !familyPlaces().contains(file))
            missing << file;
    QStringList stale;
    // The check in the other direction: a listed file, from a case or from familyPlaces, must
    // still name an instrument type. This catches files that were renamed or no longer show one.
    for (const QString& file : cased + QSet<QString>(familyPlaces().keyBegin(), familyPlaces().keyEnd()))
        if (!found.contains(file))
            stale << file;
    // The set has no fixed order, so the result is sorted here; missing follows the sorted list of
    // found files already.
    stale.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("places naming an instrument type without a case or a "
                                                          "family's reason: ")
                                           + missing.join(QStringLiteral(", "))));
    QVERIFY2(stale.isEmpty(),
             qPrintable(QStringLiteral("cases of no place in the sources: ") + stale.join(QStringLiteral(", "))));
}

ORVALIS_TEST_MAIN(TestTypeNames)

#include "tst_typenames.moc"
