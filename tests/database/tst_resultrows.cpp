/*
 * Runs Database's operations on result sets, test results and test sequences against a test
 * database, and checks what SQL then finds in the tables. init() opens the database before a test
 * function or data row and cleanup() closes it after, so ids and counts start over. Most tests
 * call addAsset() first, because a stored result set refers to asset 1, then storeSet() or
 * ResultSetArgs for the set and a Database call for the rest. The Database object also carries an
 * SQL status: a failure turns it bad, many operations then refuse to work, and tests read or reset
 * it to tell a failure from an ordinary "nothing done".
 */
#include "ReportCapture.h"
#include "RowsTestDatabase.h"
#include "TestHarness.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/ResultRows.h"
#include "database/ResultSetRow.h"
#include "testerdata/PnqResultElements.h"
#include "testerdata/PnqResultRow.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <utility>

namespace {

// A default-constructed QString is null, while Empty below is present but has no characters. The
// two compare equal as strings, so tests that care about the difference ask the database with IS
// NULL, ifnull() or isNull().
const QString Null;
const QString Empty = QStringLiteral("");
// The level that the captured reports are compared with when a statement fails or an asset is not
// found.
const int Fatal = 5;

// The values of a result set as a caller hands them over; each test changes what it looks at.
struct ResultSetArgs : ResultSetRow
{
    // The place names and serial number differ from those addAsset() writes ("Site" against
    // 'North', "SN" against 'SN-1'), so a value taken from the asset can be told from one kept as
    // given. assetId 1 needs addAsset() to have run. The blanks around the firmware version are
    // deliberate: storedValuesFollowTheirRules() expects "1.2" back.
    ResultSetArgs()
    {
        overallResult = 1;
        date = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        retestPeriod = 12;
        testType = 2;
        testMode = 2;
        assetId = 1;
        siteName = QStringLiteral("Site");
        userName = QStringLiteral("jo");
        testCode = QStringLiteral("T1");
        serviceCode = QStringLiteral("SC");
        locationName = QStringLiteral("Room");
        assetMake = QStringLiteral("Merrow");
        assetModel = QStringLiteral("X1");
        assetSerialNo = QStringLiteral("SN");
        clientName = QStringLiteral("Client");
        comments = QStringLiteral("ok");
        appliedPartsData = QByteArray::fromHex("00000000");
        testSequenceName = QStringLiteral("Seq");
        testSequenceData = QByteArray::fromHex("0311ff");
        testerName = QStringLiteral("Halvern TX8");
        testerSerialNo = QStringLiteral("T-9");
        calibrationDate = QDateTime(QDate(2023, 11, 30), QTime(0, 0));
        firmwareVersion = QStringLiteral(" 1.2 ");
        baudRate = 9600;
        dataBits = 8;
        parity = 0;
        stopBits = 1;
    }

    // Returns the id of the new row, or -1 when nothing was stored, be it because the insert was
    // refused or because the SQL status was already bad.
    int store(Database* db) const { return db->createNewResultSet(*this); }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row of it.
class TestResultRows : public QObject
{
    Q_OBJECT

private:
    // Opened and closed around each test function and each data row. Tests lean on the empty
    // start: failedBatchRollsBackWithoutAReport() expects its first result set to get id 1, and
    // others count whole tables.
    RowsTestDatabase m_rows;

    Database* db() { return m_rows.db(); }
    void run(const QString& statement)
    {
        // The query goes straight to the connection and past Database's own methods, so a test can
        // drop a table or add rows without Database reporting anything or skipping the statement
        // over a bad status.
        QSqlQuery query(db()->connection());
        // QVERIFY2 returns from this helper, not from the test that called it. After a failure the
        // test is marked as failed but goes on with its next line.
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    // Gives the first row. Where the query yields no row, value(0) falls back to an empty list, so
    // a comparison with expected values fails instead of reading past the end.
    QVariantList row(const QString& statement) { return m_rows.rows(statement).value(0); }
    // Asset 1 "Pump" under Acme / North / ICU, with equipment of class 2 and the retest period.
    void addAsset(const QString& retestPeriod = QStringLiteral("12"))
    {
        // The rows go in from the outermost place inwards, so that the row an id refers to is
        // there before the row that uses it. The period is pasted in as SQL text, not bound as a
        // value: "12" becomes a number, and "NULL" a real NULL, which the null_period case needs.
        QVERIFY(m_rows.execute({
            QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Acme')"),
            QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')"),
            QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'ICU')"),
            QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, EquipmentClass) VALUES (1, 'Merrow', 2)"),
            QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId, RetestPeriod) "
                           "VALUES (1, 'Pump', 'SN-1', 1, 1, %1)")
                .arg(retestPeriod),
        }));
    }
    // Stores a set for asset 1 in which only the date differs from the defaults. Call addAsset()
    // first, or the insert is refused and -1 comes back.
    int storeSet(const QDateTime& date)
    {
        ResultSetArgs args;
        args.date = date;
        return args.store(db());
    }
    // A leakage result with its conditions and a user test with its texts, from a record as a
    // tester carries them (little-endian, with the terminator).
    static QList<Zv::PnqResultRow> downloadedRows()
    {
        // Each element starts with its length, the length byte included: 08 covers the eight bytes
        // of the first, whose 30 is test id 48, and 0D the thirteen of the second, whose FD is
        // test id 253. The second holds the zero-terminated texts "Leak" and "mA". 02FF closes the
        // record. downloadedResultsKeepTheirNulls() expects exactly these ids and texts.
        const QByteArray record = QByteArray::fromHex("0830F4C1E843911F"
                                                      "0DFD4C65616B006D4100C4C951"
                                                      "02FF");
        // The list holds pointers that this function has to free.
        Zv::PnqResultElementList elements;
        QDataStream stream(record);
        stream.setVersion(QDataStream::Qt_4_8);
        // Has to be set before reading, since QDataStream takes numbers as big-endian by default
        // and the record has them the other way round.
        stream.setByteOrder(QDataStream::LittleEndian);
        Zv::readResultElements(stream, elements);
        // The rows must be built before qDeleteAll() frees the elements. From then on callers work
        // with the rows alone.
        const QList<Zv::PnqResultRow> rows = Zv::PnqResultRow::fromElements(elements);
        qDeleteAll(elements);
        return rows;
    }
    // The two columns that updateLatestResultSetForAsset() keeps in step, id first, so a test can
    // compare both in one go and notice if just one of them moved.
    QVariantList latest() { return row(QStringLiteral("SELECT LatestResultSetId, RetestDate FROM Asset WHERE Id=1")); }

