/*
 * Runs tester data records, built by hand or read from the fixture file, through ImportPnq and
 * checks the returned codes, the rows written and the errors reported. Every test gets a newly
 * opened database and a ReportCapture from init(), and cleanup() takes both away. Most tests go
 * through import(), which makes one ImportPnq per record. What a header record tells the asset
 * records after it is therefore held statically in ImportPnq, so a test that checks tester details
 * has to import the header first. The comparison thresholds are process-wide too, and both are
 * reset before and after each test.
 */
#include "RecordBytes.h"
#include "ReportCapture.h"
#include "StoreRefusals.h"
#include "TestHarness.h"
#include "database/RowsTestDatabase.h"

#include "database/ComparisonAlertThresholds.h"
#include "database/ThreadDatabaseConnection.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DownloadSummary.h"
#include "transfer/ImportPnq.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

using namespace RecordBytes;

namespace {

// An asset test record; the defaults are the first asset of the tester data fixture.
struct AssetRecord
{
    int overall = 1;
    // The year is stored low byte first: E9 07 is 0x07E9, or 2025. The dates set by other tests
    // follow the same layout.
    QByteArray when = hex("09 1E 0F 0E 03 E9 07"); // 09:30:15 14.03.2025
    const char* asset = "Infusion Pump 7";
    const char* serial = "SN4471";
    const char* location = "Ward 3";
    // An entry is the number of connections, the class and the name, so 01 02 is one connection of
    // class 2. A record has ten entries; the eight unused ones take three zero bytes each, which
    // gives the 24 at the end.
    QByteArray appliedParts = hex("01 02") + text("ECG leads") + hex("03 03") + text("Probe") + QByteArray(24, '\0');
    // Visual pass; earth bond 0.123 ohm, limit 0.2, pass.
    QByteArray results = hex("03 01 01  07 11 7B C0 C8 C0 01");

