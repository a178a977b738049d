// Stores downloaded assets as the tester-data import does: per asset one transaction holding
// the place, equipment and asset rows, applied parts, test sequence, one result set with its
// tests and the asset's latest result set. The statements our side runs are traced in a run of
// its own before the timed runs; then, run after run, each into fresh files, the side that goes
// first changing each run, our side is timed against the bound peer (the same statements with
// their values bound, through the SQLite C API in this process, one prepared statement per
// statement text, in the same transactions) and against the sqlite3 command-line tool running the
// same statements as text. All files must end alike. Every side's connection is opened before its
// clock starts.
//
// Then the finds by which a download finds its rows again (equipment, an instrument, a client, a
// global test sequence) are timed in a database holding 1,000 rows of each and in one holding
// 100,000: the cost of one find at each size and how it grows from the one to the other (1 when a
// find costs the same whatever the table holds; a find that read the whole table would grow a
// hundredfold).
//
// Usage: bench_rows [assets] [tests per asset] [folder] [runs]     (defaults 10000, 20, /dev/shm
// when it exists, so that the figure is the statements' cost and not the disk's, and 7; runs go on
// until five agree)

#include "SqliteTestDatabase.h"
#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "Samples.h"
#include "SqliteTool.h"

#include "database/Database.h"
#include "database/ResultSetRow.h"
#include "database/DatabaseTransaction.h"
#include "testerdata/PnqAppliedPartEntry.h"
#include "testerdata/PnqResultRow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <cstdio>