private slots:
    // If this check fails, Qt Test skips the test function, so no test works on a database that
    // did not open.
    void init() { QVERIFY2(m_rows.open(QStringLiteral("results.db")), qPrintable(m_rows.lastError())); }
    void cleanup() { m_rows.close(); }

    void placeNamesAreCopiedFromTheAsset_data()
    {
        QTest::addColumn<QString>("clientName");
        QTest::addColumn<QString>("siteName");
        QTest::addColumn<QString>("locationName");
        QTest::addColumn<QString>("serialNo");
        QTest::addColumn<QString>("stored"); // client|site|location|serial, '~' for NULL

        // The asset has a value for all four fields, yet none replaces one that was given. A
        // stored set thus keeps the place and serial number the asset had when it was tested.
        QTest::newRow("all_given_are_kept") << "Old Client" << "Old Site" << "Old Room" << "SN-0"
                                            << "Old Client|Old Site|Old Room|SN-0";
        // Filling works field by field: only the empty client becomes "Acme", while "S", "L" and
        // "N" stay. The next row shows that null is treated like empty.
        QTest::newRow("empty_client_is_filled") << Empty << "S" << "L" << "N" << "Acme|S|L|N";
        QTest::newRow("absent_names_are_filled") << Null << Null << Null << Null << "Acme|North|ICU|SN-1";
        QTest::newRow("empty_serial_is_filled") << "C" << "S" << "L" << Empty << "C|S|L|SN-1";
    }
    void placeNamesAreCopiedFromTheAsset()
    {
        QFETCH(QString, clientName);
        QFETCH(QString, siteName);
        QFETCH(QString, locationName);
        QFETCH(QString, serialNo);
        QFETCH(QString, stored);
        addAsset();
        ResultSetArgs args;
        args.clientName = clientName;
        args.siteName = siteName;
        args.locationName = locationName;
        args.assetSerialNo = serialNo;
        const int id = args.store(db());
        QVERIFY(id > 0);
        // ifnull() turns NULL into '~' before the parts are joined. Without it a single NULL would
        // make the whole joined string NULL and hide which column was at fault.
        QCOMPARE(m_rows.value(QStringLiteral("SELECT ifnull(ClientName,'~') || '|' || ifnull(SiteName,'~') || '|' || "
                                             "ifnull(LocationName,'~') || '|' || ifnull(AssetSerialNo,'~') "
                                             "FROM ResultSet WHERE Id=%1")
                                  .arg(id))
                     .toString(),
                 stored);
    }

    void withoutAssetTheNamesAreStoredAsGiven()
    {
        // Asset id 0 (as the older defibrillator analyser's runs without asset details have):
        // no names are looked up, even where a row 0 has a place.
        addAsset();
        // A lookup for id 0 would find this row and show itself in the result: the null client
        // would turn into "Acme" and the empty serial number into "SN-0".
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo, LocationId) "
                                               "VALUES (0, 'zero', 'SN-0', 1)")}));
        ResultSetArgs args;
        args.assetId = 0;
        args.clientName = Null;
        args.siteName = Empty;
        args.locationName = Null;
        args.assetSerialNo = Empty;
        QVERIFY(args.store(db()) > 0);
        const QVariantList stored = row(QStringLiteral("SELECT ClientName, SiteName, LocationName, AssetSerialNo "
                                                       "FROM ResultSet"));
        // Null and empty are checked apart, because toString() gives an empty string for both.
        // With no asset to fill from, null stays NULL and "" stays a present, empty text.
        QVERIFY(stored.at(0).isNull());
        QVERIFY(!stored.at(1).isNull() && stored.at(1).toString().isEmpty());
        QVERIFY(stored.at(2).isNull());
        QVERIFY(!stored.at(3).isNull() && stored.at(3).toString().isEmpty());
    }

    void unknownAssetIsReported()
    {
        // Created before the store, so that it catches what the store reports.
        ReportCapture reports;
        ResultSetArgs args;
        args.assetId = 99;
        args.clientName = Empty;
        const int id = args.store(db());
        // Checked first because the lines below read the report at index 0, which must exist.
        QVERIFY(reports.count() >= 1);
        // The failed name lookup reports first, with the id it looked for. It does not stop the
        // insert, which is then refused and reported under code 768.
        QCOMPARE(reports.reports().at(0).level, Fatal);
        QCOMPARE(reports.reports().at(0).code, 7);
        QCOMPARE(reports.reports().at(0).text, QStringLiteral("Id: 99"));
        // The schema's key then refuses a result set of no asset.
        QCOMPARE(reports.count(Fatal, 768), 1);
        // The failure shows in three places: the returned id, the SQL status and the table, which
        // is still empty.
        QCOMPARE(id, -1);
        QVERIFY(!db()->sqlStatus());
        QCOMPARE(m_rows.count(QStringLiteral("ResultSet")), 0);
        db()->resetSqlStatus();
    }

    void storedValuesFollowTheirRules()
    {
        addAsset();
        ResultSetArgs args;
        // Longer than the 128 characters updateResultSetComments() keeps. Creating a set does not
        // cut the comments, so all 300 are expected below.
        args.comments = QString(300, QLatin1Char('c'));
        const int full = args.store(db());
        // args is used again, so the second and third set differ from the one before only in the
        // fields assigned here. The two swap null and empty for the test code and the sequence
        // name, which shows that both forms end as NULL.
        args.testCode = Empty;
        args.testSequenceName = Null;
        args.appliedPartsData = QByteArray();
        // An empty but non-null array, next to the null one in the line above. Both are expected
        // as NULL.
        args.testSequenceData = QByteArray("");
        args.firmwareVersion = QStringLiteral("   ");
        args.calibrationDate = QDateTime();
        const int sparse = args.store(db());
        args.testCode = Null;
        args.testSequenceName = Empty;
        args.firmwareVersion = Empty;
        args.calibrationDate = QDateTime(QDate(2023, 2, 30), QTime(0, 0)); // no such day
        const int invalid = args.store(db());
        // Ids rise with each insert, so this also shows that the three calls made three rows.
        QVERIFY(full > 0 && sparse > full && invalid > sparse);

        const QString columns = QStringLiteral(
            "SELECT OverallResult, Date, RetestPeriod, TestType, TestMode, AssetId, UserName, TestCode, ServiceCode, "
            "AssetMake, AssetModel, AssetDescription, length(Comments), hex(APModulesData), TestSequenceName, "
            "hex(TestSequenceData), TesterType, TesterSerialNo, CalibrationDate, FirmwareVersion, BaudRate, "
            "DataBits, Parity, StopBits FROM ResultSet WHERE Id=%1");
        // The values come back in their stored form: dates as ISO text in whole seconds, the
        // firmware version without its surrounding blanks, blobs as upper-case hex. The 2 after
        // "0311FF" is the tester type, which the caller did not pass but which was derived from
        // the tester name.
        QCOMPARE(row(columns.arg(full)),
                 (QVariantList{1, QStringLiteral("2024-03-05T14:07:09"), 12, 2, 2, 1, QStringLiteral("jo"),
                               QStringLiteral("T1"), QStringLiteral("SC"), QStringLiteral("Merrow"),
                               QStringLiteral("X1"), Empty, 300, QStringLiteral("00000000"), QStringLiteral("Seq"),
                               QStringLiteral("0311FF"), 2, QStringLiteral("T-9"),
                               QStringLiteral("2023-11-30T00:00:00"), QStringLiteral("1.2"), 9600, 8, 0, 1}));

        // Empty codes, names and blobs are NULL; blanks alone are a present firmware version;
        // an unknown calibration date stays unknown.
        const QString nulls = QStringLiteral("SELECT TestCode IS NULL, APModulesData IS NULL, TestSequenceName IS NULL, "
                                             "TestSequenceData IS NULL, CalibrationDate IS NULL, "
                                             "ifnull(FirmwareVersion, '~') FROM ResultSet WHERE Id=%1");
        // The firmware version is tested for emptiness before it is trimmed. "   " counts as
        // present and is stored as '', while the "" of the third set becomes NULL and reads as
        // '~'.
        QCOMPARE(row(nulls.arg(sparse)), (QVariantList{1, 1, 1, 1, 1, Empty}));
        QCOMPARE(row(nulls.arg(invalid)), (QVariantList{1, 1, 1, 1, 1, QStringLiteral("~")}));
    }

    void testerTypeComesFromTheTesterName_data()
    {
        QTest::addColumn<int>("testMode");
        QTest::addColumn<QString>("testerName");
        QTest::addColumn<int>("testerType");
        // A name that is recognised gives its type. One that is not gives 0 in mode 2, as the next
        // row shows, while an empty name in mode 0 gives 256. The mode therefore matters as well
        // as the name.
        QTest::newRow("automatic_named") << 2 << "Halvern ESA-EX9+" << 64;
        QTest::newRow("automatic_unknown") << 2 << "Other Tester" << 0;
        QTest::newRow("merrit_prefix") << 1 << "Halvern Merrit 3" << 16;
        QTest::newRow("manual_named_keeps_its_type") << 0 << "Halvern TX6" << 1;
        QTest::newRow("manual_unnamed_is_defibrillator") << 0 << "" << 256;
        QTest::newRow("manual_dextan") << 0 << "Halvern Dextan" << 256;
    }
    void testerTypeComesFromTheTesterName()
    {
        QFETCH(int, testMode);
        QFETCH(QString, testerName);
        QFETCH(int, testerType);
        addAsset();
        ResultSetArgs args;
        args.testMode = testMode;
        args.testerName = testerName;
        QVERIFY(args.store(db()) > 0);
        // The query needs no WHERE, since this data row has its own database with one result set
        // in it.
        QCOMPARE(m_rows.value(QStringLiteral("SELECT TesterType FROM ResultSet")).toInt(), testerType);
    }

    void testsAreStoredOneByOneAndAsABatch()
    {
        addAsset();
        const int set = storeSet(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
        // Holds zero bytes and 0xFF, so a blob that was cut at the first zero or passed through a
        // text conversion would not compare equal.
        const QByteArray blob = QByteArray::fromHex("0611000102ff");
        // The values differ where their types allow it (limit 0.3 against result 0.125, fault 2,
        // polarity 1, patient connection 3), so that most swapped arguments would land in the
        // wrong column and show below.
        const int single = db()->createTest(set, 17, 1, 0.3, 0.125, 1, 0, 2, 1, 3, 0, Null, QStringLiteral("mA"), blob);
        QVERIFY(single > 0);
        const QString columns = QStringLiteral("SELECT ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, "
                                               "ResultGreaterThan, SingleFaultCondition, MainsPolarity, "
                                               "PatientConnection, PatientAuxConnection, ifnull(CustomName, '~'), "
                                               "CustomUnits, hex(Data) FROM Result WHERE Id=%1");
        QCOMPARE(row(columns.arg(single)), (QVariantList{set, 17, 1, 0.3, 0.125, 1, 0, 2, 1, 3, 0, QStringLiteral("~"),
                                                         QStringLiteral("mA"), QStringLiteral("0611000102FF")}));

        QVariantList sets, ids, statuses, limits, results, acdc, greater, fault, polarity, patient, aux, names, units,
            data;
        // Values vary with i so that one row can stand for the batch. For i = 13 the id is 213,
        // the status 2 because 13 is odd, the result 13 / 4.0 = 3.25, the name "t13" and the data
        // the single byte 0D, which is the row read back below.
        for (int i = 0; i < 20; ++i) {
            sets << set;
            ids << 200 + i;
            statuses << (i % 2 ? 2 : 1);
            limits << 10.0;
            results << i / 4.0;
            acdc << 0;
            greater << 0;
            fault << 0;
            polarity << 0;
            patient << 0;
            aux << 0;
            names << QStringLiteral("t%1").arg(i);
            units << QStringLiteral("V");
            data << QByteArray(1, char(i));
        }
        QVERIFY(db()->createTests(sets, ids, statuses, limits, results, acdc, greater, fault, polarity, patient, aux,
                                  names, units, data)
                >= 0);
        QVERIFY(db()->sqlStatus());
        // The single test and the twenty of the batch.
        QCOMPARE(m_rows.count(QStringLiteral("Result")), 21);
        QCOMPARE(row(QStringLiteral("SELECT TestId, Status, Result, CustomName, hex(Data) FROM Result "
                                    "WHERE TestId=213")),
                 (QVariantList{213, 2, 3.25, QStringLiteral("t13"), QStringLiteral("0D")}));

        // A run without tests stores none and is no failure.
        const QVariantList none;
        QCOMPARE(db()->createTests(none, none, none, none, none, none, none, none, none, none, none, none, none, none),
                 0);
        QVERIFY(db()->sqlStatus());
        // Lists that do not pair up store nothing and fail the transaction.
        const QVariantList one = {set};
        // Thirteen lists hold one value and the last holds none. The mismatch gives -1 and a bad
        // status, unlike the fourteen empty lists above, which give 0 and leave the status good.
        // The count below is still 21.
        QCOMPARE(db()->createTests(one, one, one, one, one, one, one, one, one, one, one, one, one, none), -1);
        QVERIFY(!db()->sqlStatus());
        QCOMPARE(m_rows.count(QStringLiteral("Result")), 21);
    }

    void downloadedResultsKeepTheirNulls()
    {
        const QList<Zv::PnqResultRow> rows = downloadedRows();
        QCOMPARE(rows.size(), 2);

        addAsset();
        const int set = storeSet(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
        // One list per column, filled row by row, because createTests() takes columns and not
        // rows. The order of the values below has to match the order of its parameters, from the
        // result set id to the data.
        QVariantList columns[14];
        for (const Zv::PnqResultRow& row : rows) {
            const QVariant values[14] = {set, row.testId, row.status, row.resultLimit, row.result, row.resultACDC,
                                         row.resultGreaterThan, row.singleFaultCondition, row.mainsPolarity,
                                         row.patientConnection, row.patientAuxConnection, row.customName,
                                         row.customUnits, row.data};
            for (int c = 0; c < 14; ++c)
                columns[c] << values[c];
        }
        QVERIFY(db()->createTests(columns[0], columns[1], columns[2], columns[3], columns[4], columns[5], columns[6],
                                  columns[7], columns[8], columns[9], columns[10], columns[11], columns[12],
                                  columns[13])
                >= 0);
        const QString nulls = QStringLiteral(
            "SELECT TestId, Status, ifnull(ResultACDC,'~'), ifnull(ResultGreaterThan,'~'), "
            "ifnull(SingleFaultCondition,'~'), ifnull(MainsPolarity,'~'), ifnull(PatientConnection,'~'), "
            "ifnull(PatientAuxConnection,'~'), ifnull(CustomName,'~'), ifnull(CustomUnits,'~'), Data "
            "FROM Result WHERE TestId=%1");
        // 0x30 in the record. A measured 0 must come back as 0 and a condition the record does not
        // carry as '~': the leakage result has an AC/DC value of 0 but no auxiliary connection,
        // name or units.
        const QVariantList leakage = row(nulls.arg(48));
        QCOMPARE(leakage.mid(0, 10), (QVariantList{48, 1, 0, 0, 14, 1, 1, QStringLiteral("~"), QStringLiteral("~"),
                                                   QStringLiteral("~")}));
        // The blob is left out of the list comparison above and compared as bytes, against the
        // data of the row it was stored from.
        QCOMPARE(leakage.at(10).toByteArray(), rows.at(0).data);
        // 0xFD in the record. The user test is the reverse case: it has a name and units, but its
        // four condition columns are NULL.
        const QVariantList user = row(nulls.arg(253));
        QCOMPARE(user.mid(0, 10), (QVariantList{253, 1, 1, 0, QStringLiteral("~"), QStringLiteral("~"),
                                                QStringLiteral("~"), QStringLiteral("~"), QStringLiteral("Leak"),
                                                QStringLiteral("mA")}));
        QCOMPARE(user.at(10).toByteArray(), rows.at(1).data);
    }

    void shownRowsTellNullFromZero()
    {
        // A result holding nothing but its test beside one whose other columns hold zeros: the
        // views show a value that was not measured apart from a measured zero.
        addAsset();
        const int set = storeSet(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
        // Columns left out of the INSERT are NULL. The ids 7 and 9 are set by hand so that the
        // test can check which row is which, and that they arrive in that order.
        run(QStringLiteral("INSERT INTO Result (Id, ResultSetId, TestId) VALUES (7, %1, 81)").arg(set));
        run(QStringLiteral("INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, "
                           "ResultGreaterThan, SingleFaultCondition, MainsPolarity, PatientConnection, "
                           "PatientAuxConnection, CustomName, CustomUnits, Data) "
                           "VALUES (9, %1, 253, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Leak', 'mA', x'00')")
                .arg(set));
        // Starts out false, so the check after the call proves that shownWith() set it.
        bool ran = false;
        const QVector<ResultRow> rows = ResultRows::shownWith(*db(), set, &ran);
        QVERIFY(ran);
        QCOMPARE(rows.size(), 2);
        const ResultRow& bare = rows.at(0);
        const ResultRow& zeros = rows.at(1);
        QCOMPARE((QList<int>{bare.id, bare.resultSetId, bare.testId}), (QList<int>{7, set, 81}));
        QCOMPARE((QList<int>{zeros.id, zeros.resultSetId, zeros.testId}), (QList<int>{9, set, 253}));
        // Pairs each nullable column with its member, so that one loop can check all of them. The
        // column name doubles as the failure message and says which field broke.
        const std::pair<const char*, QVariant ResultRow::*> fields[] = {
            {"Status", &ResultRow::status},
            {"ResultLimit", &ResultRow::resultLimit},
            {"Result", &ResultRow::result},
            {"ResultACDC", &ResultRow::resultAcDc},
            {"ResultGreaterThan", &ResultRow::resultGreaterThan},
            {"SingleFaultCondition", &ResultRow::singleFaultCondition},
            {"MainsPolarity", &ResultRow::mainsPolarity},
            {"PatientConnection", &ResultRow::patientConnection},
            {"PatientAuxConnection", &ResultRow::patientAuxConnection},
            {"CustomName", &ResultRow::customName},
            {"CustomUnits", &ResultRow::customUnits},
        };
        for (const auto& [column, field] : fields) {
            QVERIFY2((bare.*field).isNull(), column);
            QVERIFY2(!(zeros.*field).isNull(), column);
        }
        QCOMPARE(zeros.result.toDouble(), 0.0);
        QCOMPARE(zeros.mainsPolarity.toInt(), 0);
        QCOMPARE(zeros.customName.toString(), QStringLiteral("Leak"));
        // The blob is a plain QByteArray and not a QVariant, so a flag of its own says whether the
        // column was NULL. The other row's single zero byte must not be taken for that.
        QVERIFY(bare.dataIsNull);
        QVERIFY(bare.data.isNull());
        QVERIFY(!zeros.dataIsNull);
        QCOMPARE(zeros.data, QByteArray(1, '\0'));
    }

    void shownRowsOfARefusedStatementAreNone()
    {
        addAsset();
        const int set = storeSet(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
        run(QStringLiteral("INSERT INTO Result (ResultSetId, TestId) VALUES (%1, 17)").arg(set));
        bool ran = false;
        // No set has this id. The statement runs and finds nothing, so ran is true although the
        // result is empty. That flag is how a caller tells this from the failure below.
        QCOMPARE(ResultRows::shownWith(*db(), set + 1, &ran).size(), 0);
        QVERIFY(ran);
        run(QStringLiteral("DROP TABLE Result"));
        ReportCapture reports;
        // Preset to the opposite of what is expected. Left at its earlier value, the check would
        // pass even if shownWith() did not touch the flag on failure.
        ran = true;
        QCOMPARE(ResultRows::shownWith(*db(), set, &ran).size(), 0);
        QVERIFY(!ran);
        QCOMPARE(reports.count(Fatal, 768), 1);
        db()->resetSqlStatus();
    }

    void rowsStoreAsTheLists()
    {
        // A download's rows and a row without data, stored once as rows and once as lists of
        // values.
        QList<Zv::PnqResultRow> rows = downloadedRows();
        QCOMPARE(rows.size(), 2);
        // Only the id, the status and the two texts are set here, so the remaining fields go in as
        // a new row has them, and the data is empty.
        Zv::PnqResultRow bare;
        bare.testId = 1;
        bare.status = 2;
        bare.customName = QStringLiteral("\u00c9t\u00e9");
        // Not in the form the database keeps: stored in that form by both ways.
        bare.customUnits = QString(QChar(0xFEFF)) + QStringLiteral("mA") + QChar(0xD800);
        rows.append(bare);

        addAsset();
        // Two sets for the same content, one for each way of storing, so that their rows can be
        // compared afterwards.
        const int asRows = storeSet(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
        const int asLists = storeSet(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
        QCOMPARE(db()->createTests(asRows, rows), 3);
        QVariantList columns[14];
        for (const Zv::PnqResultRow& row : qAsConst(rows)) {
            // Inside this loop row is the result row and hides the query helper of the same name.
            // Empty data is passed as a typed null, because with lists the caller says what is
            // NULL. With rows, createTests() does so itself.
            const QVariant values[14] = {asLists, row.testId, row.status, row.resultLimit, row.result,
                                         row.resultACDC, row.resultGreaterThan, row.singleFaultCondition,
                                         row.mainsPolarity, row.patientConnection, row.patientAuxConnection,
                                         row.customName, row.customUnits,
                                         row.data.isEmpty() ? QVariant(QVariant::ByteArray) : QVariant(row.data)};
            for (int c = 0; c < 14; ++c)
                columns[c] << values[c];
        }
        QCOMPARE(db()->createTests(columns[0], columns[1], columns[2], columns[3], columns[4], columns[5], columns[6],
                                   columns[7], columns[8], columns[9], columns[10], columns[11], columns[12],
                                   columns[13]),
                 3);
        QVERIFY(db()->sqlStatus());

        // Every column alike, in type and bytes; the row without data holds NULL.
        QString each;
        // Builds one SQL expression that joins type and quoted value of each column. typeof() is
        // needed because equal-looking values may be stored differently, for example as integer
        // and as real. Id and ResultSetId are left out, since they differ between the two sets.
        for (const char* column : {"TestId", "Status", "ResultLimit", "Result", "ResultACDC", "ResultGreaterThan",
                                   "SingleFaultCondition", "MainsPolarity", "PatientConnection",
                                   "PatientAuxConnection", "CustomName", "CustomUnits", "Data"})
            each += QStringLiteral("||'|'||typeof(%1)||quote(%1)").arg(QLatin1String(column));
        // The expression starts with '' so that the pieces, which each begin with ||, have
        // something to attach to. The inner query sorts by Id, so both sets list their rows in the
        // order they were stored.
        const QString stored = QStringLiteral("SELECT group_concat(''%1, ';') FROM (SELECT * FROM Result "
                                              "WHERE ResultSetId=%2 ORDER BY Id)");
        // The first arg() fills %1 with the column expression and the second fills %2 with the set
        // id. This works because the expression itself has no place marker left in it.
        const QString fromRows = row(stored.arg(each).arg(asRows)).value(0).toString();
        QCOMPARE(fromRows, row(stored.arg(each).arg(asLists)).value(0).toString());
        // The row without data was stored last and Data is the last column, so the text has to end
        // with the type null followed by the quoted NULL.
        QVERIFY2(fromRows.endsWith(QStringLiteral("|nullNULL")), qPrintable(fromRows));
        QCOMPARE(m_rows.count(QStringLiteral("Result")), 6);
        // Sorted backwards, so the first row is the last one stored, which has the odd units.
        QCOMPARE(row(QStringLiteral("SELECT CustomUnits FROM Result WHERE ResultSetId=%1 ORDER BY Id DESC").arg(asRows))
                     .value(0)
                     .toString(),
                 QStringLiteral("mA") + QChar(0xFFFD));

        // None stored for a set without tests.
        QCOMPARE(db()->createTests(asRows, QList<Zv::PnqResultRow>()), 0);
        QVERIFY(db()->sqlStatus());
    }

    void failedBatchRollsBackWithoutAReport_data()
    {
        QTest::addColumn<bool>("asRows");
        QTest::newRow("lists_of_values") << false;
        QTest::newRow("rows") << true;
    }

    void failedBatchRollsBackWithoutAReport()
    {
        QFETCH(bool, asRows);
        addAsset();
        run(QStringLiteral("DROP TABLE Result"));
        // The replacement table accepts test id 17 and refuses 200, so the batch fails after a row
        // that is fine by itself. The other columns have no type or constraint, which lets the
        // test pass zeros for all of them.
        run(QStringLiteral("CREATE TABLE Result (Id INTEGER PRIMARY KEY, ResultSetId INTEGER, TestId INTEGER "
                           "CHECK (TestId < 100), Status, ResultLimit, Result, ResultACDC, ResultGreaterThan, "
                           "SingleFaultCondition, MainsPolarity, PatientConnection, PatientAuxConnection, "
                           "CustomName, CustomUnits, Data)"));
        const QVariantList sets = {1, 1}, ids = {17, 200}, zero = {0, 0};
        Zv::PnqResultRow stored, refused;
        stored.testId = 17;
        refused.testId = 200;
        // Declared outside the block below, so it outlives the transaction and would also count a
        // report made while rolling back.
        ReportCapture reports;
        {
            DatabaseTransaction transaction(db());
            const int set = storeSet(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
            // The lists above name result set 1 as a fixed number, so the new set must really have
            // that id.
            QCOMPARE(set, 1);
            QCOMPARE(asRows ? db()->createTests(set, {stored, refused})
                            : db()->createTests(sets, ids, zero, zero, zero, zero, zero, zero, zero, zero, zero, zero,
                                                zero, zero),
                     -1);
            // The bad status is still set when the block ends and the transaction is destroyed.
            // The result set stored before the batch must then be gone as well, which the two
            // counts below confirm.
            QVERIFY(!db()->sqlStatus());
        }
        QCOMPARE(m_rows.count(QStringLiteral("ResultSet")), 0);
        QCOMPARE(m_rows.count(QStringLiteral("Result")), 0);
        QCOMPARE(reports.count(), 0);
    }

    void retestDateAddsCalendarMonths_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDateTime>("tested");
        QTest::addColumn<QString>("retest");
        const QTime at(15, 45, 30);
        // The target month decides the day: 31 January plus one month is 29 February in 2024 and
        // 28 February in 2023. Plus three months gives 30 April, so the day is not first cut down
        // to February's 28. The time of day is kept.
        QTest::newRow("jan31_plus_1_leap_year") << "1" << QDateTime(QDate(2024, 1, 31), at) << "2024-02-29T15:45:30";
        QTest::newRow("jan31_plus_1") << "1" << QDateTime(QDate(2023, 1, 31), at) << "2023-02-28T15:45:30";
        QTest::newRow("jan31_plus_3") << "3" << QDateTime(QDate(2023, 1, 31), at) << "2023-04-30T15:45:30";
        QTest::newRow("twelve_months") << "12" << QDateTime(QDate(2014, 3, 1), at) << "2015-03-01T15:45:30";
        QTest::newRow("zero_months") << "0" << QDateTime(QDate(2023, 1, 31), at) << "2023-01-31T15:45:30";
        // A NULL period counts as zero months: the retest date equals the test date instead of
        // being NULL.
        QTest::newRow("null_period") << "NULL" << QDateTime(QDate(2023, 1, 31), at) << "2023-01-31T15:45:30";
    }
    void retestDateAddsCalendarMonths()
    {
        QFETCH(QString, period);
        QFETCH(QDateTime, tested);
        QFETCH(QString, retest);
        addAsset(period);
        const int set = storeSet(tested);
        // The months come from the asset's RetestPeriod, not from the result set, which carries 12
        // in all these cases. With a period of "1" the date moves by one month.
        QCOMPARE(db()->updateLatestResultSetForAsset(1, set, tested), 1);
        QCOMPARE(latest(), (QVariantList{set, retest}));
    }

    void latestResultSetFollowsAddsAndDeletes()
    {
        addAsset();
        // 0 means the asset is there but has no latest set, -1 that there is no such asset.
        QCOMPARE(db()->latestResultSetExists(1), 0);
        QCOMPARE(db()->latestResultSetExists(42), -1);

        const QDateTime january(QDate(2024, 1, 10), QTime(8, 0));
        const QDateTime march(QDate(2024, 3, 10), QTime(8, 0));
        const QDateTime february(QDate(2024, 2, 10), QTime(8, 0));
        const int first = storeSet(january);
        QCOMPARE(db()->updateLatestResultSetForAsset(1, first, january), 1);
        const int newest = storeSet(march);
        QCOMPARE(db()->updateLatestResultSetForAsset(1, newest, march), 1);
        QCOMPARE(latest(), (QVariantList{newest, QStringLiteral("2025-03-10T08:00:00")}));

        // An older set arriving later changes nothing.
        const int older = storeSet(february);
        // -1 here says that nothing was changed, not that something failed. The good status in the
        // next line is what tells the two apart.
        QCOMPARE(db()->updateLatestResultSetForAsset(1, older, february), -1);
        QVERIFY(db()->sqlStatus());
        QCOMPARE(latest(), (QVariantList{newest, QStringLiteral("2025-03-10T08:00:00")}));
        QCOMPARE(db()->latestResultSetExists(1), newest);

        // With the newest deleted, the next newest can take its place.
        run(QStringLiteral("DELETE FROM ResultSet WHERE Id=%1").arg(newest));
        // With March gone, the January set is still turned down while the February one is accepted
        // in the next line. The retest date then follows the February test by twelve months.
        QCOMPARE(db()->updateLatestResultSetForAsset(1, first, january), -1);
        QCOMPARE(db()->updateLatestResultSetForAsset(1, older, february), 1);
        QCOMPARE(latest(), (QVariantList{older, QStringLiteral("2025-02-10T08:00:00")}));

    }

    void resultSetFoundByItsStoredDate()
    {
        addAsset();
        // Rows as the earlier program stored them: whole seconds, no fraction.
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO ResultSet (Id, AssetId, Date) VALUES (5, 1, "
                                               "'2019-06-30T23:59:59')"),
                                QStringLiteral("INSERT INTO ResultSet (Id, AssetId, Date) VALUES (6, 1, "
                                               "'2019-07-01T00:00:00')")}));
        const QDateTime stored(QDate(2019, 6, 30), QTime(23, 59, 59));
        QCOMPARE(db()->resultSetExists(1, stored), 5);
        // Milliseconds are ignored in the search, so 23:59:59.400 finds the set stored as
        // 23:59:59. A whole second less finds nothing, and one more reaches the other set, across
        // midnight and into the next month.
        QCOMPARE(db()->resultSetExists(1, stored.addMSecs(400)), 5);
        QCOMPARE(db()->resultSetExists(1, stored.addSecs(-1)), -1);
        QCOMPARE(db()->resultSetExists(2, stored), -1);
        QCOMPARE(db()->resultSetExists(1, stored.addSecs(1)), 6);

        // A set stored now is found by the date it was stored with.
        const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9, 250));
        const int id = storeSet(now);
        QCOMPARE(db()->resultSetExists(1, now), id);
        QCOMPARE(m_rows.value(QStringLiteral("SELECT Date FROM ResultSet WHERE Id=%1").arg(id)).toString(),
                 QStringLiteral("2024-03-05T14:07:09"));
        QVERIFY(db()->sqlStatus());
    }

    void storedSetsAreEdited()
    {
        addAsset();
        const int set = storeSet(QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
        db()->updateResultSetComments(set, QString(200, QLatin1Char('x')));
        db()->updateResultSetTestSequence(set, QStringLiteral("A sequence name of thirty chars"), QByteArray());
        QVERIFY(db()->setResultSetOverallResult(set, 2));
        // Editing cuts what creating does not: comments to 128 characters and this name of 31
        // characters to its first 26, the blank at the end kept. An empty sequence becomes a blob
        // of length 0 and not NULL, again unlike createNewResultSet().
        QCOMPARE(row(QStringLiteral("SELECT length(Comments), TestSequenceName, TestSequenceData IS NULL, "
                                    "length(TestSequenceData), OverallResult FROM ResultSet")),
                 (QVariantList{128, QStringLiteral("A sequence name of thirty "), 0, 0, 2}));

        // They run with a bad status too, and leave it bad.
        db()->setSqlStatus(false);
        db()->updateResultSetComments(set, QStringLiteral("late"));
        db()->updateResultSetTestSequence(set, Empty, QByteArray::fromHex("01"));
        QVERIFY(!db()->sqlStatus());
        QVERIFY(db()->setResultSetOverallResult(set, 3));
        QVERIFY(!db()->sqlStatus());
        QCOMPARE(row(QStringLiteral("SELECT Comments, TestSequenceName, hex(TestSequenceData), OverallResult "
                                    "FROM ResultSet")),
                 (QVariantList{QStringLiteral("late"), Empty, QStringLiteral("01"), 3}));
    }

    void badStatusMakesLoggedOperationsDoNothing()
    {
        addAsset();
        // Has to exist before the calls, whose log lines are counted at the end.
        LogCapture log;
        db()->setSqlStatus(false);
        const QVariantList one = {1};
        QCOMPARE(storeSet(QDateTime(QDate(2024, 1, 1), QTime(9, 0))), -1);
        QCOMPARE(db()->createTest(1, 17, 1, 0, 0, 0, 0, 0, 0, 0, 0, Null, Null, QByteArray()), -1);
        QCOMPARE(db()->createTests(one, one, one, one, one, one, one, one, one, one, one, one, one, one), -1);
        QCOMPARE(db()->updateLatestResultSetForAsset(1, 1, QDateTime(QDate(2024, 1, 1), QTime(9, 0))), -1);
        QCOMPARE(db()->resultSetExists(1, QDateTime(QDate(2024, 1, 1), QTime(9, 0))), -1);
        // With a good status this asset would give 0, as latestResultSetFollowsAddsAndDeletes()
        // shows, so -1 comes from the status alone.
        QCOMPARE(db()->latestResultSetExists(1), -1);
        QCOMPARE(db()->deleteTestSequence(1), -1);
        QCOMPARE(db()->createTestSequence(QStringLiteral("s"), 1, QByteArray("x"), 1), -1);
        QVERIFY(!db()->sqlStatus());
        QCOMPARE(m_rows.count(QStringLiteral("ResultSet")), 0);
        QCOMPARE(m_rows.count(QStringLiteral("Result")), 0);
        QCOMPARE(m_rows.count(QStringLiteral("TestSequence")), 0);
        // Each refused call leaves exactly one line with its own name and the status. The names
        // are matched as text, so renaming an operation in the log means changing them here too.
        for (const char* name : {"Database::createNewResultSet", "Database::createTest", "Database::createTests",
                                 "Database::updateLatestResultSetForAsset", "Database::resultSetExists",
                                 "Database::latestResultSetExists", "Database::deleteTestSequence",
                                 "Database::createTestSequence"})
            QVERIFY2(log.lines().filter(QLatin1String(name) + QStringLiteral(" : status=0")).size() == 1, name);
    }

    void globalSequencesByName()
    {
        QCOMPARE(db()->globalTestSequenceId(QStringLiteral("Daily"), 1), -1);
        QCOMPARE(db()->globalTestSequenceCount(), 0);
        const int id = db()->createGlobalTestSequence(QStringLiteral("Daily"), 1, 2, QByteArray::fromHex("031100"));
        QVERIFY(id > 0);
        QCOMPARE(db()->globalTestSequenceId(QStringLiteral("Daily"), 1), id);
        // The search is case-sensitive: "daily" does not find "Daily".
        QCOMPARE(db()->globalTestSequenceId(QStringLiteral("daily"), 1), -1);
        // Found by the types that share their sequences (the TX8 a model of the TX6/TX8), by no other.
        QCOMPARE(db()->globalTestSequenceId(QStringLiteral("Daily"), 2), id);
        QCOMPARE(db()->globalTestSequenceId(QStringLiteral("Daily"), 4), -1);
        QCOMPARE(db()->globalTestSequenceId(QStringLiteral("Daily"), 1024), -1);
        QVERIFY(db()->sqlStatus());
        // Gives the sequence a new type, class and data but leaves its name. The returned id is
        // that of the row updated, and the count below shows that no second row was made.
        QCOMPARE(db()->updateGlobalTestSequence(id, 1024, 1, QByteArray::fromHex("0412")), id);
        QCOMPARE(db()->globalTestSequenceCount(), 1);

        // The outputs start with values the row does not hold, so the comparisons prove that they
        // were written.
        QString name = QStringLiteral("before");
        int type = -1, equipmentClass = -1;
        QCOMPARE(db()->globalTestSequence(id, name, type, equipmentClass), QByteArray::fromHex("0412"));
        QCOMPARE(name, QStringLiteral("Daily"));
        QCOMPARE(type, 1024);
        QCOMPARE(equipmentClass, 1);

        // An id that names no row reads as an empty sequence.
        QVERIFY(db()->globalTestSequence(id + 1, name, type, equipmentClass).isEmpty());
        QCOMPARE(name, QString());
        QCOMPARE(type, 0);
        QCOMPARE(equipmentClass, 0);

        // A read that succeeds does not make a failure good again.
        db()->setSqlStatus(false);
        db()->globalTestSequence(id, name, type, equipmentClass);
        QCOMPARE(db()->globalTestSequenceCount(), 1);
        QVERIFY(!db()->sqlStatus());
        db()->resetSqlStatus();
    }

    void assetSequencesOnePerInstrumentType()
    {
        addAsset();
        const int tx = db()->saveTestSequenceForAsset(1, 1, QStringLiteral("first"), QByteArray::fromHex("01"));
        // Saving again for the same asset and type replaces name and data in the existing row,
        // hence the same id. Another type gets a row of its own.
        QCOMPARE(db()->saveTestSequenceForAsset(1, 1, QStringLiteral("second"), QByteArray::fromHex("02")), tx);
        const int presk = db()->saveTestSequenceForAsset(1, 4, QStringLiteral("presk"), QByteArray::fromHex("04"));
        QVERIFY(tx > 0 && presk > tx);
        QCOMPARE(m_rows.rows(QStringLiteral("SELECT InstrumentType, Name, hex(Data) FROM TestSequence ORDER BY "
                                            "InstrumentType")),
                 (QList<QVariantList>{{1, QStringLiteral("second"), QStringLiteral("02")},
                                      {4, QStringLiteral("presk"), QStringLiteral("04")}}));

        QString name;
        // The type goes in as well as out: 4 asks for the sequence of that type.
        int type = 4, equipmentClass = -1;
        QCOMPARE(db()->testSequenceForAsset(1, name, type, equipmentClass), QByteArray::fromHex("04"));
        QCOMPARE(name, QStringLiteral("presk"));
        QCOMPARE(equipmentClass, 2);
        // 0 asks for any type, and the call writes back which one it took. Which of the two is not
        // fixed, so the test accepts either but checks that data and type belong together.
        type = 0;
        const QByteArray any = db()->testSequenceForAsset(1, name, type, equipmentClass);
        QVERIFY(type == 1 || type == 4);
        QCOMPARE(any, type == 1 ? QByteArray::fromHex("02") : QByteArray::fromHex("04"));

        // No sequence of that type: the caller's name and type stay, the class is the asset's.
        name = QStringLiteral("mine");
        type = 8;
        equipmentClass = -1;
        QVERIFY(db()->testSequenceForAsset(1, name, type, equipmentClass).isEmpty());
        QCOMPARE(name, QStringLiteral("mine"));
        QCOMPARE(type, 8);
        QCOMPARE(equipmentClass, 2);
        // There is no asset 77, so there is no equipment class either, and the class is set to 0
        // instead of keeping the 2 from the call before.
        QVERIFY(db()->testSequenceForAsset(77, name, type, equipmentClass).isEmpty());
        QCOMPARE(equipmentClass, 0);

        // By the sequence's own id.
        name.clear();
        // type is still 8 and equipmentClass 0 from the calls above. Here both are pure outputs,
        // filled from the sequence and its asset's equipment.
        QCOMPARE(db()->testSequence(presk, name, type, equipmentClass), QByteArray::fromHex("04"));
        QCOMPARE(name, QStringLiteral("presk"));
        QCOMPARE(type, 4);
        QCOMPARE(equipmentClass, 2);
        QVERIFY(db()->testSequence(999, name, type, equipmentClass).isEmpty());
        QCOMPARE(name, QStringLiteral("presk"));

        // Replacing an asset's sequences from a tester record.
        QCOMPARE(db()->deleteTestSequence(1), 2);
        const int created = db()->createTestSequence(QStringLiteral("tester"), 1, QByteArray::fromHex("0311"), 1);
        // The table was empty at this point, yet the new id is above the deleted ones. Ids of
        // removed sequences are not given out again, so an old id cannot come to mean a new
        // sequence.
        QVERIFY(created > presk);
        QCOMPARE(m_rows.count(QStringLiteral("TestSequence")), 1);
        QVERIFY(db()->sqlStatus());
    }

    void savingAnAssetSequenceKeepsAFailure()
    {
        addAsset();
        db()->setSqlStatus(false);
        // What the call returns is left open. The test asks only that saving does not turn the
        // earlier failure into a good status.
        db()->saveTestSequenceForAsset(1, 1, QStringLiteral("s"), QByteArray::fromHex("01"));
        QVERIFY(!db()->sqlStatus());
        db()->resetSqlStatus();
    }

    void resultSetCopyOfTheSequence()
    {
        addAsset();
        // Asset 2 has neither equipment nor a place, which sets result set 11 apart from result
        // set 10.
        QVERIFY(m_rows.execute({
            QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (2, 'No equipment')"),
            QStringLiteral("INSERT INTO ResultSet (Id, AssetId, TestSequenceName, TestSequenceData, TesterType) "
                           "VALUES (10, 1, 'Seq', x'0311', 64)"),
            QStringLiteral("INSERT INTO ResultSet (Id, AssetId, TestSequenceName, TestSequenceData, TesterType) "
                           "VALUES (11, 2, 'Lost', x'01', 1)"),
        }));
        QString name;
        int testerType = -1, equipmentClass = -1;
        QCOMPARE(db()->resultSetTestSequence(10, name, testerType, equipmentClass), QByteArray::fromHex("0311"));
        QCOMPARE(name, QStringLiteral("Seq"));
        QCOMPARE(testerType, 64);
        QCOMPARE(equipmentClass, 2);
        // Without equipment there is no class to return, and the whole read comes back empty: the
        // stored name 'Lost', the data and the type 1 are not handed out. The outputs are cleared
        // of the first call's values, and the status stays good.
        QVERIFY(db()->resultSetTestSequence(11, name, testerType, equipmentClass).isEmpty());
        QCOMPARE(name, QString());
        QCOMPARE(testerType, 0);
        QCOMPARE(equipmentClass, 0);
        QVERIFY(db()->sqlStatus());
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// is included below. Without it the class would lack its meta-object code and would not link.
ORVALIS_TEST_MAIN(TestResultRows)
#include "tst_resultrows.moc"