    // Joins the general data, the test sequence and the results into one framed record of type
    // 0x02. Fields are read when it is called, so a test changes them first and takes the bytes
    // afterwards.
    QByteArray bytes() const
    {
        QByteArray a;
        a.append(char(overall));
        a += when + hex("0C 00 02") + text(asset) + text("North Campus") + text("J. Moreau") + text("A1") +
             text("SVC-9") + text(location) + text("Acme Medical") + text("IP-200") + text("Volumetric pump") +
             text(serial) + text("City Hospital") + text("Annual check") + appliedParts + QByteArray(16, '\0');
        const QByteArray b = padded("Class I default", 26) + hex("01") + hex("02 01 06 11 02 C8 C0 01") + hex("02 FE");
        return frame(0x02, testBody(a, b, results));
    }
};

// The records of the tester data fixture, split by their length fields.
QList<QByteArray> fixtureRecords()
{
    // A file that cannot be opened gives an empty list, which newAsset() catches by checking the
    // size before it takes a record.
    QFile file(QStringLiteral(ORVALIS_SOURCE_DIR "/tests/testerdata/fixtures/sample.pnq"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return splitRecords(file.readAll());
}

// Counted before and after a refused record. Parent tables such as Client and Site are included
// because an asset record creates rows there as well, and a rollback has to remove those too.
const QStringList Tables = {"Client", "Site", "Location", "Equipment", "Asset", "AppliedPart", "Instrument",
                            "GlobalTestSequence", "TestSequence", "ResultSet", "Result"};

// What an importer said about one record, copied out because the importer ends with import().
struct Imported
{
    int result = -1;
    int recordType = 0;
    int assetStatus = 0;
    int instrumentType = 0;
    int assetId = 0;
    int sequenceFiling = -1;
    QString reason;
};

} // namespace

// Qt Test calls init() and cleanup() around each data row as well as each plain test, so no row
// sees what another stored and the checks can count on ids starting at 1.
class TestImportPnq : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newAsset();
    void sameRecordTwice();
    void recycledAssetReturns();
    void secondAssetWithOtherSerial();
    void electrosurgicalRecord();
    void powerGraphRun();
    void comparison_data();
    void comparison();
    void headers_data();
    void headers();
    void headerOfEarlierDownloadForgotten();
    void globalTestSequences();
    void damagedRecords_data();
    void damagedRecords();
    void unknownTypeBetweenGoodRecords();
    void recordNotStoredRolledBack_data();
    void recordNotStoredRolledBack();
    void sequenceNotStoredRolledBack_data();
    void sequenceNotStoredRolledBack();
    void importOnWorkerConnection();

private:
    // The default type 1 is what a "Halvern TX6/TX8" header yields. Header records are imported
    // with 0, since the type is known only once the header has been read.
    Imported import(const QByteArray& record, int instrumentType = 1);
    QList<int> tableCounts();

    RowsTestDatabase m_rows;
    // Held by pointer so that the capture lasts from init() to cleanup() of one test and its count
    // starts at zero each time.
    ReportCapture* m_reports = nullptr;
};

void TestImportPnq::initTestCase()
{
    // Built on this thread before any worker reads it.
    Zv::PnqTestElementDetails::instance();
}

// The static state is cleared before the database opens, so neither a header nor a threshold from
// an earlier test affects the first import. If opening fails, QVERIFY2 returns here and m_reports
// stays null, which the delete in cleanup() accepts.
void TestImportPnq::init()
{
    ImportPnq::resetExpectedRecordCount();
    ComparisonAlertThresholds::load(QByteArray());
    QVERIFY2(m_rows.open(QStringLiteral("import.db")), qPrintable(m_rows.lastError()));
    m_reports = new ReportCapture;
}

// Also clears the static state, because comparison() sets a threshold and many tests leave a
// header behind.
void TestImportPnq::cleanup()
{
    delete m_reports;
    m_reports = nullptr;
    m_rows.close();
    ComparisonAlertThresholds::load(QByteArray());
    ImportPnq::resetExpectedRecordCount();
}

// Parses one record with an importer of its own. Only the database and ImportPnq's static header
// and record count carry over from one call to the next. The getters are read after parse(), which
// is what fills them.
Imported TestImportPnq::import(const QByteArray& record, int instrumentType)
{
    ImportPnq importer(instrumentType, *m_rows.db());
    Imported got;
    got.result = importer.parse(record);
    got.recordType = importer.recordType();
    got.assetStatus = importer.assetStatus();
    got.instrumentType = importer.instrumentType();
    got.assetId = importer.assetId();
    got.sequenceFiling = importer.sequenceFiling();
    got.reason = importer.refusalReason();
    return got;
}

// Counts come in the order of Tables, so two lists can be compared directly.
QList<int> TestImportPnq::tableCounts()
{
    QList<int> counts;
    for (const QString& table : Tables)
        counts << m_rows.count(table);
    return counts;
}

// Every row a new asset makes, from the fixture's header and first asset record.
void TestImportPnq::newAsset()
{
    const QList<QByteArray> records = fixtureRecords();
    QCOMPARE(records.size(), 5);

    // The type passed in is 0 and the importer answers 1, so the value comes from the name in the
    // header.
    const Imported header = import(records.at(0), 0);
    QCOMPARE(header.result, 0);
    QCOMPARE(header.recordType, 0x55);
    QCOMPARE(header.instrumentType, 1);
    // The file splits into five records but the header announces 3: the two asset records and the
    // sequence at positions 1 to 3.
    QCOMPARE(ImportPnq::expectedRecordCount(), 3);
    QCOMPARE(m_rows.rows("SELECT InstrumentType, SerialNo, CalibrationDate, FirmwareVersion, BaudRate, DataBits, "
                         "Parity, StopBits FROM Instrument"),
             (QList<QVariantList>{{1, "TX-000123", "2025-03-14T00:00:00", "3.09", 57600, 8, 0, 0}}));

    // This is a second importer, yet the result set checked further down carries serial number
    // TX-000123 from the header imported above.
    const Imported asset = import(records.at(1));
    QCOMPARE(asset.result, 0);
    QCOMPARE(asset.recordType, 0x02);
    QCOMPARE(asset.assetStatus, 1);
    QCOMPARE(asset.assetId, 1);
    QCOMPARE(m_reports->count(), 0);

    QCOMPARE(m_rows.rows("SELECT Id, Name FROM Client"), (QList<QVariantList>{{1, "City Hospital"}}));
    QCOMPARE(m_rows.rows("SELECT Id, ClientId, Name FROM Site"), (QList<QVariantList>{{1, 1, "North Campus"}}));
    QCOMPARE(m_rows.rows("SELECT Id, SiteId, Name FROM Location"), (QList<QVariantList>{{1, 1, "Ward 3"}}));
    QCOMPARE(m_rows.rows("SELECT Manufacturer, Model, SerialNo, EquipmentClass FROM Equipment"),
             (QList<QVariantList>{{"Acme Medical", "IP-200", "SN4471", 1}}));
    // The retest date is the test date plus the retest period: 14.03.2025 and 12 months give
    // 14.03.2026, with the time of day kept.
    QCOMPARE(m_rows.rows("SELECT Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, "
                         "LatestResultSetId, RetestPeriod, RetestDate FROM Asset"),
             (QList<QVariantList>{{"Infusion Pump 7", "Volumetric pump", "SVC-9", "SN4471", 1, 1, 1, 12,
                                   "2026-03-14T09:30:15"}}));
    // NULL marks an asset that is not in the recycle bin; recycledAssetReturns() covers the other
    // state.
    QVERIFY(m_rows.value("SELECT DeletedLocation FROM Asset").isNull());
    // Only the two named entries become rows; the eight blank ones are left out here, although the
    // blob in the result set keeps all ten.
    QCOMPARE(m_rows.rows("SELECT AssetId, Name, ConnectionClass, Connection, NumConnections FROM AppliedPart "
                         "ORDER BY Connection"),
             (QList<QVariantList>{{1, "ECG leads", 2, 0, 1}, {1, "Probe", 3, 1, 3}}));
    // Sequence data keeps the byte order of the record: the limit of 0.2 is C8 C0 here, while the
    // Data column of Result holds it turned round as C0 C8.
    QCOMPARE(m_rows.rows("SELECT Name, AssetId, Data, InstrumentType FROM TestSequence"),
             (QList<QVariantList>{{"Class I default", 1, hex("02 01 06 11 02 C8 C0 01 08 30 02 88 13 10 27 03"), 1}}));

    // The applied-parts blob: 32-bit count 10, big-endian; ten entries of connections, class, name.
    const QByteArray blob = hex("00 00 00 0A"
                                "01 02 45 43 47 20 6C 65 61 64 73 00"
                                "03 03 50 72 6F 62 65 00"
                                "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    // The result set holds its own copy of the names and tester details. Two things differ from
    // the source rows: the description is empty although the asset has one, and the serial port
    // settings are 0 although the Instrument row has 57600 and 8.
    QCOMPARE(m_rows.rows("SELECT OverallResult, Date, RetestPeriod, TestType, TestMode, AssetId, SiteName, UserName, "
                         "TestCode, ServiceCode, LocationName, AssetMake, AssetModel, AssetDescription, "
                         "AssetSerialNo, ClientName, Comments, APModulesData, TestSequenceName, TestSequenceData, "
                         "TesterType, TesterSerialNo, CalibrationDate, FirmwareVersion, BaudRate, DataBits, Parity, "
                         "StopBits FROM ResultSet"),
             (QList<QVariantList>{{1, "2025-03-14T09:30:15", 12, 0, 2, 1, "North Campus", "J. Moreau", "A1", "SVC-9",
                                   "Ward 3", "Acme Medical", "IP-200", "", "SN4471", "City Hospital",
                                   "Annual check", blob, "Class I default",
                                   hex("02 01 06 11 02 C8 C0 01 08 30 02 88 13 10 27 03"), 1, "TX-000123",
                                   "2025-03-14T00:00:00", "3.09", 0, 0, 0, 0}}));

    // One row per result; Data holds each element in the stored, big-endian form.
    const QList<QVariantList> results =
        m_rows.rows("SELECT ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, ResultGreaterThan, "
                    "SingleFaultCondition, MainsPolarity, PatientConnection, PatientAuxConnection, CustomName, "
                    "CustomUnits, hex(Data) FROM Result ORDER BY Id");
    QCOMPARE(results.size(), 4);
    // Result set, test id, status and stored bytes. An element begins with its own length and then
    // the test id: 07 11 is seven bytes for test 17, and 0D FD is thirteen bytes for test 253.
    const QList<QVariantList> keyColumns = {
        {1, 1, 1, "030101"},
        {1, 17, 1, "0711C07BC0C801"},
        {1, 48, 1, "083045DC13880100"},
        {1, 253, 1, "0DFD4C65616B006D4100C9C401"}};
    for (int i = 0; i < results.size(); ++i) {
        const QVariantList& row = results.at(i);
        // Index 13 is hex(Data), the last column of the query.
        QCOMPARE((QVariantList{row.at(0), row.at(1), row.at(2), row.at(13)}), keyColumns.at(i));
    }
    // In the stored word C07B the low 14 bits are 123, counted in thousandths, which gives 0.123.
    // In 45DC they are 1500, counted in tenths, which gives 150.0. The database returns doubles,
    // so they are narrowed to float to compare with the float literals.
    QCOMPARE(float(results.at(1).at(4).toDouble()), 0.123f);
    QCOMPARE(float(results.at(1).at(3).toDouble()), 0.2f);
    QCOMPARE(float(results.at(2).at(4).toDouble()), 150.0f);
    // Name and units are zero-terminated text inside the element: 4C 65 61 6B 00 is "Leak" and 6D
    // 41 00 is "mA".
    QCOMPARE(results.at(3).at(11).toString(), QStringLiteral("Leak"));
    QCOMPARE(results.at(3).at(12).toString(), QStringLiteral("mA"));
    // The earth bond carries no condition, connection or name: NULL columns.
    for (int column : {5, 6, 7, 8, 9, 10, 11, 12})
        QVERIFY2(results.at(1).at(column).isNull(), qPrintable(QString::number(column)));
}

// The same record again: nothing new of the results, but the asset's rows are written again.
void TestImportPnq::sameRecordTwice()
{
    const QList<QByteArray> records = fixtureRecords();
    QCOMPARE(import(records.at(0), 0).result, 0);
    QCOMPARE(import(records.at(1)).assetStatus, 1);
    // Changing and deleting these rows by hand makes the second import visible: unless it writes
    // them again, the edited text stays and the two tables stay empty.
    QVERIFY(m_rows.execute({"UPDATE Asset SET Description='edited', ServiceCode='X'", "DELETE FROM AppliedPart",
                            "DELETE FROM TestSequence"}));

    // The repeat succeeds with result 0 and still names asset 1; only the status tells that no
    // results were added. The counts of one result set and four results below confirm it.
    const Imported again = import(records.at(1));
    QCOMPARE(again.result, 0);
    QCOMPARE(again.assetStatus, int(DownloadSummary::NoNewResults));
    QCOMPARE(again.assetId, 1);
    QCOMPARE(m_rows.rows("SELECT Description, ServiceCode FROM Asset"),
             (QList<QVariantList>{{"Volumetric pump", "SVC-9"}}));
    QCOMPARE(m_rows.count("AppliedPart"), 2);
    QCOMPARE(m_rows.count("TestSequence"), 1);
    QCOMPARE(m_rows.count("ResultSet"), 1);
    QCOMPARE(m_rows.count("Result"), 4);
    QCOMPARE(m_rows.count("Asset"), 1);
}

// A record for an asset in the recycle bin takes it out again instead of adding a second one, and
// moves it to the location the record names.
void TestImportPnq::recycledAssetReturns()
{
    QCOMPARE(import(headerRecord("Halvern TX6/TX8"), 0).result, 0);
    QCOMPARE(import(AssetRecord().bytes()).assetId, 1);
    m_rows.db()->moveAssetsToRecycleBin({1});
    QVERIFY(!m_rows.value("SELECT DeletedLocation FROM Asset").isNull());

    // The later date, 10:00 on 01.04.2025, makes this a new test of the asset and not the repeat
    // that sameRecordTwice() covers.
    AssetRecord moved;
    moved.location = "Ward 5";
    moved.when = hex("0A 00 00 01 04 E9 07");
    const Imported back = import(moved.bytes());
    QCOMPARE(back.assetId, 1);
    QVERIFY(m_rows.value("SELECT DeletedLocation FROM Asset").isNull());
    QCOMPARE(m_rows.value("SELECT l.Name FROM Asset a JOIN Location l ON l.Id=a.LocationId").toString(),
             QStringLiteral("Ward 5"));
}

// The same name with another serial number is another asset.
void TestImportPnq::secondAssetWithOtherSerial()
{
    QCOMPARE(import(headerRecord("Halvern TX6/TX8"), 0).result, 0);
    QCOMPARE(import(AssetRecord().bytes()).assetId, 1);
    // Everything except the serial number, including name, location and date, equals the first
    // record, so the serial number alone decides that this is a second asset.
    AssetRecord other;
    other.serial = "SN9999";
    QCOMPARE(import(other.bytes()).assetId, 2);
    QCOMPARE(m_rows.count("Asset"), 2);
    QCOMPARE(m_rows.count("ResultSet"), 2);
}

// The fixture's electrosurgical record: its two graph points are one row, its status the report's.
void TestImportPnq::electrosurgicalRecord()
{
    const QList<QByteArray> records = fixtureRecords();
    QCOMPARE(import(records.at(0), 0).result, 0);
    const Imported esu = import(records.at(2));
    QCOMPARE(esu.assetStatus, 2);
    // A graph point is 22 bytes long, so the 44 bytes of test 227 are the two points joined in one
    // row. The other two tests keep a row each.
    QCOMPARE(m_rows.rows("SELECT TestId, Status, length(Data) FROM Result ORDER BY Id"),
             (QList<QVariantList>{{224, 1, 7}, {227, 2, 44}, {32, 1, 7}}));
    QCOMPARE(m_rows.value("SELECT ClientName FROM ResultSet").toString(), QStringLiteral("City Hospital"));
}

// Eleven points of a power graph, the fourth failed and the sixth skipped: one row, Fail.
void TestImportPnq::powerGraphRun()
{
    // Builds the points twice, as the tester sends them and as they are stored. Two-byte values
    // are turned round, so 2C 01 becomes 01 2C; length, test id and status are single bytes and
    // stay put.
    QByteArray points;
    QByteArray stored;
    for (int i = 1; i <= 11; ++i) {
        const QByteArray status = i == 4 ? "02" : i == 6 ? "03" : "01";
        // The load runs from 0x11 to 0x1B, always two hex digits, so each point has its own value
        // and a lost or swapped point would show in the comparison.
        const QByteArray load = QByteArray::number(0x10 + i, 16);
        points += hex(("16 E3 " + status + " 2C 01 " + load + " 00 3E 97 20 03 C8 00 90 01 82 C5 78 00 50 00 0B").constData());
        stored += hex(("16 E3 " + status + " 01 2C 00 " + load + " 97 3E 03 20 00 C8 01 90 C5 82 00 78 00 50 0B").constData());
    }
    QCOMPARE(import(headerRecord("Halvern Calvor"), 0).instrumentType, 128);
    AssetRecord record;
    record.overall = 2;
    record.results = points;
    const Imported graph = import(record.bytes(), 128);
    QCOMPARE(graph.assetStatus, 2);
    // One failed point is enough to make the row Fail; the passes and the skipped point after it
    // do not change that. The Data column holds all eleven points in order.
    QCOMPARE(m_rows.rows("SELECT TestId, Status, Data FROM Result"), (QList<QVariantList>{{227, 2, stored}}));
}

void TestImportPnq::comparison_data()
{
    QTest::addColumn<int>("overall");
    QTest::addColumn<QByteArray>("when");
    QTest::addColumn<QByteArray>("earthBond");
    QTest::addColumn<int>("assetStatus");
    QTest::addColumn<int>("storedOverall");
    QTest::addColumn<int>("storedEarthBondStatus");
    QTest::addColumn<int>("latestSet");

    // 10:00 on 01.04.2025, after the first set's date of 14.03.2025; the January date lies before
    // it.
    const QByteArray april = hex("0A 00 00 01 04 E9 07");
    const QByteArray january = hex("0A 00 00 01 01 E9 07");
    // The first set measured 0.123 ohm; the threshold is 0.1 ohm.
    QTest::newRow("previous_without_alert") << 1 << april << hex("82 C0") << 1 << 1 << 1 << 2;  // 0.130
    // 0.500 - 0.123 = 0.377 exceeds the threshold of 0.1, while the 0.007 of the row above does
    // not. The reading is also over its limit of 0.2, but the record's status byte says pass, so
    // the 5 comes from the comparison alone.
    QTest::newRow("previous_with_alert") << 1 << april << hex("F4 C1") << 5 << 5 << 5 << 2;     // 0.500
    // A failed set stays failed and is counted as failed.
    QTest::newRow("failed_set_with_alert") << 2 << april << hex("F4 C1") << 2 << 2 << 5 << 2;
    // An older set arriving late is not compared with the newer one and changes no latest.
    QTest::newRow("older_set_not_compared") << 1 << january << hex("F4 C1") << 1 << 1 << 1 << 1;
}

// Imports a first set from the default record and a second one from the data row, then checks the
// status returned, the status stored for the set and its earth bond, and which set the asset calls
// its latest.
void TestImportPnq::comparison()
{
    QFETCH(int, overall);
    QFETCH(QByteArray, when);
    QFETCH(QByteArray, earthBond);
    QFETCH(int, assetStatus);
    QFETCH(int, storedOverall);
    QFETCH(int, storedEarthBondStatus);
    QFETCH(int, latestSet);

    // Has to be set before the second import, since init() has just cleared the thresholds and the
    // comparison is made while a record is stored.
    ComparisonAlertThresholds::setResistanceAbsolute(0.1);
    QCOMPARE(import(headerRecord("Halvern TX6/TX8"), 0).result, 0);
    // No previous set: the record's own result.
    QCOMPARE(import(AssetRecord().bytes()).assetStatus, 1);

    AssetRecord second;
    second.overall = overall;
    second.when = when;
    // The same visual check and earth bond as the default record, with only the measured value
    // exchanged; the limit and the pass status stay.
    second.results = hex("03 01 01  07 11") + earthBond + hex("C8 C0 01");
    const Imported got = import(second.bytes());
    QCOMPARE(got.assetStatus, assetStatus);
    // In the failed row the set keeps 2 although its earth bond is stored as 5: an alert replaces
    // a pass, not a failure.
    QCOMPARE(m_rows.rows("SELECT Id, OverallResult FROM ResultSet ORDER BY Id"),
             (QList<QVariantList>{{1, 1}, {2, storedOverall}}));
    QCOMPARE(m_rows.rows("SELECT TestId, Status FROM Result WHERE ResultSetId=2 ORDER BY Id"),
             (QList<QVariantList>{{1, 1}, {17, storedEarthBondStatus}}));
    QCOMPARE(m_rows.value("SELECT LatestResultSetId FROM Asset").toInt(), latestSet);
    // The earlier set is never touched.
    QCOMPARE(m_rows.value("SELECT count(*) FROM Result WHERE ResultSetId=1 AND Status<>1").toInt(), 0);
}

void TestImportPnq::headers_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("instrumentType");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<int>("instruments");

    // Name and serial number only: the length is 42, below the 43 that carry a count.
    QTest::newRow("short_header_no_count") << headerRecord("Halvern TX6/TX8", nullptr) << 0 << 1 << -1 << 1;
    // An unknown name leaves the type at 0 and the count at -1, and adds no Instrument row.
    QTest::newRow("unknown_name_refused") << headerRecord("Halvern Zephyr") << 1 << 0 << -1 << 0;
    QTest::newRow("esa_ex9_plus_accepted") << headerRecord("Halvern ESA-EX9+", "12") << 0 << 64 << 12 << 1;
    // This name is recognised, so the type 512 is returned, but the header is refused all the
    // same. A known type is therefore no sign that a header was accepted.
    QTest::newRow("infusion_analyser_refused") << headerRecord("Halvern Irvena") << 1 << 512 << -1 << 0;
    // An announced count of 0 is kept as 0 and stays distinct from -1, which stands for no count.
    QTest::newRow("no_records_announced") << headerRecord("Halvern Presk", "0") << 0 << 4 << 0 << 1;
}

void TestImportPnq::headers()
{
    QFETCH(QByteArray, record);
    QFETCH(int, result);
    QFETCH(int, instrumentType);
    QFETCH(int, expectedCount);
    QFETCH(int, instruments);

    const Imported got = import(record, 0);
    QCOMPARE(got.result, result);
    QCOMPARE(got.recordType, 0x55);
    QCOMPARE(got.instrumentType, instrumentType);
    QCOMPARE(ImportPnq::expectedRecordCount(), expectedCount);
    QCOMPARE(m_rows.count("Instrument"), instruments);
    // A refused header is reported with code 12 and empty details; nothing else is reported.
    QCOMPARE(m_reports->count(), result);
    // The result is 1 for a refused header and 0 otherwise, so it also served as the expected
    // number of reports above. The reason stays empty here, unlike for the records in
    // damagedRecords(), which give a reason and report nothing.
    if (result) {
        QVERIFY(m_reports->has(3, 12));
        QCOMPARE(m_reports->reports().first().text, QString());
        QVERIFY(got.reason.isEmpty());
    }
}

// A download starts afresh: an asset record before any header of its own does not take the
// tester details of an earlier download's instrument.
void TestImportPnq::headerOfEarlierDownloadForgotten()
{
    QCOMPARE(import(headerRecord("Halvern TX6/TX8", "5", "OLD-1"), 0).result, 0);
    // Clears the announced count and the stored header together, as the next two checks show.
    ImportPnq::resetExpectedRecordCount();
    QCOMPARE(ImportPnq::expectedRecordCount(), -1);
    QCOMPARE(ImportPnq::currentHeader().serialNumber, QString());

    QCOMPARE(import(AssetRecord().bytes()).assetStatus, 1);
    const QList<QVariantList> tester =
        m_rows.rows("SELECT TesterSerialNo, CalibrationDate, FirmwareVersion, TesterType FROM ResultSet");
    // The record is stored even without a header. The tester type is 0 although the importer was
    // given type 1, so that column is filled from the header and not from the constructor
    // argument.
    QCOMPARE(tester.size(), 1);
    QVERIFY(tester.first().at(0).toString().isEmpty());
    QVERIFY(tester.first().at(1).isNull());
    QVERIFY(tester.first().at(2).isNull());
    QCOMPARE(tester.first().at(3).toInt(), 0);
}

// A sequence record replaces the type, class and data of the sequence of that name of the
// downloading instrument's type, or of a type that shares its sequences (a TX8's finds a
// TX6/TX8's); another instrument's sequence of that name stays as it was, and a new name adds a row.
void TestImportPnq::globalTestSequences()
{
    const QByteArray rem = hex("07 E0 AB 90 01 64 00");
    // Two sequences share a name but belong to types 1 and 128, so the import below has to choose
    // by type as well as by name.
    QVERIFY(m_rows.execute({"INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                            "VALUES (6, 'ESA check', 2, x'0201', 1), (7, 'ESA check', 2, x'0201', 128)"}));
    const Imported replaced = import(sequenceRecord("ESA check", 0, rem), 128);
    QCOMPARE(replaced.result, 0);
    QCOMPARE(replaced.recordType, 0x10);
    const Imported added = import(sequenceRecord("Class II", 2, hex("02 01")), 128);
    QCOMPARE(added.result, 0);
    QCOMPARE(m_rows.rows("SELECT Id, Name, EquipmentClass, Data, InstrumentType FROM GlobalTestSequence ORDER BY Id"),
             (QList<QVariantList>{{6, "ESA check", 2, hex("02 01"), 1},
                                  {7, "ESA check", 0, rem, 128},
                                  {8, "Class II", 2, hex("02 01"), 128}}));
    // The fixture's sequence record, byte for byte as written by hand, downloaded from a TX8.
    QCOMPARE(import(fixtureRecords().at(3), 2).recordType, 0x10);
    // Still three rows: the record from type 2 took over row 6, whose type changes from 1 to 2,
    // and left the row of type 128 alone.
    QCOMPARE(m_rows.rows("SELECT Id, InstrumentType FROM GlobalTestSequence ORDER BY Id"),
             (QList<QVariantList>{{6, 2}, {7, 128}, {8, 128}}));
}

// Each row damages a record in one place and names a fragment of the reason the reader should
// give, so a record refused for another cause does not pass.
void TestImportPnq::damagedRecords_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("reason");

    const QByteArray good = AssetRecord().bytes();
    QByteArray wrongStart = good;
    wrongStart[0] = char(0x61);
    QTest::newRow("wrong_start_byte") << wrongStart << "0x61";
    QTest::newRow("truncated_body") << good.left(good.size() - 10) << "only";
    // Five bytes end before the 8 that the reason mentions, so the reader stops before it gets to
    // a body.
    QTest::newRow("cut_in_header") << good.left(5) << "8 bytes";
    // Block A's length field below its minimum.
    QByteArray badBlock = frame(0x02, hex("01 00") + QByteArray(60, '\0'));
    QTest::newRow("block_length_out_of_range") << badBlock << "block";
    // The frame is complete here, but its body holds only 12 bytes of the name.
    QTest::newRow("header_record_cut") << frame(0x55, padded("Halvern TX6/TX8", 12)) << "info record";
    QTest::newRow("nothing") << QByteArray() << "ends";
}

// A record the reader refuses stores nothing and is refused like an unsupported header.
void TestImportPnq::damagedRecords()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, reason);
    QCOMPARE(import(headerRecord("Halvern TX6/TX8"), 0).result, 0);
    // Taken after the header import, whose Instrument row belongs to the starting state.
    const QList<int> before = tableCounts();

    const Imported got = import(record);
    QCOMPARE(got.result, 1);
    QVERIFY2(got.reason.contains(reason), qPrintable(got.reason));
    // Status -1 and asset 0 mean that storing was never reached. A record the database refuses
    // gives NotStored and asset -1 instead, as recordNotStoredRolledBack() checks.
    QCOMPARE(got.assetStatus, -1);
    QCOMPARE(got.assetId, 0);
    QCOMPARE(tableCounts(), before);
    // The import reports nothing itself; the download reports the unreadable data.
    QCOMPARE(m_reports->count(), 0);
    // A transaction left open would draw the next record into it.
    QVERIFY(!m_rows.db()->inTransaction());
}

// One stream: an asset, a record of a type nobody knows, the end record.
void TestImportPnq::unknownTypeBetweenGoodRecords()
{
    QCOMPARE(import(headerRecord("Halvern TX6/TX8"), 0).result, 0);
    const QByteArray bytes = AssetRecord().bytes() + frame(0x33, hex("01 02 03")) + endRecord();
    // All three records are read from this one stream, so each parse has to stop exactly where the
    // next record starts. QDataStream reads big-endian by default, while the records are
    // little-endian.
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);

