/*
 * Checks the CSV export of infusion results, both as text and through the whole path from database
 * to file. Small results are built in memory; some go straight to ExportCSV::fileText(), others
 * are stored as rows and exported with a ModalAnswerer working the folder dialog. The clock, the
 * settings and the current database are shared by all tests, so init() sets them before each one
 * and cleanup() takes the clock and the database away again. The fixed clock makes the file names
 * predictable.
 */
#include "FileDialogAnswers.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "infusion/ExportCSV.h"
#include "infusion/IrvenaResultData.h"
#include "support/Settings.h"

#include <QCompleter>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QListView>
#include <QAbstractItemView>
#include <QPushButton>
#include <QStandardPaths>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A block is twelve cells wide with a comma after every cell, so an empty row of two blocks is E +
// E, and a row with a label and one value ends in eleven commas.
const QString E = QStringLiteral(",,,,,,,,,,,,"); // an empty block

// Fields without a parameter here, such as the peak and minimum flow, keep the defaults of
// IrvenaSample.
IrvenaSample sample(quint32 elapsed, float volume, float instant, float average = 0, float pressure = 0)
{
    IrvenaSample s;
    s.elapsed = elapsed;
    s.volume = volume;
    s.instantFlow = instant;
    s.averageFlow = average;
    s.pressure = pressure;
    return s;
}

// A flow test of three samples: 12.5 ml/h, error type expected volume.
IrvenaResultData flowTest(float rate = 12.5f)
{
    IrvenaResultData t;
    t.kind = 0;
    t.flowRate = rate;
    t.errorType = 2;
    t.samples = {sample(1, 0.25f, 12.5f, 12.0f, 100), sample(2, 0.5f, 12.75f, 12.25f, 101),
                 sample(3, 0.75f, 13.0f, 12.5f, 102.5f)};
    // The summary is expected to show the last sample's values: peak 14, minimum 11, and as mean
    // its average flow 12.5, not the 12.75 that the three instant flows would average to.
    t.samples[0].peakFlow = 13;
    t.samples[0].minimumFlow = 11;
    t.samples[1].peakFlow = 13.5f;
    t.samples[1].minimumFlow = 11.5f;
    t.samples[2].peakFlow = 14;
    t.samples[2].minimumFlow = 11;
    return t;
}

// A PCA test of five samples and two boluses.
IrvenaResultData pcaTest()
{
    IrvenaResultData t;
    t.kind = 2;
    // Times 10 to 14 and volumes 1 to 5. The volume is accumulated, so the expected total is the
    // last one, 5.00, and not the sum of 15.
    for (quint32 i = 0; i < 5; ++i)
        t.samples << sample(10 + i, float(i + 1), 2.5f);
    IrvenaBolus a, b;
    a.number = 1;
    a.volume = 0.5f;
    a.flow = 100;
    a.duration = 20;
    b.number = 2;
    b.volume = 0.7f;
    b.flow = 110;
    b.duration = 22;
    t.boluses = {a, b};
    return t;
}

// Handed to writePca() beside the test, as the mean is not one of its boluses. The values are
// those of the two above: (0.5 + 0.7) / 2 = 0.6 ml, 105 ml/h and 21 s.
IrvenaBolus pcaMean()
{
    IrvenaBolus m;
    m.volume = 0.6f;
    m.flow = 105;
    m.duration = 21;
    return m;
}

// Pump type 0 is written as "Manual" and 1 as "Auto Reverse". The sample holds 100 as current, 150
// as peak and 75 as back-off pressure, in mmHg although the unit shown is PSI.
IrvenaResultData occlusionTest(int pumpType)
{
    IrvenaResultData t;
    t.kind = 1;
    t.pumpType = pumpType;
    t.pressureUnit = 1;
    IrvenaSample s = sample(5, 0.5f, 0, 0, 100);
    s.pressure2 = 150;
    s.pressure3 = 75;
    t.samples = {s};
    return t;
}

