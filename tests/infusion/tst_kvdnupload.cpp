#include "KvdnBytes.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "WindowResults.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "assets/FileUploadInfo.h"
#include "database/ResultSetRow.h"
#include "infusion/IrvenaFileDownload.h"
#include "infusion/IrvenaFileFormat.h"
#include "infusion/IrvenaFileUpload.h"
#include "infusion/IrvenaResultData.h"
#include "infusion/IrvenaSequence.h"
#include "infusion/IrvenaSequenceTest.h"
#include "support/Message.h"
#include "transfer/DialogProgress.h"
#include "transfer/DownloadSummary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

using namespace KvdnBytes;

namespace {

QByteArray kvdnUploadLe32(qint32 value)
{
    return le32(quint32(value));
}

// Element lists of infusion sequences, written out by hand: a length byte 01, the element id,
// then the body (texts as UTF-16LE with a byte count, reals as 8-byte doubles, int32 fields).
const char* const Marker = "0000000000BCE940"; // 52704.0

// "Fast": flow 12.5 ml/h, back pressure 300.7 mmHg, unit 1, window 30 s, limits 10 and 5 %,
// error type 2 (expected volume), time based 1 h 2 min 3 s, expected volume 0.1 (as a float).
QByteArray fastFlowElement()
{
    return hex("01 EB") + text(QStringLiteral("Fast")) + hex(Marker) + hex("0000000000002940 3333333333CB7240") +
           kvdnUploadLe32(1) + kvdnUploadLe32(30) + kvdnUploadLe32(10) + kvdnUploadLe32(5) + kvdnUploadLe32(2) +
           kvdnUploadLe32(1) + hex("0000000000000000") + kvdnUploadLe32(1) + kvdnUploadLe32(2) + kvdnUploadLe32(3) +
           hex("000000A09999B93F");
}

// "Slow": flow 25 ml/h, back pressure 100, unit 0, window 10 s, limits 20 and 15 %, error type 1
// (average flow), 0 h 1 min 0 s, expected volume 7 (not carried: the flow rate is expected).
QByteArray slowFlowElement()
{
    return hex("01 EB") + text(QStringLiteral("Slow")) + hex(Marker) + hex("0000000000003940 0000000000005940") +
           kvdnUploadLe32(0) + kvdnUploadLe32(10) + kvdnUploadLe32(20) + kvdnUploadLe32(15) + kvdnUploadLe32(1) +
           kvdnUploadLe32(1) + hex("0000000000000000") + kvdnUploadLe32(0) + kvdnUploadLe32(1) + kvdnUploadLe32(0) +
           hex("0000000000001C40");
}

// User test "Check" in "ml" (NUL-ended Latin-1 texts).
QByteArray userElement()
{
    return hex("01 FD 436865636B00 6D6C00");
}

// Occlusion "Occ": auto reverse, pump pressure 250, unit 2, limits 300 and 75.
QByteArray occlusionElement()
{
    return hex("01 EC") + text(QStringLiteral("Occ")) + kvdnUploadLe32(1) + hex("0000000000406F40") +
           kvdnUploadLe32(2) + kvdnUploadLe32(300) + kvdnUploadLe32(75);
}

// PCA "PCA": basal 1.5 ml/h, bolus 0.5 ml, total 100, limits 15 and 20 %, volume based (not
// carried), 0 h 1 min 30 s.
QByteArray pcaElement()
{
    return hex("01 ED") + text(QStringLiteral("PCA")) + hex("000000000000F83F 000000000000E03F") +
           kvdnUploadLe32(100) + kvdnUploadLe32(15) + kvdnUploadLe32(20) + kvdnUploadLe32(0) +
           hex("0000000000000000") + kvdnUploadLe32(0) + kvdnUploadLe32(1) + kvdnUploadLe32(30);
}

// The sequence-file items of the elements above (common part with its kind byte, then the
// kind's part; every field the test does not set is 0).
QByteArray slowFlowItem()
{
    return hex("01 01 0000000000003940 14 0F 0000000000000000 0000000000000000 0000000000000000 00 00"
               "0000000000003940 6400 0A00 3C000000 00 00");
}

QByteArray occlusionUploadItem()
{
    return hex("03 00 0000000000000000 00 00 0000000000C07240 0000000000C05240 0000000000000000 00 00 01");
}

QByteArray pcaUploadItem()
{
    return hex("02 00 0000000000000000 00 00 0000000000000000 0000000000000000 000000000000E03F 0F 14"
               "000000000000F83F 000000000000E03F 0000000000000000 0000000000005940 0000 5A000000");
}

// A real as the file holds it: 8 bytes, little-endian.
QByteArray kvdnUploadReal(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

// An occlusion result of one sample with the limits given, pump type 1.
QByteArray kvdnUploadOcclusion(double upper, double lower)
{
    return resultHeader(3) + hex("5A") + finalRecord() + kvdnUploadLe32(1) + rawSample() +
           hex("03 00 0000000000000000 00 00") + kvdnUploadReal(upper) + kvdnUploadReal(lower) +
           hex("0000000000000000 00 00 01");
}

QString sqlBlob(const QByteArray& bytes)
{
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

// What a database holds of its assets, their places, newest result sets and tests, without ids,
// one line per test, by asset name and test order.
const char* const HeldStatement =
    "SELECT a.Name, a.Description, a.SerialNo, a.RetestPeriod, a.RetestDate, c.Name, s.Name, l.Name, "
    "e.Manufacturer, e.Model, e.SerialNo, e.EquipmentClass, rs.OverallResult, rs.Date, rs.RetestPeriod, "
    "rs.TestType, rs.TestMode, rs.SiteName, rs.LocationName, rs.ClientName, rs.AssetMake, rs.AssetModel, "
    "rs.AssetSerialNo, rs.Comments, rs.TestSequenceName, hex(rs.TestSequenceData), rs.TesterType, "
    "rs.TesterSerialNo, r.TestId, r.Status, r.Result, r.CustomName, r.CustomUnits, hex(r.Data), "
    "(SELECT ts.Name || ':' || hex(ts.Data) FROM TestSequence ts WHERE ts.AssetId=a.Id) "
    "FROM Asset a JOIN Location l ON l.Id=a.LocationId JOIN Site s ON s.Id=l.SiteId JOIN Client c ON c.Id=s.ClientId "
    "JOIN Equipment e ON e.Id=a.EquipmentId JOIN ResultSet rs ON rs.Id=a.LatestResultSetId "
    "JOIN Result r ON r.ResultSetId=rs.Id WHERE a.Name IN ('Pump A', 'Pump B', 'Pump C') ORDER BY a.Name, r.Id";

} // namespace

// Infusion data files written for the analyser: global test sequences as sequence records,
// assets with their newest results as asset records.
class TestKvdnUpload : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void twoSequencesInOneFile();
    void fileName_data();
    void fileName();
    void unwritableFile_data();
    void unwritableFile();
    void emptyDescriptionWritesNothing();
    void assetsWithoutResultsWriteNothing();
    void assetsReadBackByTheImport();
    void goneAssetTold();
    void sequenceUnknownElementEndsItThere();
    void uploadImportedTwiceAddsNothing();
    void negativeDurationSameAfterRoundTrip_data();
    void negativeDurationSameAfterRoundTrip();
    void programStoredSetsFoundAgain();
    void occlusionLimitSameAfterRoundTrip_data();
    void occlusionLimitSameAfterRoundTrip();

private:
    // Runs the upload; true when the dialog was accepted.
    bool upload(const QList<int>& assetIds, const QList<int>& sequenceIds, const QString& path,
                const QHash<int, QString>& names = {});
    // Imports a data file into the current database; true when accepted.
    bool import(const QString& path, DownloadSummary* counted = nullptr);
    int count(const char* table)
    {
        return m_fixture.value(m_db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    QString writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& path);
    void insertSequences();
    // The current database with three assets imported from a data file, an older set and a
    // newer electrical-safety set of Pump A, and an asset without results.
    void insertTestedAssets();
    // Three assets whose results were stored through the remote window, as it stores a
    // channel's steps: Pump A a flow test and a user test that passed, Pump B a failed
    // occlusion test and a user test that passed, Pump C a PCA test that passed and a user test
    // that failed (its set failed, its PCA row passed).
    void storeAsTheRemoteWindow();
    // Uploads asset 1, imports the file into a fresh database and uploads its asset 1 again: the
    // two files are the same.
    void uploadImportUploadSame();
    // Uploads assets 1, 2 and 3 to the file and imports it twice into the same database: each time
    // nothing is stored, the three records count as no new results and the rows of the statement
    // stay as they were.
    void uploadImportedTwiceStoresNothing(const QString& path, const QString& heldStatement);

    SchemaFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_db;
    ReportCapture* m_reports = nullptr;
};

void TestKvdnUpload::init()
{
    m_db = m_fixture.createCurrent(QStringLiteral("upload_%1_%2.db")
                                       .arg(QLatin1String(QTest::currentTestFunction()))
                                       .arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY2(!m_db.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_db));
    m_reports = new ReportCapture;
}

void TestKvdnUpload::cleanup()
{
    delete m_reports;
    m_reports = nullptr;
    setCurrentDatabase(nullptr);
}

bool TestKvdnUpload::upload(const QList<int>& assetIds, const QList<int>& sequenceIds, const QString& path,
                            const QHash<int, QString>& names)
{
    FileUploadInfo info;
    info.setAssetIds(assetIds);
    info.setSequenceIds(sequenceIds);
    info.setAssetNames(names);
    info.setSequenceNames(names);
    info.setInstrumentType(512);
    info.setPath(path);
    IrvenaFileUpload dialog(&info);
    dialog.start();
    return dialog.result() == QDialog::Accepted && !dialog.isAborted();
}

bool TestKvdnUpload::import(const QString& path, DownloadSummary* counted)
{
    DownloadSummary summary;
    IrvenaFileDownload download;
    download.setName(path);
    download.setSummary(counted ? counted : &summary);
    download.start();
    return download.result() == QDialog::Accepted;
}

QString TestKvdnUpload::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray TestKvdnUpload::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestKvdnUpload::insertSequences()
{
    QVERIFY(m_fixture.execute(
        m_db, {QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                              "VALUES (11, 'Alpha', 0, %1, 512), (12, 'Bravo', 0, %2, 512)")
                   .arg(sqlBlob(fastFlowElement() + slowFlowElement()),
                        sqlBlob(userElement() + occlusionElement() + pcaElement()))}));
}

// Two sequences in the order of the description in one file: the header of mode 1, then each
// sequence's name and its tests. The "Fast" flow test's 1 h 2 min 3 s are 3723 s and its error
// type 2 carries its expected volume; "Slow" (error type 1) carries its flow rate. A sequence
// another copy of the program deleted after it was chosen is left out and named in one box.
void TestKvdnUpload::twoSequencesInOneFile()
{
    insertSequences();
    QVERIFY(m_fixture.execute(m_db, {"INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                                     "VALUES (13, 'Charlie', 0, x'', 512)"}));
    const QString path = m_dir.filePath(QStringLiteral("two.kvdn"));
    QVERIFY(m_fixture.execute(m_db, {"DELETE FROM GlobalTestSequence WHERE Id=13"}));
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* w) { return qobject_cast<DialogProgress*>(w) != nullptr; });
    answerer.answer(QMessageBox::Ok);
    QVERIFY(upload({}, {12, 13, 11}, path, {{13, QStringLiteral("Charlie")}}));
    const QByteArray expected = hex("0100 0100") +
                                text(QStringLiteral("Bravo")) + bytes(userItem() + occlusionUploadItem() + pcaUploadItem()) +
                                text(QStringLiteral("Alpha")) + bytes(flowItem() + slowFlowItem());
    QCOMPARE(readFile(path).toHex(' '), expected.toHex(' '));
    QCOMPARE(answerer.seenTexts().size(), 1);
    QVERIFY(answerer.seenTexts().first().endsWith(QStringLiteral("\n\nTest sequence \"Charlie\"")));
    QCOMPARE(m_reports->count(), 0);
}

void TestKvdnUpload::fileName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::newRow("no_suffix") << "ward" << "ward.kvdn";
    QTest::newRow("suffix_at_end") << "ward.kvdn" << "ward.kvdn";
    QTest::newRow("suffix_in_capitals") << "ward.KVDN" << "ward.KVDN.kvdn";
    QTest::newRow("suffix_inside") << "ward.kvdn.old" << "ward.kvdn.old";
}

void TestKvdnUpload::fileName()
{
    QFETCH(QString, given);
    QFETCH(QString, written);
    insertSequences();
    QTemporaryDir folder;
    QCOMPARE(IrvenaFileFormat::fileNameFor(folder.filePath(given)), folder.filePath(written));
    QVERIFY(upload({}, {11}, folder.filePath(given)));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(readFile(folder.filePath(written)).left(4), hex("0100 0100"));
}

void TestKvdnUpload::unwritableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("assets");
    // The file cannot be opened in a folder that does not exist.
    QTest::newRow("missing_folder_sequences") << "no such folder/out" << false;
    QTest::newRow("missing_folder_assets") << "no such folder/out" << true;
    // A folder of the file's name: no file can be written there.
    QTest::newRow("folder_in_the_way") << "taken" << false;
}