namespace {

// How many of a record's ten applied part entries are filled; the rest stay default entries.
const int AppliedPartCount = 2;

// One downloaded asset record.
struct AssetRecord
{
    // The values both sides store for one asset. The import reads them through
    // importThroughRows(), the tool through the text ScriptWriter makes of them.
    QString client, site, location;
    QString manufacturer, model, serialNo;
    int equipmentClass;
    QString name, description, serviceCode;
    int retestPeriod;
    // Filled from the front. ScriptWriter stops at the first entry with no connections, so a gap
    // would hide the entries behind it.
    QVector<Zv::PnqAppliedPartEntry> appliedParts;
    QString sequenceName;
    QByteArray sequenceData;
    QDateTime date;
    QByteArray appliedPartsBlob;
    QString comments;
    // Left empty by makeRecord() and filled in main(), as the rows are the same for all records.
    QList<Zv::PnqResultRow> tests; // as the record's result elements give them
};

// The values of one test, taken by makeTestRows() for our side and by ScriptWriter for the tool,
// so that both store the same.
struct TestValues
{
    int testId, status;
    double limit, result;
    QString customName, customUnits;
    QByteArray data;
};

// Our side passes this name while the script writes TesterType. The two must stand for the same
// tester, or the sums of TesterType in contents() differ.
const QString TesterName = QStringLiteral("Halvern TX8");
const QString TesterSerial = QStringLiteral("T-100");
const int TesterType = 2;
const QDateTime CalibrationDate(QDate(2023, 12, 1), QTime(0, 0));
const QString Firmware = QStringLiteral("2.10");

// Builds asset i with a name and serial number of its own, spread evenly over shared places. Asset
// 100 belongs to Client 4, Site 2 (100 / 8 = 12, 12 % 5) and Room 2 (100 / 40). The pattern
// repeats after 8 * 5 * 6 = 240 assets, so the default 10000 assets make 8 clients, 40 sites and
// 240 locations, and most place lookups find a row.
AssetRecord makeRecord(int i)
{
    AssetRecord r;
    r.client = QStringLiteral("Client %1").arg(i % 8);
    r.site = QStringLiteral("Site %1").arg((i / 8) % 5);
    r.location = QStringLiteral("Room %1").arg((i / 40) % 6);
    r.manufacturer = QStringLiteral("Merrow");
    r.model = QStringLiteral("Model %1").arg(i % 25);
    // Padded to six digits and different for each asset, so each one has its own equipment row.
    r.serialNo = QStringLiteral("EQ-%1").arg(i, 6, 10, QLatin1Char('0'));
    r.equipmentClass = 1 + i % 2;
    r.name = QStringLiteral("Asset %1").arg(i, 6, 10, QLatin1Char('0'));
    r.description = QStringLiteral("Infusion pump");
    r.serviceCode = QStringLiteral("SC%1").arg(i % 100);
    r.retestPeriod = 12;
    // The two filled entries come first: "Lead 0" and "Lead 1".
    for (int p = 0; p < 10; ++p)
        r.appliedParts.append(p < AppliedPartCount ? Zv::PnqAppliedPartEntry{1 + p, 2, QStringLiteral("Lead %1").arg(p)}
                                                   : Zv::PnqAppliedPartEntry{});
    r.sequenceName = QStringLiteral("Daily check");
    r.sequenceData = QByteArray(40, char(0x11));
    // One minute per asset, so asset 60 is dated 09:00 on 1 January 2024.
    r.date = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(60 * i);
    r.appliedPartsBlob = QByteArray(34, char(i % 7));
    r.comments = QStringLiteral("Routine inspection");
    return r;
}

// Test j depends on j alone. Test 3 has id 20, status 2, a result of 0.03 and twelve data bytes of
// value 3. The custom name is a null string, which the script writes as NULL.
TestValues makeTest(int j)
{
    return TestValues{17 + j, 1 + j % 2, 0.3, 0.01 * j, QString(), QStringLiteral("mA"), QByteArray(12, char(j))};
}

// The rows of a record's tests, the same for every record.
QList<Zv::PnqResultRow> makeTestRows(int tests)
{
    QList<Zv::PnqResultRow> rows;
    for (int j = 0; j < tests; ++j) {
        const TestValues t = makeTest(j);
        Zv::PnqResultRow row;
        row.testId = t.testId;
        row.status = t.status;
        row.resultLimit = t.limit;
        row.result = t.result;
        // The script writes these six columns as literal zeros, so a change here needs one there.
        row.resultACDC = row.resultGreaterThan = row.singleFaultCondition = row.mainsPolarity =
            row.patientConnection = row.patientAuxConnection = 0;
        row.customName = t.customName;
        row.customUnits = t.customUnits;
        row.data = t.data;
        rows.append(row);
    }
    return rows;
}

// --- The program's side -------------------------------------------------------------------

void importThroughRows(Database& db, const AssetRecord& r)
{
    // The transaction object lives until the function returns, by the early return as well, so one
    // call is one transaction. The calls below are in the order in which ScriptWriter::asset()
    // writes its statements; a step added to one belongs in the other too.
    DatabaseTransaction transaction(&db);
    // Despite their names, these calls give back the id of a row that already exists, which
    // timedFind() also builds on. Each id goes into the next call, so the order is client, site,
    // location.
    const int client = db.createNewClient(r.client);
    const int site = db.createNewSite(client, r.site);
    const int location = db.createNewLocation(site, r.location);
    const int equipment = db.createNewEquipment(r.manufacturer, r.model, r.serialNo, r.equipmentClass);
    // An id below 1 means that there is no such asset. In a fresh file with distinct names the
    // insert branch is the one taken, and the script has only that one.
    int asset = db.assetExists(r.name, r.serialNo);
    if (asset < 1)
        asset = db.createNewAsset(r.name, r.description, r.serviceCode, r.serialNo, location, equipment,
                                  r.retestPeriod);
    else
        db.updateAsset(asset, r.description, r.serviceCode, location, equipment, quint8(r.retestPeriod));
    // Old parts and sequence are deleted before the new ones are written, so a second import of an
    // asset replaces them and does not add to them.
    db.deleteAppliedParts(asset);
    db.createAppliedParts(asset, r.appliedParts);
    db.deleteTestSequence(asset);
    db.createTestSequence(r.sequenceName, asset, r.sequenceData, TesterType);
    // A result set of the same asset and date counts as already imported: the asset's own rows are
    // refreshed, but no second set and no tests are added.
    if (db.resultSetExists(asset, r.date) > 0)
        return;
    // The answer is not used; the call is made for its statement, which the script has as the
    // SELECT of LatestResultSetId.
    db.latestResultSetExists(asset);
    ResultSetRow row;
    row.overallResult = 1;
    row.date = r.date;
    row.retestPeriod = r.retestPeriod;
    row.testType = 1;
    row.testMode = 2;
    row.assetId = asset;
    row.siteName = r.site;
    row.userName = QStringLiteral("jo");
    row.testCode = QStringLiteral("T1");
    row.serviceCode = r.serviceCode;
    row.locationName = r.location;
    row.assetMake = r.manufacturer;
    row.assetModel = r.model;
    row.assetSerialNo = r.serialNo;
    row.clientName = r.client;
    row.comments = r.comments;
    row.appliedPartsData = r.appliedPartsBlob;
    row.testSequenceName = r.sequenceName;
    row.testSequenceData = r.sequenceData;
    row.testerName = TesterName;
    row.testerSerialNo = TesterSerial;
    row.calibrationDate = CalibrationDate;
    row.firmwareVersion = Firmware;
    row.baudRate = 57600;
    row.dataBits = 8;
    // The set must exist first, since both the asset's latest set and the tests refer to its id.
    const int set = db.createNewResultSet(row);
    db.updateLatestResultSetForAsset(asset, set, r.date);
    db.createTests(set, r.tests);
}

// --- The same statements as text for the sqlite3 tool -----------------------------------

QString literal(const QString& text)
{
    // Null and empty strings differ here: null becomes NULL, empty becomes ''.
    if (text.isNull())
        return QStringLiteral("NULL");
    QString quoted = text;
    // Doubles embedded quotes, so that O'Neil is written as 'O''Neil'.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Makes a blob literal: two bytes of 0x11 become X'1111'. A null array becomes NULL.
QString literal(const QByteArray& bytes)
{
    return bytes.isNull() ? QStringLiteral("NULL") : QStringLiteral("X'%1'").arg(QLatin1String(bytes.toHex()));
}

// Uses the text overload for the quotes. The fixed format, largest unit first, makes text order
// equal time order.
QString literal(const QDateTime& value)
{
    return literal(value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

QString literal(int value)
{
    return QString::number(value);
}

// Seventeen significant digits are enough to read back exactly the same double, so the sums of
// Result can match: 0.3 is written as 0.29999999999999999.
QString literal(double value)
{
    return QString::number(value, 'g', 17);
}

// Writes what the row operations run for each asset, predicting the ids a fresh file assigns.
class ScriptWriter
{
public:
    // Written ahead of the first transaction, because SQLite ignores a change of foreign_keys
    // inside one. The stream is only referred to and must outlive the writer.
    explicit ScriptWriter(QTextStream& out)
        : m_out(out)
    {
        m_out << "PRAGMA foreign_keys = ON;\n";
    }

    // Writes one asset's transaction. Ids are predicted from counters, which holds only for a file
    // that starts empty and for assets written in import order. The tests come from makeTest() and
    // not from r.tests, so the count must be the one given to makeTestRows().
    void asset(const AssetRecord& r, int tests)
    {
        m_out << "BEGIN TRANSACTION;\n";
        const int client = findOrCreate(m_clients, r.client, m_nextClient,
                                        QStringLiteral("SELECT Id FROM Client WHERE Name=%1;").arg(literal(r.client)),
                                        QStringLiteral("INSERT INTO Client (Id,Name) VALUES (NULL,%1);").arg(literal(r.client)));
        // The key holds the parent's id, as "Site 0" exists under each of the eight clients and
        // must be a row of its own there: "1|Site 0", "2|Site 0" and so on.
        const int site = findOrCreate(
            m_sites, QStringLiteral("%1|%2").arg(client).arg(r.site), m_nextSite,
            QStringLiteral("SELECT Id FROM Site WHERE ClientId=%1 AND Name=%2;").arg(client).arg(literal(r.site)),
            QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (NULL,%1,%2);").arg(client).arg(literal(r.site)));
        const int location = findOrCreate(
            m_locations, QStringLiteral("%1|%2").arg(site).arg(r.location), m_nextLocation,
            QStringLiteral("SELECT Id FROM Location WHERE SiteId=%1 AND Name=%2;").arg(site).arg(literal(r.location)),
            QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (NULL,%1,%2);").arg(site).arg(literal(r.location)));
        // The key joins all four columns the lookup compares, so the script inserts exactly when
        // that lookup finds nothing.
        const int equipment = findOrCreate(
            m_equipment, QStringLiteral("%1|%2|%3|%4").arg(r.manufacturer, r.model, r.serialNo).arg(r.equipmentClass),
            m_nextEquipment,
            QStringLiteral("SELECT Id FROM Equipment WHERE (Manufacturer=%1 ) AND (Model=%2 ) AND (SerialNo=%3 ) "
                           "AND EquipmentClass=%4;")
                .arg(literal(r.manufacturer), literal(r.model), literal(r.serialNo))
                .arg(r.equipmentClass),
            QStringLiteral("INSERT INTO Equipment (Id,Manufacturer,Model,SerialNo,EquipmentClass) VALUES "
                           "(NULL,%1,%2,%3,%4);")
                .arg(literal(r.manufacturer), literal(r.model), literal(r.serialNo))
                .arg(r.equipmentClass));
        // The lookup finds nothing, as no two records share a name, so the INSERT follows without
        // a check.
        m_out << QStringLiteral("SELECT Id FROM Asset WHERE Name=%1 AND SerialNo=%2 ORDER BY Id;\n")
                     .arg(literal(r.name), literal(r.serialNo));
        const int asset = ++m_nextAsset;
        m_out << QStringLiteral("INSERT INTO Asset (Id,Name,Description,ServiceCode,SerialNo,LocationId,EquipmentId,"
                                "RetestPeriod) VALUES (NULL,%1,%2,%3,%4,%5,%6,%7);\n")
                     .arg(literal(r.name), literal(r.description), literal(r.serviceCode), literal(r.serialNo))
                     .arg(location)
                     .arg(equipment)
                     .arg(r.retestPeriod);
        // Deletes nothing in a fresh file, but our side runs it too, and so must the tool.
        m_out << QStringLiteral("DELETE FROM AppliedPart WHERE AssetId=%1;\n").arg(asset);
        // Stops at the first entry without connections: of the ten entries two are written, with
        // Connection 0 and 1.
        for (int p = 0; p < r.appliedParts.size() && r.appliedParts.at(p).numberOfConnections != 0; ++p) {
            const Zv::PnqAppliedPartEntry& part = r.appliedParts.at(p);
            m_out << QStringLiteral("INSERT INTO AppliedPart (Id,AssetId,Name,ConnectionClass,Connection,"
                                    "NumConnections) VALUES (NULL,%1,%2,%3,%4,%5);\n")
                         .arg(asset)
                         .arg(literal(part.name))
                         .arg(part.connectionClass)
                         .arg(p)
                         .arg(part.numberOfConnections);
        }
        m_out << QStringLiteral("DELETE FROM TestSequence WHERE AssetId=%1;\n").arg(asset);
        m_out << QStringLiteral("INSERT INTO TestSequence (Id,Name,AssetId,Data,InstrumentType) VALUES "
                                "(NULL,%1,%2,%3,%4);\n")
                     .arg(literal(r.sequenceName))
                     .arg(asset)
                     .arg(literal(r.sequenceData))
                     .arg(TesterType);
        m_out << QStringLiteral("SELECT Id FROM ResultSet WHERE AssetId=%1 AND Date=%2;\n").arg(asset).arg(literal(r.date));
        m_out << QStringLiteral("SELECT LatestResultSetId FROM Asset WHERE Id=%1;\n").arg(asset);
        const int set = ++m_nextResultSet;
        // In the order of the column list below, 28 values for the 28 columns after Id; a column
        // added to one needs its value at the same place in the other. The overloads of literal()
        // choose the form by type.
        const QStringList values = {
            literal(1), literal(r.date), literal(r.retestPeriod), literal(1), literal(2), literal(asset),
            literal(r.site), literal(QStringLiteral("jo")), literal(QStringLiteral("T1")), literal(r.serviceCode),
            literal(r.location), literal(r.manufacturer), literal(r.model), literal(QStringLiteral("")),
            literal(r.serialNo), literal(r.client), literal(r.comments), literal(r.appliedPartsBlob),
            literal(r.sequenceName), literal(r.sequenceData), literal(TesterType), literal(TesterSerial),
            literal(CalibrationDate), literal(Firmware), literal(57600), literal(8), literal(0), literal(0)};
        // The values are joined into one argument, as a single arg() call takes at most nine
        // strings.
        m_out << QStringLiteral("INSERT INTO ResultSet (Id,OverallResult,Date,RetestPeriod,TestType,TestMode,AssetId,"
                                "SiteName,UserName,TestCode,ServiceCode,LocationName,AssetMake,AssetModel,"
                                "AssetDescription,AssetSerialNo,ClientName,Comments,APModulesData,TestSequenceName,"
                                "TestSequenceData,TesterType,TesterSerialNo,CalibrationDate,FirmwareVersion,BaudRate,"
                                "DataBits,Parity,StopBits) VALUES (NULL,%1);\n")
                     .arg(values.join(QLatin1Char(',')));
        m_out << QStringLiteral("SELECT Id FROM ResultSet WHERE AssetId=%1 ORDER BY Date DESC;\n").arg(asset);
        m_out << QStringLiteral("SELECT RetestPeriod FROM Asset a WHERE Id=%1;\n").arg(asset);
        // The retest date is the test date plus the period in months: 2024-01-01T08:00:00 and 12
        // give 2025-01-01T08:00:00.
        m_out << QStringLiteral("UPDATE Asset SET LatestResultSetId=%1, RetestDate=%2 WHERE Id=%3;\n")
                     .arg(set)
                     .arg(literal(r.date.addMonths(r.retestPeriod)))
                     .arg(asset);
        for (int j = 0; j < tests; ++j) {
            const TestValues t = makeTest(j);
            // The five text values go in with a single arg() call, which replaces their markers
            // together, so a percent sign inside a value is not taken for a marker.
            m_out << QStringLiteral("INSERT INTO Result (Id,ResultSetId,TestId,Status,ResultLimit,Result,ResultACDC,"
                                    "ResultGreaterThan,SingleFaultCondition,MainsPolarity,PatientConnection,"
                                    "PatientAuxConnection,CustomName,CustomUnits,Data) VALUES "
                                    "(NULL,%1,%2,%3,%4,%5,0,0,0,0,0,0,%6,%7,%8);\n")
                         .arg(set)
                         .arg(t.testId)
                         .arg(t.status)
                         .arg(literal(t.limit), literal(t.result), literal(t.customName), literal(t.customUnits),
                              literal(t.data));
        }
        m_out << "COMMIT TRANSACTION;\n";
    }

private:
    // Writes the lookup on each call and the INSERT only for a new key, then returns the row's id.
    // For asset 8 the client is known and has id 1, while "1|Site 1" is new: assets 0 to 7 made
    // sites 1 to 8, so it gets 9.
    int findOrCreate(QHash<QString, int>& known, const QString& key, int& next, const QString& find,
                     const QString& insert)
    {
        m_out << find << '\n';
        auto it = known.constFind(key);
        if (it != known.constEnd())
            return it.value();
        m_out << insert << '\n';
        // The caller's counter is raised before use, as the ids of an empty table start at 1.
        known.insert(key, ++next);
        return next;
    }

    QTextStream& m_out;
    // From key to predicted id, one map per table, as ids are counted per table.
    QHash<QString, int> m_clients, m_sites, m_locations, m_equipment;
    int m_nextClient = 0, m_nextSite = 0, m_nextLocation = 0, m_nextEquipment = 0;
    int m_nextAsset = 0, m_nextResultSet = 0;
};

// What both files must hold alike after the run.
QStringList contents(const QString& dbFile)
{
    // Counts and sums stand in for the rows, of which Result alone has 200,000 by default. Sums of
    // the id columns show rows linked to the wrong parent, and count(CustomName) counts values
    // that are not NULL, so a null name stored as empty text would show.
    return queryLines(dbFile, {"SELECT count(*), group_concat(Name) FROM Client", "SELECT count(*), sum(ClientId) FROM Site",
              "SELECT count(*), sum(SiteId) FROM Location", "SELECT count(*), sum(EquipmentClass) FROM Equipment",
              "SELECT count(*), sum(LocationId), sum(EquipmentId), sum(LatestResultSetId), max(RetestDate) FROM Asset",
              "SELECT count(*), sum(Connection), sum(NumConnections) FROM AppliedPart",
              "SELECT count(*), sum(length(Data)) FROM TestSequence",
              "SELECT count(*), max(Date), sum(TesterType), min(CalibrationDate), sum(length(APModulesData)) FROM ResultSet",
              "SELECT count(*), sum(TestId), sum(Result), sum(length(Data)), count(CustomName) FROM Result"});
}

// --- The finds at two sizes of the tables ---------------------------------------------------

const int FindsPerRun = 2000;

// The database file holds `rows` rows of equipment, instruments, clients and global test
// sequences, their keys in key form as the program stores them.
bool fillFindTables(const QString& file, int rows)
{
    SqliteTestDatabase db(file);
    QSqlQuery query(db.connection());
    // One transaction for the whole fill; otherwise SQLite would commit each of up to 400,000
    // inserts by itself.
    if (!query.exec(QStringLiteral("BEGIN")))
        return false;
    QSqlQuery equipment(db.connection()), instrument(db.connection()), client(db.connection()),
        sequence(db.connection());
    equipment.prepare(QStringLiteral("INSERT INTO Equipment (Manufacturer, Model, SerialNo, EquipmentClass) "
                                     "VALUES (?, ?, ?, ?)"));
    instrument.prepare(QStringLiteral("INSERT INTO Instrument (InstrumentType, SerialNo, BaudRate, DataBits, Parity, "
                                      "StopBits) VALUES (?, ?, 57600, 8, 0, 0)"));
    client.prepare(QStringLiteral("INSERT INTO Client (Name) VALUES (?)"));
    sequence.prepare(QStringLiteral("INSERT INTO GlobalTestSequence (Name, EquipmentClass, Data, InstrumentType) "
                                    "VALUES (?, 1, X'0201', ?)"));
    // Row i gets id i + 1 in all four tables, the id timedFind() expects back. The key formulas
    // are repeated there and must stay the same.
    for (int i = 0; i < rows; ++i) {
        // Many rows share maker and model: at 100,000 rows, 250 have the same pair, and the serial
        // number tells them apart.
        equipment.addBindValue(QStringLiteral("Maker %1").arg(i % 50));
        equipment.addBindValue(QStringLiteral("Model %1").arg(i % 400));
        equipment.addBindValue(QStringLiteral("EQ-%1").arg(i, 6, 10, QLatin1Char('0')));
        equipment.addBindValue(1 + i % 2);
        instrument.addBindValue(1 << (i % 8));
        instrument.addBindValue(QStringLiteral("TX-%1").arg(i, 6, 10, QLatin1Char('0')));
        client.addBindValue(QStringLiteral("Client %1").arg(i));
        sequence.addBindValue(QStringLiteral("Sequence %1").arg(i));
        sequence.addBindValue(1 << (i % 8));
        // Stops at the first failed insert, before the COMMIT.
        if (!equipment.exec() || !instrument.exec() || !client.exec() || !sequence.exec())
            return false;
    }
    return query.exec(QStringLiteral("COMMIT"));
}

// The time of one find of the kind, in microseconds: the median of the runs, each of FindsPerRun
// finds of rows spread over the table; -1 when a find failed or found nothing.
double timedFind(Database& db, const char* kind, int rows, int runs)
{
    Samples times;
    for (int run = 0; run < runs; ++run) {
        bool found = true;
        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < FindsPerRun && found; ++n) {
            // 7919 shares no factor with either table size, so the finds jump about without
            // repeating a row until all have been visited. At 1,000 rows, find 1 of run 0 takes
            // row 919 and expects id 920, and 2000 finds visit each row twice; at 100,000 rows
            // they visit 2000 different ones. The run number shifts the start.
            const int i = int((qint64(n) * 7919 + run) % rows);
            int id = -1;
            // The calls that create a row when there is none act as plain finds here, since the
            // row exists. Building the key strings is part of the time at both sizes.
            if (qstrcmp(kind, "equipment") == 0)
                id = db.createNewEquipment(QStringLiteral("Maker %1").arg(i % 50), QStringLiteral("Model %1").arg(i % 400),
                                           QStringLiteral("EQ-%1").arg(i, 6, 10, QLatin1Char('0')), 1 + i % 2);
            else if (qstrcmp(kind, "instrument") == 0)
                id = db.createNewInstrument(1 << (i % 8), QStringLiteral("TX-%1").arg(i, 6, 10, QLatin1Char('0')), QDate(),
                                            QString(), 57600, 8, 0, 0);
            else if (qstrcmp(kind, "client") == 0)
                id = db.createNewClient(QStringLiteral("Client %1").arg(i));
            else
                id = db.globalTestSequenceId(QStringLiteral("Sequence %1").arg(i), 1 << (i % 8));
            // Checks for the exact id: a call that missed the row and inserted a new one would
            // return a higher id and so fail.
            found = id == i + 1;
        }
        if (!found)
            return -1;
        times.add(timer.nsecsElapsed() / 1e6);
    }
    // From milliseconds per run to microseconds per find: a median of 40 ms over 2000 finds is 20
    // us.
    return times.median() * 1e3 / FindsPerRun;
}

// "find_<kind>_<rows>_rows: X us" for both sizes and "find_<kind>_growth_100000_over_1000: X".
bool printFindGrowth(BenchEnvironment& environment, const QString& sqlite, const QString& schema, int runs)
{
    // The smaller size comes first; the growth lines divide the last by the first.
    const QList<int> sizes{1000, 100000};
    const char* const kinds[] = {"equipment", "instrument", "client", "sequence"};
    QHash<QString, double> costs;
    for (int rows : sizes) {
        const QString file = environment.filePath(QStringLiteral("finds_%1.db").arg(rows));
        if (!freshSchemaFile(sqlite, file, schema) || !fillFindTables(file, rows)) {
            std::fprintf(stderr, "cannot fill %s\n", qPrintable(file));
            return false;
        }
        // Opened once the fill has closed its own connection, and shared by all four kinds of
        // find.
        SqliteTestDatabase db(file);
        for (const char* kind : kinds) {
            const double us = timedFind(db, kind, rows, runs);
            if (us < 0) {
                std::fprintf(stderr, "a find of %s at %d rows failed\n", kind, rows);
                return false;
            }
            costs.insert(QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(rows), us);
            std::printf("find_%s_%d_rows: %.2f us\n", kind, rows, us);
        }
    }
    // Printed after both sizes are measured: 4 us at 1,000 rows and 5 us at 100,000 give 1.25.
    for (const char* kind : kinds)
        std::printf("find_%s_growth_%d_over_%d: %.2f\n", kind, sizes.last(), sizes.first(),
                    costs.value(QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(sizes.last())) /
                        costs.value(QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(sizes.first())));
    return true;
}

} // namespace

// Prepares the records and the script, traces one import, times the three sides and then the
// finds. It returns 2 when it cannot start with what it was given and 1 when a later step fails.
int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Console, 3);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const int assets = start.intArgument(1, 10000);
    const int tests = start.intArgument(2, 20);
    const int runs = start.intArgument(4, 7);
    // Fewer than three runs are refused here, while an asset without tests is allowed.
    if (assets <= 0 || tests < 0 || runs < 3) {
        std::fprintf(stderr, "usage: bench_rows [assets] [tests per asset] [folder] [runs, at least 3]\n");
        return 2;
    }
    const QString sqlite = BenchStart::sqliteTool();
    if (sqlite.isEmpty())
        return 2;

    const QString schema = QStringLiteral(ORVALIS_SOURCE_DIR "/Schemas/schema.sqlite.sql");
    const QString ours = environment.filePath(QStringLiteral("rows.db"));
    const QString peer = environment.filePath(QStringLiteral("sqlite3.db"));

    // Built ahead of the runs, so that making the data is not part of our side's time.
    QVector<AssetRecord> records;
    records.reserve(assets);
    const QList<Zv::PnqResultRow> testRows = makeTestRows(tests);
    for (int i = 0; i < assets; ++i) {
        records.append(makeRecord(i));
        // The Qt list is shared and not copied while nobody changes it, so the test rows are held
        // once for all records.
        records.last().tests = testRows;
    }

    const QString scriptFile = environment.filePath(QStringLiteral("import.sql"));
    {
        // The block ends before the tool needs the script, which flushes the stream and closes the
        // file.
        QFile file(scriptFile);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(scriptFile));
            return 1;
        }
        QTextStream out(&file);
        out.setCodec("UTF-8");
        ScriptWriter writer(out);
        for (const AssetRecord& r : records)
            writer.asset(r, tests);
    }