// The stored form of a test, as the result rows hold it.
QByteArray stored(const IrvenaResultData& t, bool imported = false)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Must come before the first write, as it sets up the stream that the write functions use.
    IrvenaResultData::prepareStream(stream);
    // The kind goes through kindOf() because an imported test carries 235 instead of 0 and still
    // has to be written as a flow test.
    switch (IrvenaResultData::kindOf(t.kind)) {
    case IrvenaResultData::FlowVolume:
        t.writeFlowVolume(stream, !imported);
        break;
    case IrvenaResultData::Occlusion:
        t.writeOcclusion(stream);
        break;
    default:
        t.writePca(stream, pcaMean());
        break;
    }
    // Streamed as a QByteArray, so its length goes before its 11 bytes. Decoding has to cope with
    // this extra data after the test.
    if (imported)
        stream << QByteArray::fromHex("0107010200000002004800");
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // The marker text keeps a file that cannot be opened apart from an empty one when a comparison
    // fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Day, hour, minute and second are all below ten, so the expected "05Mar2014_09-07-03" also shows
// that they are padded with zeros.
const QDateTime Stamp(QDate(2014, 3, 5), QTime(9, 7, 3));

} // namespace

class TestExportCsv : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void flowBesidePca();
    void twoFlowTests();
    void occlusionSummaries();
    void userTestsOnly();
    void importedLikeLive();
    void testWithoutSamples();
    void fileNames_data();
    void fileNames();
    void electricalSafetySetFirst();
    void sameNameSameSecond();
    void cancelKeepsFolder();
    void removedFolderToldOnce();
    void chooserStartFolder_data();
    void chooserStartFolder();
    void oneChooseTakesTheFolder_data();
    void oneChooseTakesTheFolder();

private:
    // Returns the id of the new row, or -1 if the insert failed; addSet() does the same.
    int addAsset(const QString& name);
    // The tester type is 512 for an infusion set; the electrical-safety set below uses 2.
    int addSet(int assetId, int testerType);
    // The test ids used are 235 for flow, 236 for occlusion, 237 for PCA and 253 for a user test,
    // which is given no data.
    void addTest(int setId, int testId, const QByteArray& data);
    // Runs the export of the assets into the folder chosen in the folder dialog (none: cancel).
    // Warning boxes expected after it are answered with OK.
    void runExport(const QList<int>& assetIds, const QString& folder, ModalAnswerer& answerer, int warnings = 0);
    QStringList filesIn(const QString& folder) const;

    SchemaFixture m_fixture;
    QString m_db;
    // One folder for the whole run, so a test or row that writes files makes its own folder inside
    // it.
    QTemporaryDir m_dir;
    // Held by pointer so that every test starts with a new capture: init() creates it and
    // cleanup() deletes it.
    ReportCapture* m_reports = nullptr;
};

void TestExportCsv::init()
{
    // Function and row make the name unique, as in "csv_fileNames_part_example.db"; without a data
    // row the last part is empty.
    m_db = m_fixture.createCurrent(QStringLiteral("csv_%1_%2.db")
                                       .arg(QLatin1String(QTest::currentTestFunction()))
                                       .arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY2(!m_db.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_db));
    m_reports = new ReportCapture;
    // The clock belongs to the class and not to one exporter, so it stays in force until cleanup()
    // resets it.
    ExportCSV::setClock([] { return Stamp; });
    Zv::Settings settings;
    // Qt's own dialog is a widget that the answerer can find and fill in; the platform's dialog
    // would not be.
    settings.setValue(QStringLiteral("FileSettings/UseNativeFileDialogs"), false);
    // An export stores its folder here, so a value left by an earlier test would change where the
    // next dialog opens.
    settings.remove(QStringLiteral("CSVSettings/HomeFolder"));
}

void TestExportCsv::cleanup()
{
    // Also drops the clock of removedFolderToldOnce(), which would otherwise go on deleting a
    // folder in later tests.
    ExportCSV::setClock(nullptr);
    delete m_reports;
    // Back to null, so a cleanup after an init() that stopped early deletes nothing twice.
    m_reports = nullptr;
    setCurrentDatabase(nullptr);
}