    QList<int> types;
    QList<int> results;
    for (int i = 0; i < 3; ++i) {
        // The expected warning is announced just before the parse that causes it. Qt Test fails
        // the test if the message does not come.
        if (i == 1)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tester data record of unknown type")));
        ImportPnq importer(1, *m_rows.db());
        results << importer.parse(stream);
        types << importer.recordType();
    }
    // An unknown type counts as success and is stepped over; the end record read after it shows
    // that the position was right.
    QCOMPARE(results, (QList<int>{0, 0, 0}));
    QCOMPARE(types, (QList<int>{0x02, 0x33, 0xAA}));
    QVERIFY(stream.atEnd());
    QCOMPARE(m_rows.count("Asset"), 1);
    QCOMPARE(m_rows.count("Result"), 2);
}

void TestImportPnq::recordNotStoredRolledBack_data()
{
    // What the database refuses for a failed asset's result set.
    StoreRefusals::addColumns();
    StoreRefusals::addInsertRefused("statement_refused", QStringLiteral("ResultSet"),
                                    QStringLiteral("NEW.OverallResult = 2"));
    // Here the insert itself goes through and the error comes only at the commit, when all the
    // rows of the record have already been written.
    StoreRefusals::addCommitRefused("commit_refused", QStringLiteral("ResultSet"),
                                    QStringLiteral("NEW.OverallResult = 2"));
}