    // Our side's statements, traced in an untimed run.
    StatementTrace trace;
    if (!freshSchemaFile(sqlite, ours, schema) || !trace.start())
        return 1;
    {
        // The block closes the connection before the trace stops and the file is used further.
        SqliteTestDatabase db(ours);
        // Comes after the opening, so that the trace can tell the connection's own statements from
        // the import's.
        trace.markWorkStart();
        for (const AssetRecord& r : records)
            importThroughRows(db, r);
    }
    trace.stop();
    const QString bound = environment.filePath(QStringLiteral("bound.db"));
    BoundPeer boundPeer(trace);
    boundPeer.useFile(ours, bound);

    // Wall times decide; the CPU times of all sides are shown beside them, as the machine may be
    // shared.
    Samples ourRuns, boundRuns, toolRuns, ourCpu, boundCpu, toolCpu;
    const bool ran = runAlternating(
        runs,
        {{"our",
          [&]() {
              if (!freshSchemaFile(sqlite, ours, schema))
                  return -1.0;
              // Opened before the clock starts and closed after the time is taken.
              SqliteTestDatabase db(ours);
              QElapsedTimer timer;
              const double cpuFrom = processCpuMs();
              timer.start();
              for (const AssetRecord& r : records)
                  importThroughRows(db, r);
              const double ms = timer.nsecsElapsed() / 1e6;
              ourCpu.add(processCpuMs() - cpuFrom);
              // importThroughRows() does not look at failures itself, so the connection's status
              // is asked once, outside the timed part.
              if (!db.sqlStatus()) {
                  std::fprintf(stderr, "the import failed\n");
                  return -1.0;
              }
              return ms;
          },
          &ourRuns},
         {"the bound peer's",
          [&]() {
              const double ms = freshSchemaFile(sqlite, bound, schema) ? boundPeer.timedRun(false) : -1.0;
              // Read after timedRun(), as it belongs to the run just made.
              boundCpu.add(boundPeer.cpuMs());
              return ms;
          },
          &boundRuns},
         {"the sqlite3 tool's",
          [&]() {
              return freshSchemaFile(sqlite, peer, schema) ? timedSqlite(sqlite, peer, scriptFile, &toolCpu) : -1.0;
          },
          &toolRuns}},
        [&]() {
            // Our file is set against both others, so agreement with both means that all three
            // agree.
            const QStringList ourContents = contents(ours);
            return sameContents(ourContents, contents(bound)) && sameContents(ourContents, contents(peer));
        });
    if (!ran)
        return 1;

    std::printf("assets: %d count\n", assets);
    std::printf("tests_per_asset: %d count\n", tests);
    std::printf("runs: %d count\n", runs);
    trace.print();
    printLoadAverage();
    printConnections(false);
    ourRuns.print("rows_import");
    boundRuns.print("bound_peer");
    toolRuns.print("sqlite3_tool");
    // Milliseconds per run to microseconds per asset: 3000 ms for 10000 assets is 300 us.
    std::printf("rows_per_asset: %.1f us\n", ourRuns.median() * 1e3 / assets);
    printCpuMedians("rows_import_sqlite3_tool", ourCpu, toolCpu);
    printCpuMedians("rows_import", ourCpu, boundCpu);
    printRatio("sqlite3_tool_ratio", ourRuns, toolRuns);
    // Runs after the import figures are printed, on files of its own, and uses the same number of
    // runs.
    if (!printFindGrowth(environment, sqlite, schema, runs))
        return 1;
    printPeakMemory();
    printRatio(ourRuns, boundRuns);
    return 0;
}