int TestExportCsv::addAsset(const QString& name)
{
    QSqlQuery query(currentDatabase()->connection());
    query.prepare(QStringLiteral("INSERT INTO Asset (Name) VALUES (:Name)"));
    query.bindValue(QStringLiteral(":Name"), name);
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

int TestExportCsv::addSet(int assetId, int testerType)
{
    QSqlQuery query(currentDatabase()->connection());
    // The set's date differs from Stamp on purpose of the check: a file name with 05Mar2014 can
    // only have come from the clock.
    query.prepare(QStringLiteral("INSERT INTO ResultSet (AssetId, Date, OverallResult, TesterType) "
                                 "VALUES (:AssetId, '2014-03-01T10:00:00', 1, :TesterType)"));
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    query.bindValue(QStringLiteral(":TesterType"), testerType);
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

void TestExportCsv::addTest(int setId, int testId, const QByteArray& data)
{
    QSqlQuery query(currentDatabase()->connection());
    query.prepare(QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Data) VALUES (:Set, :TestId, 1, :Data)"));
    query.bindValue(QStringLiteral(":Set"), setId);
    query.bindValue(QStringLiteral(":TestId"), testId);
    query.bindValue(QStringLiteral(":Data"), data);
    // QVERIFY returns from this function only: a failed insert fails the test, but the caller
    // still runs on.
    QVERIFY(query.exec());
}

void TestExportCsv::runExport(const QList<int>& assetIds, const QString& folder, ModalAnswerer& answerer, int warnings)
{
    // The answers are queued before the export starts, because the export does not return while
    // its dialogs are open. They are used in order: the folder dialog first, then the warnings.
    answerer.answerWith([folder](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY2(dialog, w->metaObject()->className());
        if (folder.isEmpty()) {
            // Queued, so the dialog is closed from its event loop after this answer has returned.
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            return;
        }
        typeFileName(dialog, folder);
    });
    for (int i = 0; i < warnings; ++i)
        answerer.answer(QMessageBox::Ok);
    ExportCSV exporter;
    exporter.exportResults(assetIds);
}

QStringList TestExportCsv::filesIn(const QString& folder) const
{
    // Hidden files are listed so that leftovers would show up too; subfolders are not, which lets
    // tests expect an empty list for the shared folder.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Through the export of a stored set (a user test between the two left out), against the file
// written out by hand. L = 5 samples + 3 bolus entries + 10 = 18: the flow block has 4 filled
// rows, the PCA block 11.
void TestExportCsv::flowBesidePca()
{
    const QString folder = m_dir.filePath(QStringLiteral("flowpca"));
    QVERIFY(QDir().mkpath(folder));
    const int asset = addAsset(QStringLiteral("Pump A"));
    const int set = addSet(asset, 512);
    addTest(set, 235, stored(flowTest()));
    addTest(set, 253, QByteArray());
    addTest(set, 237, stored(pcaTest()));
    ModalAnswerer answerer;
    runExport({asset}, folder, answerer);
    // Spaces in the asset's name become underscores, and the final 1 is the number of the set
    // within the asset.
    const QByteArray bytes = readAll(QDir(folder).filePath(QStringLiteral("Pump_A_05Mar2014_09-07-03_1.csv")));
    // Plain UTF-8 without a byte order mark, with lines ended by a bare line feed.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    const QString text = QString::fromUtf8(bytes);
    // Sections run across both blocks and each ends in an empty line: titles, flow rate, summary,
    // samples. The summary is eight rows high; PCA fills three of them and the rest of its half is
    // empty cells. In the samples section the PCA block puts its boluses first, then an empty row,
    // then its samples.
    QString expected = QStringLiteral("Irvena Flow Volume,,,,,,,,,,,,Irvena PCA,,,,,,,,,,,,\n"
                                      "\n"
                                      "Flow Rate,12.5,,,,,,,,,,,\n"
                                      "\n"
                                      "Summary Information,,,,,,,,,,,,Summary Information,,,,,,,,,,,,\n"
                                      "Mean ml/h,12.50,,,,,,,,,,,Instant Flow ml/h,2.50,,,,,,,,,,,\n"
                                      "Peak ml/h,14.00,,,,,,,,,,,Total Volume ml,5.00,,,,,,,,,,,\n"
                                      "Instant ml/h ,13.00,,,,,,,,,,,,,,,,,,,,,,,\n"
                                      "Volume ml,0.75,,,,,,,,,,,,,,,,,,,,,,,\n"
                                      "Min ml/h,11.00,,,,,,,,,,,,,,,,,,,,,,,\n"
                                      "Pressure mmHg, 102.50,,,,,,,,,,,,,,,,,,,,,,,\n"
                                      "Error,Expected Volume,,,,,,,,,,,,,,,,,,,,,,,\n"
                                      "\n"
                                      "Time [Seconds] (X-Axis),Accumulated Volume (Y-Axis),Instant Flow (Y-Axis),Average "
                                      "Flow (Y-Axis),Pressure (Y-Axis),,,,,,,,Bolus,Volume,Flow,Duration,,,,,,,,,\n"
                                      "1,0.25,12.50,12.00,100.00,,,,,,,,Mean,0.60,105.00,21,,,,,,,,,\n"
                                      "2,0.50,12.75,12.25,101.00,,,,,,,,1,0.50,100.00,20,,,,,,,,,\n"
                                      "3,0.75,13.00,12.50,102.50,,,,,,,,2,0.70,110.00,22,,,,,,,,,\n"
                                      ",,,,,,,,,,,,,,,,,,,,,,,,\n"
                                      ",,,,,,,,,,,,Time [Seconds] (X-Axis),Accumulated Volume (Y-Axis),Instant Flow "
                                      "(Y-Axis),,,,,,,,,,\n"
                                      ",,,,,,,,,,,,10,1.00,2.50,,,,,,,,,,\n"
                                      ",,,,,,,,,,,,11,2.00,2.50,,,,,,,,,,\n"
                                      ",,,,,,,,,,,,12,3.00,2.50,,,,,,,,,,\n"
                                      ",,,,,,,,,,,,13,4.00,2.50,,,,,,,,,,\n"
                                      ",,,,,,,,,,,,14,5.00,2.50,,,,,,,,,,\n");
    // Eleven rows of the samples section are written out above, so 18 - 11 = 7 empty ones remain.
    for (int i = 0; i < 7; ++i)
        expected += QStringLiteral(",,,,,,,,,,,,,,,,,,,,,,,,\n");
    expected += QStringLiteral("\n");
    QCOMPARE(text, expected);
}

// Each flow test's rate on a line of its own, from the first column, each followed by an empty
// line; points and no grouping in a locale that writes numbers otherwise.
void TestExportCsv::twoFlowTests()
{
    const QLocale previous;
    // German would write 1234.5 with a decimal comma and a dot for the thousands, which would
    // break the columns.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    IrvenaResultData fast = flowTest(1234.5f);
    // The summary takes its mean from the last sample, so this brings a number above a thousand
    // into the two-decimal format as well.
    fast.samples[2].averageFlow = 1234.5f;
    const QStringList lines = QString::fromUtf8(ExportCSV::fileText({flowTest(12.5f), fast})).split(QLatin1Char('\n'));
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the German locale to later tests.
    QLocale::setDefault(previous);
    QCOMPARE(lines.mid(0, 8), (QStringList{"Irvena Flow Volume,,,,,,,,,,,,Irvena Flow Volume,,,,,,,,,,,,", "",
                                          "Flow Rate,12.5,,,,,,,,,,,", "", "Flow Rate,1234.5,,,,,,,,,,,", "",
                                          "Summary Information,,,,,,,,,,,,Summary Information,,,,,,,,,,,,",
                                          "Mean ml/h,12.50,,,,,,,,,,,Mean ml/h,1234.50,,,,,,,,,,,"}));
}

// Pressures in the test's unit (PSI here); a manual pump has no back-off pressure.
void TestExportCsv::occlusionSummaries()
{
    const QStringList lines =
        QString::fromUtf8(ExportCSV::fileText({occlusionTest(0), occlusionTest(1)})).split(QLatin1Char('\n'));
    // Occlusion tests have no flow rate line, so the summary starts at index 2. One PSI is about
    // 51.7 mmHg: 100 gives 1.93, 150 gives 2.90 and 75 gives 1.45. Two empty rows fill the section
    // up to its eight.
    QCOMPARE(lines.mid(2, 9),
             (QStringList{"Summary Information,,,,,,,,,,,,Summary Information,,,,,,,,,,,,",
                          "Infusion Pump Type,Manual,,,,,,,,,,,Infusion Pump Type,Auto Reverse,,,,,,,,,,,",
                          "Current  PSI,1.93,,,,,,,,,,,Current  PSI,1.93,,,,,,,,,,,",
                          "Peak PSI,2.90,,,,,,,,,,,Peak PSI,2.90,,,,,,,,,,,",
                          "Back Off PSI,N/A,,,,,,,,,,,Back Off PSI,1.45,,,,,,,,,,,",
                          "Bolus ml,0.50,,,,,,,,,,,Bolus ml,0.50,,,,,,,,,,,", E + E, E + E, ""}));
    // One sample each: L = 11, the header and the sample, then nine empty rows.
    QCOMPARE(lines.at(11), QStringLiteral("Time [Seconds] (X-Axis),Accumulated Volume (Y-Axis),Pressure (Y-Axis),,,,,,,,,,"
                                          "Time [Seconds] (X-Axis),Accumulated Volume (Y-Axis),Pressure (Y-Axis),,,,,,,,,,"));
    // Sample rows keep the stored 100.00 mmHg; only the summary is converted to the unit shown.
    QCOMPARE(lines.at(12), QStringLiteral("5,0.50,100.00,,,,,,,,,,5,0.50,100.00,,,,,,,,,,"));
    // Eleven lines come before the samples and eleven rows are in them. The last two are the
    // closing empty line and the empty piece that split() leaves after the final line feed.
    QCOMPARE(lines.size(), 11 + 11 + 2);
}

// A set of user tests only: the empty sections with their empty lines.
void TestExportCsv::userTestsOnly()
{
    // The twelve line feeds are the title line and its empty line, eight summary rows and theirs,
    // and the empty line after a samples section without rows.
    QCOMPARE(ExportCSV::fileText({}), QByteArray(12, '\n'));
}

// A result of the data-file import (kind 235, no marker, a header array after it) is written as
// a live one.
void TestExportCsv::importedLikeLive()
{
    IrvenaResultData live, imported;
    QVERIFY(IrvenaResultData::decode(stored(flowTest()), 235, live));
    IrvenaResultData source = flowTest();
    source.kind = 235;
    // The flag must match the kind: stored without the marker and with the extra array, as an
    // import leaves it.
    QVERIFY(IrvenaResultData::decode(stored(source, true), 235, imported));
    // The decoded kind stays 235, so the equal text below shows that the export treats it like
    // kind 0.
    QCOMPARE(imported.kind, 235);
    QCOMPARE(ExportCSV::fileText({imported}), ExportCSV::fileText({live}));
    // Compares with the test as built, since two results decoded wrongly in the same way would
    // still equal each other.
    QCOMPARE(ExportCSV::fileText({live}), ExportCSV::fileText({flowTest()}));
}

// Without samples the summary has its labels and no values; the samples section only headers.
void TestExportCsv::testWithoutSamples()
{
    IrvenaResultData flow = flowTest();
    flow.samples.clear();
    const QStringList lines = QString::fromUtf8(ExportCSV::fileText({flow})).split(QLatin1Char('\n'));
    // The error type belongs to the test and not to a sample, so it keeps its value. The pressure
    // cell keeps a space, which is written before the number.
    QCOMPARE(lines.mid(4, 8), (QStringList{"Summary Information,,,,,,,,,,,,", "Mean ml/h,,,,,,,,,,,,",
                                          "Peak ml/h,,,,,,,,,,,,", "Instant ml/h ,,,,,,,,,,,,", "Volume ml,,,,,,,,,,,,",
                                          "Min ml/h,,,,,,,,,,,,", "Pressure mmHg, ,,,,,,,,,,,",
                                          "Error,Expected Volume,,,,,,,,,,,"}));
    // Thirteen lines up to the samples, then 0 samples + 0 boluses + 10 = 10 rows, then the two
    // empty pieces at the end.
    QCOMPARE(lines.size(), 13 + 10 + 2);
    // Index 13 holds the headers, so 14 is the first empty row.
    QCOMPARE(lines.at(14), E);
}

void TestExportCsv::fileNames_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QString>("file");
    QTest::newRow("part_example") << "/data" << "Pump A" << "/data/Pump_A_05Mar2014_09-07-03_1.csv";
    // The folder is taken as chosen: only the file's own name changes.
    QTest::newRow("folder_with_space") << "/srv/My Data" << "Pump A" << "/srv/My Data/Pump_A_05Mar2014_09-07-03_1.csv";
    // The slash is replaced and the dots stay, so the name can no longer lead to the parent
    // folder.
    QTest::newRow("parent_in_name") << "/data" << "../x" << "/data/.._x_05Mar2014_09-07-03_1.csv";
    // Nine refused characters, the tab among them, each become one underscore.
    QTest::newRow("refused_characters") << "/data" << "a\\b:c*d?e\"f<g>h|i\tj" << "/data/a_b_c_d_e_f_g_h_i_j_05Mar2014_09-07-03_1.csv";
}

void TestExportCsv::fileNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, asset);
    QFETCH(QString, file);
    // Compares the built path alone; the test creates none of these folders.
    QCOMPARE(ExportCSV::fileName(folder, asset, Stamp, 1), file);
}