// An asset record the database does not keep (a statement or the commit refused, reported) is
// rolled back whole, its parse says so, it has no asset and is not stored (7), never one without
// results (-1); the next record is stored.
void TestImportPnq::recordNotStoredRolledBack()
{
    QFETCH(QStringList, refusal);
    QFETCH(QString, reported);
    // Returns the error text of setting up the refusal, empty when it is in place. The condition
    // looks at OverallResult = 2, so the failed record is refused and the passing one after it is
    // not.
    const QString refusing = StoreRefusals::apply(m_rows.db()->connection(), refusal);
    QVERIFY2(refusing.isEmpty(), qPrintable(refusing));
    QCOMPARE(import(headerRecord("Halvern TX6/TX8"), 0).result, 0);
    const QList<int> before = tableCounts();

    AssetRecord failed;
    failed.overall = 2;
    const Imported refused = import(failed.bytes());
    QCOMPARE(refused.result, int(ImportPnq::NotStored));
    QCOMPARE(refused.assetStatus, int(DownloadSummary::NotStored));
    // The asset row was written before the result set was refused, so its id went with the
    // rollback and must not be handed out.
    QCOMPARE(refused.assetId, -1);
    QCOMPARE(tableCounts(), before);
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().at(0).code, 768);
    QVERIFY2(m_reports->reports().at(0).text.contains(reported), qPrintable(m_reports->reports().at(0).text));

    AssetRecord next;
    next.asset = "Infusion Pump 8";
    next.serial = "SN4472";
    const Imported stored = import(next.bytes());
    QCOMPARE(stored.assetStatus, 1);
    // Only a positive id is required, because the rolled-back insert makes the exact number
    // unimportant.
    QVERIFY(stored.assetId > 0);
    QCOMPARE(m_rows.rows("SELECT Name FROM Asset"), (QList<QVariantList>{{"Infusion Pump 8"}}));
    QCOMPARE(m_rows.count("Result"), 2);
    // Still the one report from the refused record: storing the next one added none.
    QCOMPARE(m_reports->count(), 1);
}