// A file that cannot be opened or written is reported, naming it and why, and the dialog ends
// through abort(), never as an upload that worked.
void TestKvdnUpload::unwritableFile()
{
    QFETCH(QString, name);
    QFETCH(bool, assets);
    insertSequences();
    if (assets)
        insertTestedAssets();
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("taken.kvdn")));
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    FileUploadInfo info;
    info.setSequenceIds({11});
    if (assets)
        info.setAssetIds({1});
    info.setInstrumentType(512);
    info.setPath(m_dir.filePath(name));
    IrvenaFileUpload dialog(&info);
    dialog.start();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isAborted());
    QCOMPARE(m_reports->count(), 1);
    QVERIFY(m_reports->has(Zv::Message::Warning, 13));
    // The file named with its folder, and why it cannot be written.
    const QString text = m_reports->reports().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("The file %1 cannot be written: ")
                                 .arg(QDir::toNativeSeparators(IrvenaFileFormat::fileNameFor(m_dir.filePath(name))))),
             qPrintable(text));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("taken.kvdn"))).isDir());
}

void TestKvdnUpload::emptyDescriptionWritesNothing()
{
    insertSequences();
    const QString path = m_dir.filePath(QStringLiteral("empty.kvdn"));
    QVERIFY(upload({}, {}, path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(m_reports->count(), 0);
}

// Assets none of which has an infusion result write no file: one without any result set, one
// with an electrical-safety result only.
void TestKvdnUpload::assetsWithoutResultsWriteNothing()
{
    QVERIFY(m_fixture.execute(
        m_db, {"INSERT INTO Asset (Id, Name) VALUES (1, 'Untested'), (2, 'Safety only')",
               "INSERT INTO ResultSet (Id, OverallResult, Date, AssetId, TesterType) VALUES "
               "(1, 1, '2014-03-05T09:07:03', 2, 128)",
               "INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (1, 17, 1, 0.1)"}));
    const QString path = m_dir.filePath(QStringLiteral("none.kvdn"));
    QVERIFY(upload({1, 2}, {}, path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(m_reports->count(), 0);
}

// An asset another copy of the program deleted after it was chosen is named in one box, not
// passed over as one without results; the others go into the file.
void TestKvdnUpload::goneAssetTold()
{
    insertTestedAssets();
    QVERIFY(m_fixture.execute(m_db, {"DELETE FROM Result WHERE ResultSetId IN (SELECT Id FROM ResultSet WHERE AssetId=2)",
                                     "DELETE FROM ResultSet WHERE AssetId=2", "DELETE FROM Asset WHERE Id=2"}));
    const QString path = m_dir.filePath(QStringLiteral("gone.kvdn"));
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* w) { return qobject_cast<DialogProgress*>(w) != nullptr; });
    answerer.answer(QMessageBox::Ok);
    QVERIFY(upload({1, 2, 4}, {}, path, {{1, QStringLiteral("Pump A")}, {2, QStringLiteral("Pump B")}}));
    QCOMPARE(answerer.seenTexts().size(), 1);
    QVERIFY(answerer.seenTexts().first().endsWith(QStringLiteral("them.\n\nAsset \"Pump B\"")));
    const QByteArray written = readFile(path);
    QVERIFY(written.contains(text(QStringLiteral("Pump A"))));
    QVERIFY(!written.contains(text(QStringLiteral("Pump B"))));
    QCOMPARE(m_reports->count(), 0);
}

void TestKvdnUpload::insertTestedAssets()
{
    // Pump A passed a user test and a flow test, Pump B failed an occlusion test, Pump C has a
    // PCA test without a verdict.
    const QString source = writeFile(
        QStringLiteral("source.kvdn"),
        header(0) + assetRecord(1, userResult() + flowResult(2), QStringLiteral("Pump A")) +
            assetRecord(0, occlusionResult(), QStringLiteral("Pump B")) +
            assetRecord(2, pcaResult(), QStringLiteral("Pump C")));
    QVERIFY(import(source));
    QCOMPARE(m_fixture.value(m_db, QStringLiteral("SELECT count(*) FROM Asset")).toInt(), 3);
    // An older infusion set of Pump A, a newer set of another tester without infusion tests, and
    // an asset without results: none of them goes into the file.
    QVERIFY(m_fixture.execute(
        m_db, {"INSERT INTO ResultSet (Id, OverallResult, Date, AssetId, TesterType) VALUES "
               "(100, 2, '2010-01-01T00:00:00', 1, 512), (101, 1, '2020-01-01T00:00:00', 1, 128)",
               "INSERT INTO Result (ResultSetId, TestId, Status, Result, CustomName) VALUES "
               "(100, 253, 2, 1.0, 'old'), (101, 17, 1, 0.1, NULL)",
               "INSERT INTO Asset (Id, Name) VALUES (4, 'Untested')"}));
}

// Three assets go into the one file under one header; the import reads it into a fresh database
// as the same assets in the same places with the same newest results.
void TestKvdnUpload::assetsReadBackByTheImport()
{
    insertTestedAssets();
    const QList<QVariantList> held = m_fixture.rows(m_db, QLatin1String(HeldStatement));
    QCOMPARE(held.size(), 4);

    const QString path = m_dir.filePath(QStringLiteral("assets"));
    QVERIFY(upload({3, 4, 1, 2}, {}, path));
    QCOMPARE(m_reports->count(), 0);
    const QByteArray written = readFile(path + QStringLiteral(".kvdn"));
    QCOMPARE(written.left(4).toHex(), hex("0100 0000").toHex());

    const QString fresh = m_fixture.createCurrent(QStringLiteral("fresh.db"));
    setCurrentDatabase(new SqliteTestDatabase(fresh));
    QVERIFY(import(path + QStringLiteral(".kvdn")));
    QCOMPARE(m_fixture.value(fresh, QStringLiteral("SELECT count(*) FROM Asset")).toInt(), 3);
    QCOMPARE(m_fixture.value(fresh, QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 3);
    // In the order of the description.
    QCOMPARE(m_fixture.value(fresh, QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM Asset "
                                                   "ORDER BY Id)"))
                 .toString(),
             QStringLiteral("Pump C,Pump A,Pump B"));
    const QList<QVariantList> readBack = m_fixture.rows(fresh, QLatin1String(HeldStatement));
    QCOMPARE(readBack.size(), held.size());
    for (int i = 0; i < held.size(); ++i)
        QCOMPARE(readBack.at(i), held.at(i));
    QCOMPARE(m_reports->count(), 0);
}

// An element the list does not know ends the sequence there; the tests before it are written.
void TestKvdnUpload::sequenceUnknownElementEndsItThere()
{
    QVERIFY(m_fixture.execute(
        m_db, {QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                              "VALUES (13, 'Cut', 0, %1, 512)")
                   .arg(sqlBlob(occlusionElement() + hex("02 11") + userElement()))}));
    const QString path = m_dir.filePath(QStringLiteral("cut.kvdn"));
    QVERIFY(upload({}, {13}, path));
    QCOMPARE(readFile(path).toHex(' '),
             (hex("0100 0100") + text(QStringLiteral("Cut")) + bytes(occlusionUploadItem())).toHex(' '));
}

// The three tested assets go to the analyser and come back in its file, which is imported into
// the same database twice: each record finds its asset and the result set it came from, so
// nothing is stored, and the report counts the three as holding no new results.
void TestKvdnUpload::uploadImportedTwiceAddsNothing()
{
    insertTestedAssets();
    const QString path = m_dir.filePath(QStringLiteral("round.kvdn"));
    uploadImportedTwiceStoresNothing(path, QLatin1String(HeldStatement));
    QCOMPARE(m_reports->count(), 0);
}

void TestKvdnUpload::uploadImportedTwiceStoresNothing(const QString& path, const QString& heldStatement)
{
    const QList<QVariantList> held = m_fixture.rows(m_db, heldStatement);
    QVERIFY(!held.isEmpty());
    const QStringList tables = {"Client", "Site", "Location", "Equipment", "Asset", "ResultSet", "Result",
                                "TestSequence"};
    QList<int> before;
    for (const QString& table : tables)
        before << count(qPrintable(table));
    QVERIFY(upload({1, 2, 3}, {}, path));

    for (int round = 0; round < 2; ++round) {
        DownloadSummary summary;
        QVERIFY(import(path, &summary));
        QCOMPARE((QList<int>{summary.passCount, summary.failCount, summary.infoCount, summary.noNewResultsCount}),
                 (QList<int>{0, 0, 0, 3}));
        QList<int> after;
        for (const QString& table : tables)
            after << count(qPrintable(table));
        QCOMPARE(after, before);
        QCOMPARE(m_fixture.rows(m_db, heldStatement), held);
    }
}

void TestKvdnUpload::negativeDurationSameAfterRoundTrip_data()
{
    QTest::addColumn<QByteArray>("result");
    // A flow test of -3723 s (-1 h -2 min -3 s) and a PCA test of -1 s, as a damaged file has them.
    QByteArray flow = flowResult();
    flow.replace(flow.size() - 6, 4, hex("75F1FFFF"));
    QByteArray pca = pcaResult();
    pca.replace(pca.size() - 4, 4, hex("FFFFFFFF"));
    QTest::newRow("flow") << flow;
    QTest::newRow("pca") << pca;
}

// A stored step of negative duration is written with the same duration in the result and in the
// sequence the record carries, so upload, import and upload again write the same file.
void TestKvdnUpload::negativeDurationSameAfterRoundTrip()
{
    QFETCH(QByteArray, result);
    QVERIFY(import(writeFile(QStringLiteral("damaged.kvdn"), header(0) + assetRecord(1, result))));
    uploadImportUploadSame();
}

void TestKvdnUpload::uploadImportUploadSame()
{
    const QString first = m_dir.filePath(QStringLiteral("first.kvdn"));
    QVERIFY(upload({1}, {}, first));

    const QString fresh = m_fixture.createCurrent(QStringLiteral("fresh_%1.db").arg(QLatin1String(QTest::currentDataTag())));
    setCurrentDatabase(new SqliteTestDatabase(fresh));
    QVERIFY(import(first));
    const QString second = m_dir.filePath(QStringLiteral("second.kvdn"));
    QVERIFY(upload({1}, {}, second));
    QVERIFY(readFile(first).size() > 4);
    QCOMPARE(readFile(second).toHex(' '), readFile(first).toHex(' '));
}

void TestKvdnUpload::storeAsTheRemoteWindow()
{
    QVERIFY(m_fixture.execute(
        m_db, {"INSERT INTO Client (Id, Name) VALUES (1, 'Acme')", "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main')",
               "INSERT INTO Location (Id, SiteId, Name) VALUES (100, 10, 'Ward A')",
               "INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, RetestPeriod) VALUES "
               "(1, 'Pump A', 'volumetric', 'PA1', 100, 12), (2, 'Pump B', 'syringe', 'PB2', 100, 12), "
               "(3, 'Pump C', 'PCA', 'PC3', 100, 12)"}));
    Database* db = currentDatabase();
    const QDateTime when(QDate(2024, 5, 6), QTime(10, 1, 0));
    struct Step
    {
        int testId;
        int status;
        QByteArray blob;
    };
    const QList<QList<Step>> steps = {
        {{235, 1, WindowResults::blob(WindowResults::flow())}, {253, 1, QByteArray()}},
        {{236, 2, WindowResults::blob(WindowResults::occlusion())}, {253, 1, QByteArray()}},
        {{237, 1, WindowResults::blob(WindowResults::pca())}, {253, 2, QByteArray()}}};
    for (int asset = 1; asset <= steps.size(); ++asset) {
        int setId = -1;
        for (const Step& step : steps.at(asset - 1)) {
            if (setId < 0) {
                ResultSetRow set;
                set.overallResult = step.status;
                set.date = when;
                set.testMode = 1;
                set.assetId = asset;
                set.assetMake = QStringLiteral("Halvern Irvena Make");
                set.assetModel = QStringLiteral("Halvern Irvena Model");
                set.testSequenceName = QStringLiteral("Sequence name");
                set.testerName = QStringLiteral("Halvern Irvena");
                set.testerSerialNo = QStringLiteral("[IRV-0042][Left]");
                set.baudRate = 921600;
                setId = db->createNewResultSet(set);
                QVERIFY(setId > 0);
            } else if (step.status == 2) {
                QVERIFY(db->setResultSetOverallResult(setId, 2));
            }
            const bool user = step.testId == 253;
            QVERIFY(db->createTest(setId, quint8(step.testId), step.status, 0.0, user ? 12.5 : 0.0, 0, -1, 0, 0, 0, 0,
                                   user ? QStringLiteral("Leakage") : QString(),
                                   user ? QStringLiteral("uA") : QString(), step.blob) > 0);
            db->updateLatestResultSetForAsset(asset, setId, when);
        }
    }
    QVERIFY(db->sqlStatus());
}

// Results stored through the remote window go to the analyser in a file and come back: each
// record finds its asset and the set it came from, though the import lays out a result's data
// otherwise than the window, so nothing is stored, and the report counts the three as holding
// no new results.
void TestKvdnUpload::programStoredSetsFoundAgain()
{
    storeAsTheRemoteWindow();
    QCOMPARE(count("Result"), 6);
    const QString path = m_dir.filePath(QStringLiteral("window.kvdn"));
    uploadImportedTwiceStoresNothing(path, QStringLiteral("SELECT * FROM ResultSet r JOIN Result t ON t.ResultSetId = r.Id "
                                                          "ORDER BY t.Id"));
    if (QTest::currentTestFailed())
        return;
    // Pump A's set held another user value: the file's is a new set of Pump A.
    QVERIFY(m_fixture.execute(m_db, {"UPDATE Result SET Result = 12.75 WHERE TestId = 253 AND ResultSetId = "
                                     "(SELECT Id FROM ResultSet WHERE AssetId = 1)"}));
    DownloadSummary summary;
    QVERIFY(import(path, &summary));
    QCOMPARE((QList<int>{summary.passCount, summary.failCount, summary.infoCount, summary.noNewResultsCount}),
             (QList<int>{1, 0, 0, 2}));
    QCOMPARE(count("ResultSet"), 4);
    QCOMPARE(count("Result"), 8);
    QCOMPARE(count("Asset"), 3);
    QCOMPARE(m_reports->count(), 0);
}

void TestKvdnUpload::occlusionLimitSameAfterRoundTrip_data()
{
    QTest::addColumn<double>("limit"); // in the file
    QTest::addColumn<float>("stored"); // in the stored result
    QTest::addColumn<int>("step");     // in the sequence step
    // A value the file's single-precision field cannot hold is the float nearest to it.
    QTest::newRow("just_below_900") << 899.9999999627471 << 900.0f << 900;
    QTest::newRow("just_above_900") << 900.0000000372529 << 900.0f << 900;
    QTest::newRow("float_below_900") << 899.99993896484375 << 899.99993896484375f << 899;
    QTest::newRow("half") << 899.5 << 899.5f << 899;
    QTest::newRow("just_below_121") << 120.99999999 << 121.0f << 121;
    QTest::newRow("just_below_zero") << -0.00000001 << -0.00000001f << 0;
}

// The occlusion upper limit of a file goes into the stored result and the sequence step by one
// rule: the step holds the whole part of what the result holds, and upload, import and upload
// again write the same file.
void TestKvdnUpload::occlusionLimitSameAfterRoundTrip()
{
    QFETCH(double, limit);
    QFETCH(float, stored);
    QFETCH(int, step);
    QVERIFY(import(writeFile(QStringLiteral("limits.kvdn"), header(0) + assetRecord(1, kvdnUploadOcclusion(limit, 75.5)))));
    IrvenaResultData result;
    QVERIFY(IrvenaResultData::decode(m_fixture.value(m_db, QStringLiteral("SELECT Data FROM Result")).toByteArray(), 236,
                                     result));
    QCOMPARE(result.pressureUpperLimit, stored);
    for (const char* statement : {"SELECT Data FROM TestSequence", "SELECT TestSequenceData FROM ResultSet"}) {
        QDataStream elements(m_fixture.value(m_db, QLatin1String(statement)).toByteArray());
        IrvenaFileFormat::prepareStream(elements);
        IrvenaSequence sequence;
        QVERIFY(readIrvenaSequenceElements(elements, sequence));
        QCOMPARE(sequence.tests.size(), 1);
        QCOMPARE(sequence.tests.at(0).occlusion.upperLimit, step);
        QCOMPARE(sequence.tests.at(0).occlusion.lowerLimit, 75);
    }
    // A sequence file's occlusion test takes the same whole part.
    IrvenaTestSettings item;
    item.kind = IrvenaTestSettings::Occlusion;
    item.occlusionUpperLimit = limit;
    QCOMPARE(IrvenaSequenceTest::fromFileItem(item, 1, 0).occlusion.upperLimit, step);
    uploadImportUploadSame();
}

ORVALIS_TEST_MAIN(TestKvdnUpload)
#include "tst_kvdnupload.moc"