// An electrical-safety set before an infusion set: one file, numbered 2; in a folder whose name
// has a space and with an asset name that would lead out of it.
void TestExportCsv::electricalSafetySetFirst()
{
    const QString folder = m_dir.filePath(QStringLiteral("My Data"));
    QVERIFY(QDir().mkpath(folder));
    const int asset = addAsset(QStringLiteral("../Pump A"));
    // This set yields no file but still counts, which is why the infusion set after it gets number
    // 2.
    addTest(addSet(asset, 2), 1, QByteArray());
    const int set = addSet(asset, 512);
    addTest(set, 253, QByteArray());
    addTest(set, 235, stored(flowTest()));
    ModalAnswerer answerer;
    runExport({asset}, folder, answerer);
    QCOMPARE(filesIn(folder), QStringList{".._Pump_A_05Mar2014_09-07-03_2.csv"});
    // value(0) gives an empty name when no file was written, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(readAll(QDir(folder).filePath(filesIn(folder).value(0))), ExportCSV::fileText({flowTest()}));
    // The parent of the chosen folder, where "../Pump A" would have landed if the name were used
    // unchanged.
    QCOMPARE(filesIn(m_dir.path()), QStringList());
    QCOMPARE(Zv::Settings().value(QStringLiteral("CSVSettings/HomeFolder")).toString(), folder);
    QCOMPARE(answerer.unanswered(), 0);
}