void TestImportPnq::sequenceNotStoredRolledBack_data()
{
    // The condition names one sequence, so "ESA check" can be stored while the refusal is still in
    // place.
    StoreRefusals::addBoth(QStringLiteral("GlobalTestSequence"), QStringLiteral("NEW.Name = 'Class II'"));
}

// A sequence record the database does not keep (a statement or the commit refused, reported) is
// rolled back and not stored; the next sequence is stored, and one held already as it came is
// held.
void TestImportPnq::sequenceNotStoredRolledBack()
{
    QFETCH(QString, reported);
    const QString refusing = StoreRefusals::applyCurrent(m_rows.db()->connection());
    QVERIFY2(refusing.isEmpty(), qPrintable(refusing));
    QCOMPARE(import(headerRecord("Halvern TX6/TX8"), 0).result, 0);
    const QList<int> before = tableCounts();

    const Imported refused = import(sequenceRecord("Class II", 2, hex("02 01")));
    QCOMPARE(refused.result, int(ImportPnq::NotStored));
    QCOMPARE(refused.recordType, 0x10);
    QCOMPARE(refused.sequenceFiling, int(DownloadSummary::SequenceNotStored));
    QCOMPARE(tableCounts(), before);
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().at(0).code, 768);
    QVERIFY2(m_reports->reports().at(0).text.contains(reported), qPrintable(m_reports->reports().at(0).text));

    const QByteArray next = sequenceRecord("ESA check", 1, hex("02 01"));
    // The same bytes are imported twice: the first time the sequence is stored, the second time it
    // is found unchanged and reported as held, with no second row.
    QCOMPARE(import(next).sequenceFiling, int(DownloadSummary::SequenceStored));
    QCOMPARE(import(next).sequenceFiling, int(DownloadSummary::SequenceHeld));
    QCOMPARE(m_rows.rows("SELECT Name FROM GlobalTestSequence"), (QList<QVariantList>{{"ESA check"}}));
    QCOMPARE(m_reports->count(), 1);
}

// A worker stores through a connection of its own, never the one of the thread that made the
// database.
void TestImportPnq::importOnWorkerConnection()
{
    const QList<QByteArray> records = fixtureRecords();
    QList<int> statuses;
    QString openError;
    // The lambda writes to local variables by reference. They may be read only after wait() has
    // returned, and the thread object may be deleted only then.
    QThread* worker = QThread::create([&] {
        ThreadDatabaseConnection own(*m_rows.db(), QStringLiteral("import test"));
        if (!own.isOpen()) {
            // A QVERIFY in here would return only from the lambda, so the error text is carried
            // out and checked on the main thread.
            openError = own.openError();
            return;
        }
        for (int i = 0; i < records.size(); ++i) {
            ImportPnq importer(1, own);
            // The record type is known only after parse(), hence the order of the two conditions.
            // Header, sequence and end records add no status.
            if (importer.parse(records.at(i)) == 0 && importer.recordType() == 0x02)
                statuses << importer.assetStatus();
        }
    });
    worker->start();
    QVERIFY(worker->wait(120000));
    delete worker;
    QVERIFY2(openError.isEmpty(), qPrintable(openError));
    QCOMPARE(statuses, (QList<int>{1, 2}));
    QCOMPARE(m_rows.count("Asset"), 2);
    // Four results from the first asset record and three from the electrosurgical one, read
    // through the main thread's connection after the worker has closed its own.
    QCOMPARE(m_rows.count("Result"), 7);
    QCOMPARE(m_rows.count("GlobalTestSequence"), 1);
    QCOMPARE(m_reports->count(), 0);
}

ORVALIS_TEST_MAIN(TestImportPnq)
#include "tst_importpnq.moc"