// Two assets of one name in one second keep both files; the later one's carry a suffix.
void TestExportCsv::sameNameSameSecond()
{
    const QString folder = m_dir.filePath(QStringLiteral("same"));
    QVERIFY(QDir().mkpath(folder));
    const int first = addAsset(QStringLiteral("Pump A"));
    // The rates 10 and 20 tell the two files apart when their contents are checked below.
    addTest(addSet(first, 512), 235, stored(flowTest(10.0f)));
    const int second = addAsset(QStringLiteral("Pump A"));
    addTest(addSet(second, 512), 235, stored(flowTest(20.0f)));
    // The second set of the second asset has number 2, a name nobody else uses, so it needs no
    // suffix.
    addTest(addSet(second, 512), 236, stored(occlusionTest(1)));
    ModalAnswerer answerer;
    runExport({first, second}, folder, answerer);
    // Sorted by name, "-2.csv" comes before ".csv" because '-' sorts ahead of the dot.
    QCOMPARE(filesIn(folder), (QStringList{"Pump_A_05Mar2014_09-07-03_1-2.csv", "Pump_A_05Mar2014_09-07-03_1.csv",
                                           "Pump_A_05Mar2014_09-07-03_2.csv"}));
    QVERIFY(readAll(QDir(folder).filePath("Pump_A_05Mar2014_09-07-03_1.csv")).contains("Flow Rate,10,"));
    QVERIFY(readAll(QDir(folder).filePath("Pump_A_05Mar2014_09-07-03_1-2.csv")).contains("Flow Rate,20,"));
    QCOMPARE(answerer.seenTitles().value(0), QStringLiteral("Select location for export of CSV files"));
}

void TestExportCsv::cancelKeepsFolder()
{
    // The remembered folder is set first, so the test can tell that a cancelled dialog leaves it
    // unchanged.
    Zv::Settings().setValue(QStringLiteral("CSVSettings/HomeFolder"), m_dir.path());
    const int asset = addAsset(QStringLiteral("Pump A"));
    addTest(addSet(asset, 512), 235, stored(flowTest()));
    ModalAnswerer answerer;
    runExport({asset}, QString(), answerer);
    QCOMPARE(Zv::Settings().value(QStringLiteral("CSVSettings/HomeFolder")).toString(), m_dir.path());
    QCOMPARE(filesIn(m_dir.path()), QStringList());
    QCOMPARE(answerer.seenTitles().value(0), QStringLiteral("Select location for export of CSV file"));
}

// The folder is gone by the time the files are written: the export goes on with the next set
// and asset, and tells once, at the end, the folder, why, and every file not written.
void TestExportCsv::removedFolderToldOnce()
{
    const QString folder = m_dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(folder));
    // The export asks for the time after the folder is chosen and before it writes, so the clock
    // is the place to remove the folder in between. It holds its own copy of the path, as it
    // outlives this function's variables until cleanup().
    ExportCSV::setClock([folder] {
        QDir(folder).removeRecursively();
        return Stamp;
    });
    const int first = addAsset(QStringLiteral("Pump A"));
    addTest(addSet(first, 512), 235, stored(flowTest()));
    addTest(addSet(first, 512), 237, stored(pcaTest()));
    const int second = addAsset(QStringLiteral("Pump B"));
    addTest(addSet(second, 512), 236, stored(occlusionTest(0)));
    ModalAnswerer answerer;
    // One OK is queued for three failed files; a warning for each file would leave boxes without
    // an answer.
    runExport({first, second}, folder, answerer, 1);
    QCOMPARE(answerer.seenTitles(), (QStringList{"Select location for export of CSV files", "Failed to export CSV file"}));
    // Numbering starts again with each asset, so Pump B has number 1 after Pump A's 1 and 2.
    QCOMPARE(answerer.seenTexts().value(1),
             QStringLiteral("CSV files not written to the folder %1: 3 of 3.\n"
                            "No such file or directory. Not written: Pump_A_05Mar2014_09-07-03_1.csv, "
                            "Pump_A_05Mar2014_09-07-03_2.csv, Pump_B_05Mar2014_09-07-03_1.csv.\n"
                            "No file was written.")
                 .arg(QDir::toNativeSeparators(folder)));
    QCOMPARE(answerer.unanswered(), 0);
    // The failure is told in the box alone, with no report beside it.
    QCOMPARE(m_reports->count(), 0);
}

void TestExportCsv::chooserStartFolder_data()
{
    QTest::addColumn<QString>("used"); // the folder last used, relative to the test's folder
    QTest::addColumn<bool>("kept");      // whether it is still there
    QTest::newRow("first_export") << QString() << false;
    QTest::newRow("last_folder") << QStringLiteral("last") << true;
    QTest::newRow("last_folder_gone") << QStringLiteral("gone") << false;
}

// The folder chooser opens in the folder used last, or in the documents folder, never in the
// file system's folder of homes.
void TestExportCsv::chooserStartFolder()
{
    QFETCH(QString, used);
    QFETCH(bool, kept);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may not exist where the tests run, and the chooser could not open in it
    // then.
    QVERIFY(QDir().mkpath(documents));
    const QString last = m_dir.filePath(used);
    // Without a folder used before, the setting stays removed as init() left it.
    if (!used.isEmpty())
        Zv::Settings().setValue(QStringLiteral("CSVSettings/HomeFolder"), last);
    if (kept)
        QVERIFY(QDir().mkpath(last));
    const int asset = addAsset(QStringLiteral("Pump A"));
    addTest(addSet(asset, 512), 235, stored(flowTest()));

    QString opened;
    ModalAnswerer answerer;
    answerer.answerWith([&opened](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY2(dialog, w->metaObject()->className());
        // Read while the dialog is open; it is then cancelled, as only its starting folder matters
        // here.
        opened = dialog->directory().absolutePath();
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    // Exports directly, because runExport() would queue an answer of its own for the folder
    // dialog.
    ExportCSV exporter;
    exporter.exportResults({asset});
    QCOMPARE(answerer.answered(), 1);
    // A remembered folder that is gone falls back to the documents folder, just like a first
    // export.
    QCOMPARE(opened, QDir(kept ? last : documents).absolutePath());
}

// A folder picked in the chooser's list or typed in its name box is taken by one press of Choose.
// Pressed through the dialog's window, as the window system delivers it, the press after typing
// lands while the name box's list of completions is open.
void TestExportCsv::oneChooseTakesTheFolder_data()
{
    QTest::addColumn<QString>("pick");    // how the folder is picked before Choose
    QTest::addColumn<bool>("native");     // the setting for the platform's dialogs
    QTest::addColumn<bool>("throughWindow"); // Choose pressed on the window, not sent to the button
    QTest::newRow("clicked") << "click" << false << false;
    QTest::newRow("clicked_native_setting") << "click" << true << false;
    QTest::newRow("double_clicked") << "double" << false << false;
    QTest::newRow("typed") << "type" << false << false;
    QTest::newRow("typed_native_setting") << "type" << true << false;
    QTest::newRow("clicked_through_window") << "click" << false << true;
    QTest::newRow("typed_through_window") << "type" << false << true;
    QTest::newRow("typed_native_setting_through_window") << "type" << true << true;
}

void TestExportCsv::oneChooseTakesTheFolder()
{
    QFETCH(QString, pick);
    QFETCH(bool, native);
    QFETCH(bool, throughWindow);
    // Overrides the value from init(). The rows with the native setting still expect Qt's own
    // dialog, so the folder chooser must not depend on it.
    Zv::Settings().setValue(QStringLiteral("FileSettings/UseNativeFileDialogs"), native);
    // A folder of each row's own: files of an earlier row do not count.
    const QString start = QDir(m_dir.filePath(QLatin1String(QTest::currentDataTag()))).filePath(QStringLiteral("start"));
    const QString target = QDir(start).filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkpath(target));
    // The dialog opens in the remembered folder, which puts "target" in its list.
    Zv::Settings().setValue(QStringLiteral("CSVSettings/HomeFolder"), start);
    const int asset = addAsset(QStringLiteral("Pump A"));
    addTest(addSet(asset, 512), 235, stored(flowTest()));

    int presses = 0;
    ModalAnswerer answerer;
    answerer.answerWith([&presses, pick, throughWindow, target](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY2(dialog, w->metaObject()->className());
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(list);
        QModelIndex entry;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Searches from the first row of the folder shown for one exact match. The
                // dialog's model fills in the background, so the search is repeated until the
                // entry turns up or 30 seconds have passed.
                const QModelIndexList found = list->model()->match(list->rootIndex().isValid()
                                                                       ? list->model()->index(0, 0, list->rootIndex())
                                                                       : list->model()->index(0, 0),
                                                                   Qt::DisplayRole, QStringLiteral("target"), 1,
                                                                   Qt::MatchExactly);
                entry = found.value(0);
                return entry.isValid();
            }(),
            30000);
        if (pick == QLatin1String("type")) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setFocus();
            QTest::keyClicks(edit, target);
            if (throughWindow) {
                QVERIFY(edit->completer());
                // Waits for the completions, since the case being checked is a press that arrives
                // while they are open.
                QTRY_VERIFY(edit->completer()->popup()->isVisible());
            }
        } else {
            // A single click selects the entry. The double-click row adds a second step and must
            // still end in "target".
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
            if (pick == QLatin1String("double"))
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
        }
        QPushButton* choose = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open);
        QVERIFY(choose && choose->isEnabled());
        // A click on the window goes through Qt's usual delivery, where an open popup gets it
        // first; one sent to the button skips that. The button's centre is therefore mapped to the
        // dialog's coordinates.
        if (throughWindow)
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              choose->mapTo(dialog, choose->rect().center()));
        else
            QTest::mouseClick(choose, Qt::LeftButton);
        ++presses;
        // If one press was not enough, the dialog is cancelled so that the test goes on and fails
        // below instead of waiting forever.
        if (dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    ExportCSV exporter;
    exporter.exportResults({asset});
    // Shows that the answer ran through to its press; a check that failed earlier in it would
    // leave this at 0.
    QCOMPARE(presses, 1);
    QCOMPARE(filesIn(target), QStringList{"Pump_A_05Mar2014_09-07-03_1.csv"});
    QCOMPARE(Zv::Settings().value(QStringLiteral("CSVSettings/HomeFolder")).toString(), target);
}

ORVALIS_TEST_MAIN(TestExportCsv)
#include "tst_exportcsv.moc"
