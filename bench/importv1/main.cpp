// Imports a generated version-1 database (assets and their test results) into a new database
// of the current schema through the import job, one transaction per version-1 row. The same
// statements on the target, with the same transactions, are then run by the sqlite3
// command-line tool on a second file of the same schema (reading the version-1 rows it needs
// from the same source file), and the two times are set against each other, run after run, each
// into fresh files. The program's home, data folder and log are in a temporary folder of their
// own, with trace and debug logging as the program sets them at start.
//
// The statements our side runs are traced in an untimed run first; each run then times our side
// against the bound peer, which runs them with their values bound through the SQLite C API in
// this process (one prepared statement per statement text, in the same transactions), and
// against the tool, started as a program of its own, only its own time counted. The side that
// goes first changes from run to run, and runs go on until five agree. Our import opens its own
// connections to both files on its worker inside the clock; so does the bound peer (cold on both
// sides).
//
// Usage: bench_importv1 [assets] [results per asset, at most 20] [folder] [runs]   (defaults 2000,
// 20, /dev/shm when it exists, so that the figure is the statements' cost and not the disk's, and
// 5 runs; at least 3)

#include "SqliteTestDatabase.h"
#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "SqliteTool.h"

#include "database/ImportDatabaseOptions.h"
#include "database/ImportDatabaseThread.h"
#include "database/V1Conversions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <cstdio>

namespace {

// Generates version-1 assets and results and times their import against two peers that run the
// same statements. makeAsset and makeResult depend only on their indexes, so writeSource and
// ScriptWriter build identical rows without passing data between them. main writes the source
// database and the tool's script once, traces one import to give the bound peer its statements,
// then alternates the three sides, each on a newly made target. The script holds ids worked out in
// advance, so it only fits an empty target and the asset order main uses. contents() then reduces
// each target to a few lines that must agree between the sides.
const QString TesterName = QStringLiteral("Halvern TX8");
const QString TesterSerial = QStringLiteral("T-100");
// The source rows carry the tester's name and serial, while the script writes this number to
// InstrumentType and TesterType. It has to be the number the import stores for TesterName, or the
// sums in contents() differ and the check fails.
const int TesterType = 2;

// One generated asset. All fields but the date go to Assetdetails; that table has no date column,
// so the date travels with each row of TblTestResults instead.
struct AssetRow
{
    QString id, description, client, site, location, manufacturer, model, serialNo, serviceCode;
    int period;
    QString userName, comments;
    QString date; // the version-1 text of the asset's test date
};

// One test result held wholly as text, as the version-1 table stores it. The result may carry a
// relation sign, as in "<0.1", which the script splits off into a column of its own.
struct ResultRow
{
    // The field order matters: resultKinds() fills these by position, so moving one would put
    // values in the wrong columns without a compile error.
    QString testType, mains, sfc, ap, limit, result, unit, status;
};

// Assets come in nested runs: 10 to a room, 4 rooms to a site, 5 sites to a client. Asset 250 is
// in Client 1 (250/200), Site 1 (6 % 5) and Room 1 (25 % 4), and its date is 250 hours after the
// first, "11/01/2009 06:00:00 PM". ScriptWriter relies on these runs, as it only compares an asset
// with the one before it.
AssetRow makeAsset(int i)
{
    AssetRow a;
    a.id = QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
    a.description = QStringLiteral("Infusion pump");
    a.client = QStringLiteral("Client %1").arg(i / 200);
    a.site = QStringLiteral("Site %1").arg((i / 40) % 5);
    a.location = QStringLiteral("Room %1").arg((i / 10) % 4);
    a.manufacturer = QStringLiteral("Merrow");
    a.model = QStringLiteral("Model %1").arg(i % 25);
    // The serial number differs for each asset, so no two assets share an Equipment row and the
    // equipment id can simply go up by one per asset.
    a.serialNo = QStringLiteral("EQ-%1").arg(i, 6, 10, QLatin1Char('0'));
    a.serviceCode = QStringLiteral("SC%1").arg(i % 100);
    a.period = 12;
    a.userName = QStringLiteral("jo");
    a.comments = QStringLiteral("Routine inspection");
    const QDateTime date = QDateTime(QDate(2009, 1, 1), QTime(8, 0)).addSecs(3600 * i);
    a.date = date.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss AP"));
    return a;
}

// The list is built on the first call and then shared by reference. The two bytes of the micro
// sign are a separate literal from the "A" that follows, because a hex escape would otherwise take
// that A as one more digit.
const QList<ResultRow>& resultKinds()
{
    // Each kind differs in test type or test conditions, so one set's rows never match each other.
    static const QList<ResultRow> kinds = {
        {"Earth Bond DC(200mA)", "Normal", "Normal", "", "0.2", "<0.1", "", "Passed"},
        {"Insulation EUT(250V)", "Normal", "Normal", "", "2", ">200", "", "Passed"},
        {"Insulation EUT(500v)", "Normal", "Normal", "", "2", ">200", "", "Passed"},
        {"Insulation AP(250v)", "Normal", "Normal", "", "2", "150.5", "", "Passed"},
        {"Insulation AP(500V)", "Normal", "Normal", "", "2", "180", "", "Passed"},
        {"Earth Leakage 60601", "Normal", "Normal", "", "500", "120", "\xc2\xb5" "A(AC)", "Passed"},
        {"Earth Leakage 60601", "Reversed", "Normal", "", "500", "121", "\xc2\xb5" "A(AC)", "Passed"},
        {"Earth Leakage 60601", "Normal", "Neutral O/C", "", "1000", "240", "\xc2\xb5" "A(AC)", "Passed"},
        {"Earth Leakage 60601", "Reversed", "Neutral O/C", "", "1000", "241", "\xc2\xb5" "A(DC)", "Passed"},
        {"Enclosure Leakage 60601", "Normal", "Normal", "", "100", "10", "\xc2\xb5" "A(AC)", "Passed"},
        {"Enclosure Leakage 60601", "Reversed", "Normal", "", "100", "11", "\xc2\xb5" "A(AC)", "Passed"},
        {"Enclosure Leakage 60601", "Normal", "Earth O/C", "", "500", "30", "\xc2\xb5" "A(AC)", "Passed"},
        {"Enclosure Leakage 60601", "Reversed", "Earth O/C", "", "500", "31", "\xc2\xb5" "A(AC)", "Passed"},
        {"Patient Leakage 60601", "Normal", "Normal", "1", "100", "5", "\xc2\xb5" "A(AC)", "Passed"},
        {"Patient Leakage 60601", "Normal", "Normal", "2", "100", "6", "\xc2\xb5" "A(AC)", "Passed"},
        {"Patient Leakage 60601", "Normal", "Normal", "3", "100", "7", "\xc2\xb5" "A(AC)", "Passed"},
        {"Patient Leakage 60601", "Normal", "Normal", "4", "100", "8", "\xc2\xb5" "A(AC)", "Passed"},
        {"IEC Lead Polarity", "Normal", "Normal", "", "", "OK", "", "Passed"},
        {"Load Current", "Normal", "Normal", "", "16", "2.5", "", "Passed"},
        {"Live PE Voltage", "Normal", "Normal", "", "253", "230", "", "Passed"},
    };
    return kinds;
}

ResultRow makeResult(int i, int j)
{
    // A copy, so that changing the status below leaves the shared list as it is. Every fifth asset
    // fails its eighth result, which makes the OverallResult update part of the work: 400 failures
    // for 2000 assets, and none when fewer than 8 results per asset are asked for.
    ResultRow r = resultKinds().at(j % resultKinds().size());
    if (i % 5 == 0 && j == 7)
        r.status = QStringLiteral("Failed");
    return r;
}

// --- The version-1 source -------------------------------------------------------------------

bool writeSource(const QString& file, int assets, int results, QString* error)
{
    bool ok = true;
    {
        // The connection and its queries live in this inner block so that they are gone before
        // removeDatabase is called below; Qt warns about a connection still in use and its queries
        // stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("source"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        // The chain stops at the first statement that fails. The transaction is opened last, so
        // all the inserts below share one commit instead of each paying for its own.
        ok = q.exec(QStringLiteral("CREATE TABLE Assetdetails (AssetID TEXT, Description TEXT, Client TEXT, Site TEXT, "
                                   "Location TEXT, Manufacturer TEXT, Model TEXT, SerialNo TEXT, ServiceCode TEXT, "
                                   "Period INTEGER, UserName TEXT, Comments TEXT, Status TEXT)"))
            && q.exec(QStringLiteral("CREATE TABLE AppliedParts (ID TEXT, PartName TEXT, Type TEXT, Noconnect INTEGER, "
                                     "Connections TEXT)"))
            && q.exec(QStringLiteral("CREATE TABLE TblTestResults (AID TEXT, Date TEXT, TestType TEXT, Mains TEXT, "
                                     "SFC TEXT, AP TEXT, \"Limit\" TEXT, TResult TEXT, Unit TEXT, Status TEXT, "
                                     "Tinstrument TEXT, SerialNo TEXT, Type TEXT, Person TEXT, RType TEXT, Comments TEXT)"))
            && q.exec(QStringLiteral("CREATE TABLE TblUserResult (AID TEXT, Instruction TEXT, Date TEXT, Result TEXT, "
                                     "Unit TEXT, Status TEXT)"))
            && db.transaction();
        // The inserts are prepared only now because SQLite compiles a statement against the
        // existing schema, and the tables must be there first.
        QSqlQuery asset(db);
        asset.prepare(QStringLiteral("INSERT INTO Assetdetails VALUES (?,?,?,?,?,?,?,?,?,?,?,?,'Active')"));
        QSqlQuery result(db);
        result.prepare(QStringLiteral("INSERT INTO TblTestResults VALUES (?,?,?,?,?,?,?,?,?,?,?,?,'','','','')"));
        for (int i = 0; ok && i < assets; ++i) {
            const AssetRow a = makeAsset(i);
            // Twelve values for the twelve placeholders, bound by position, so the order must stay
            // that of the Assetdetails columns. Status, the thirteenth, is fixed in the statement.
            const QVariantList values = {a.id,        a.description, a.client,      a.site,     a.location,
                                         a.manufacturer, a.model,    a.serialNo,    a.serviceCode, a.period,
                                         a.userName,  a.comments};
            for (int k = 0; k < values.size(); ++k)
                asset.bindValue(k, values.at(k));
            ok = asset.exec();
            for (int j = 0; ok && j < results; ++j) {
                const ResultRow r = makeResult(i, j);
                // The SerialNo of this table gets the tester's serial, not the asset's. The four
                // columns after it are empty strings set in the statement.
                const QVariantList row = {a.id,  a.date,   r.testType, r.mains,   r.sfc,       r.ap,
                                          r.limit, r.result, r.unit,   r.status, TesterName, TesterSerial};
                for (int k = 0; k < row.size(); ++k)
                    result.bindValue(k, row.at(k));
                ok = result.exec();
            }
        }
        // The loops end at the first failure, so the joined text comes from whichever query
        // failed, without having to track which one it was.
        if (!ok)
            *error = q.lastError().text() + asset.lastError().text() + result.lastError().text();
        ok = ok && db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("source"));
    return ok;
}

// --- The same statements as text for the sqlite3 tool ----------------------------------------

QString literal(const QString& text)
{
    // Doubling a single quote is how SQL escapes it: O'Neil becomes 'O''Neil'. Empty text gives
    // '', an empty string and not NULL.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Gives the ISO form with a T and no time zone, such as '2009-01-01T08:00:00'. This form sorts as
// text in date order, which ORDER BY Date and max(Date) need. An invalid date becomes NULL without
// quotes.
QString literal(const QDateTime& value)
{
    return value.isValid() ? literal(value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))) : QStringLiteral("NULL");
}

QString number(const QString& text)
{
    // Seventeen significant digits are enough to read back exactly the same double: "0.2" is
    // written as 0.20000000000000001 and "500" as 500. Text that is not a number would become 0,
    // so callers leave out empty text beforehand.
    return QString::number(text.toDouble(), 'g', 17);
}

// Writes what the import runs on the target for each version-1 row, predicting the ids a fresh
// file assigns.
class ScriptWriter
{
public:
    ScriptWriter(QTextStream& out, const QString& sourceFile)
        : m_out(out)
    {
        m_out << "PRAGMA foreign_keys = OFF;\n";
        m_out << "ATTACH DATABASE " << literal(sourceFile) << " AS v1;\n";
    }

    // Writes one asset's transaction. Calls must follow the order of makeAsset, since a client,
    // site or location counts as new when it differs from the previous asset's. For asset 40 the
    // client stays, Site 1 becomes site id 2, and its Room 0 becomes location id 5, after the four
    // rooms of the first site.
    void asset(const AssetRow& a)
    {
        m_out << "BEGIN TRANSACTION;\n";
        if (a.client != m_client) {
            m_out << "SELECT Id FROM Client WHERE Name=" << literal(a.client) << ";\n"
                  << "INSERT INTO Client (Id,Name) VALUES (NULL," << literal(a.client) << ");\n";
            m_client = a.client;
            ++m_clientId;
            // A new client has no sites yet, so the remembered site is dropped; otherwise a site
            // with the same name under the next client would be taken as already inserted. The
            // location is cleared below for the same reason.
            m_site.clear();
        }
        if (a.site != m_site) {
            m_out << "SELECT Id FROM Site WHERE ClientId=" << m_clientId << " AND Name=" << literal(a.site) << ";\n"
                  << "INSERT INTO Site (Id,ClientId,Name) VALUES (NULL," << m_clientId << "," << literal(a.site) << ");\n";
            m_site = a.site;
            ++m_siteId;
            m_location.clear();
        }
        if (a.location != m_location) {
            m_out << "SELECT Id FROM Location WHERE SiteId=" << m_siteId << " AND Name=" << literal(a.location)
                  << ";\n"
                  << "INSERT INTO Location (Id,SiteId,Name) VALUES (NULL," << m_siteId << "," << literal(a.location)
                  << ");\n";
            m_location = a.location;
            ++m_locationId;
        }
        const QString maker = literal(a.manufacturer), model = literal(a.model), serial = literal(a.serialNo);
        // Two lookups with different conditions come before the insert, so that the tool does the
        // same reads as the import. Neither finds a row here, as the serial is new.
        m_out << "SELECT Id FROM Equipment WHERE Manufacturer=" << maker << " AND Model=" << model
              << " AND SerialNo=" << serial << ";\n"
              << "SELECT Id FROM Equipment WHERE (Manufacturer=" << maker << " ) AND (Model=" << model
              << " ) AND (SerialNo=" << serial << " ) AND EquipmentClass=0;\n"
              << "INSERT INTO Equipment (Id,Manufacturer,Model,SerialNo,EquipmentClass) VALUES (NULL," << maker << ","
              << model << "," << serial << ",0);\n";
        ++m_equipmentId;
        m_out << "SELECT Id FROM Asset WHERE Name=" << literal(a.id) << " AND LocationId=" << m_locationId
              << " AND EquipmentId=" << m_equipmentId << ";\n"
              << "INSERT INTO Asset (Id,Name,Description,ServiceCode,SerialNo,LocationId,EquipmentId,RetestPeriod) "
                 "VALUES (NULL,"
              << literal(a.id) << "," << literal(a.description) << "," << literal(a.serviceCode) << "," << serial
              << "," << m_locationId << "," << m_equipmentId << "," << a.period << ");\n";
        m_out << "COMMIT TRANSACTION;\n";
    }

    // Writes one result's transaction. It must come after the assets are written, with the results
    // of one asset in a row and firstOfAsset set on the first, because later rows go to whatever
    // set m_resultSetId names.
    void result(int assetId, const AssetRow& a, const ResultRow& r, bool firstOfAsset)
    {
        m_out << "BEGIN TRANSACTION;\n";
        const QDateTime date = V1Conversions::parseDateTime(a.date);
        if (firstOfAsset)
            m_out << "SELECT Id FROM Asset WHERE Name=" << literal(a.id) << ";\n";
        // One tester made all the results, so its lookups and insert appear once in the whole
        // script, within the first result's transaction.
        if (!m_instrument) {
            m_out << "SELECT Id,CalibrationDate,FirmwareVersion,BaudRate,DataBits,Parity,StopBits FROM Instrument "
                     "WHERE InstrumentType="
                  << TesterType << " AND SerialNo=" << literal(TesterSerial) << ";\n"
                  << "SELECT Id FROM Instrument WHERE InstrumentType=" << TesterType
                  << " AND SerialNo=" << literal(TesterSerial) << ";\n"
                  << "INSERT INTO Instrument (Id,InstrumentType,SerialNo,CalibrationDate,FirmwareVersion,BaudRate,"
                     "DataBits,Parity,StopBits) VALUES (NULL,"
                  << TesterType << "," << literal(TesterSerial) << ",NULL,'',57600,8,0,0);\n";
            m_instrument = true;
        }
        if (firstOfAsset) {
            // Raised before use, unlike the counters in asset(), because the update of the asset
            // below already needs the id that the insert will get.
            ++m_resultSetId;
            // The set starts with OverallResult 1 and is corrected further down if a result says
            // otherwise. The asset then points to this set, and its retest date is the test date
            // plus the period in months: 2009-01-01T08:00:00 with 12 gives 2010-01-01T08:00:00.
            m_out << "SELECT Id FROM ResultSet WHERE AssetId=" << assetId << " AND Date=" << literal(date) << ";\n"
                  << "SELECT Site,UserName,Location,Manufacturer,Model,SerialNo,Client,Comments,ServiceCode,Period "
                     "FROM v1.Assetdetails WHERE AssetID="
                  << literal(a.id) << ";\n"
                  << "INSERT INTO ResultSet (Id,OverallResult,Date,RetestPeriod,TestType,TestMode,AssetId,SiteName,"
                     "UserName,TestCode,ServiceCode,LocationName,AssetMake,AssetModel,AssetDescription,AssetSerialNo,"
                     "ClientName,Comments,APModulesData,TestSequenceName,TestSequenceData,TesterType,TesterSerialNo,"
                     "CalibrationDate,FirmwareVersion,BaudRate,DataBits,Parity,StopBits) VALUES (NULL,1,"
                  << literal(date) << "," << a.period << ",2,1," << assetId << "," << literal(a.site) << ","
                  << literal(a.userName) << ",NULL," << literal(a.serviceCode) << "," << literal(a.location) << ","
                  << literal(a.manufacturer) << "," << literal(a.model) << ",''," << literal(a.serialNo) << ","
                  << literal(a.client) << "," << literal(a.comments) << ",NULL,NULL,NULL," << TesterType << ","
                  << literal(TesterSerial) << ",NULL,NULL,57600,8,0,0);\n"
                  << "SELECT Id FROM ResultSet WHERE AssetId=" << assetId << " ORDER BY Date DESC;\n"
                  << "SELECT RetestPeriod FROM Asset a WHERE Id=" << assetId << ";\n"
                  << "UPDATE Asset SET LatestResultSetId=" << m_resultSetId
                  << ", RetestDate=" << literal(date.addMonths(a.period)) << " WHERE Id=" << assetId << ";\n";
        }
        // Only a status other than 1 needs a write, as the set was inserted with 1. If several
        // rows of a set had such a status, the last would stand.
        const int status = V1Conversions::statusFromText(r.status);
        if (status != 1)
            m_out << "UPDATE ResultSet SET OverallResult=" << status << " WHERE Id=" << m_resultSetId << ";\n";
        const int testId = V1Conversions::testIdFromType(r.testType);
        const int sfc = V1Conversions::singleFaultCondition(r.sfc);
        const int mains = V1Conversions::mainsPolarity(r.mains);
        // A negative return counts as 0, so that the lookup compares with 0 and the column is left
        // out of the insert.
        const int ap = qMax(0, V1Conversions::patientConnection(r.ap));
        const int acdc = V1Conversions::resultAcdc(r.unit);
        const V1Conversions::ResultValue value = V1Conversions::resultValue(testId, r.result);
        // COALESCE reads a NULL condition as 0. It is needed because the insert below leaves out
        // conditions that are 0, and a plain comparison with NULL never matches.
        m_out << "SELECT Id FROM Result WHERE ResultSetId=" << m_resultSetId << " AND TestId=" << testId
              << " AND COALESCE(SingleFaultCondition,0)=" << sfc << " AND COALESCE(MainsPolarity,0)=" << mains
              << " AND COALESCE(PatientConnection,0)=" << ap << ";\n";
        QStringList columns = {QStringLiteral("ResultSetId"), QStringLiteral("TestId"), QStringLiteral("Status")};
        QStringList values = {QString::number(m_resultSetId), QString::number(testId), QString::number(status)};
        // Adds to both lists at once, so that column names and values stay paired whichever
        // optional columns a row has.
        auto add = [&](const char* column, const QString& v) {
            columns << QLatin1String(column);
            values << v;
        };
        // An empty limit, as for "IEC Lead Polarity", leaves the column out instead of storing a 0
        // that would look like a real limit.
        if (!r.limit.isEmpty())
            add("ResultLimit", number(r.limit));
        if (!value.text.isEmpty())
            add("Result", number(value.text));
        if (acdc == 1 || acdc == 2)
            add("ResultACDC", QString::number(acdc));
        // Here 0 is a value to store and only a negative one means none, unlike the conditions
        // below, where 0 is left out.
        if (value.relation >= 0)
            add("ResultGreaterThan", QString::number(value.relation));
        if (sfc != 0)
            add("SingleFaultCondition", QString::number(sfc));
        if (mains != 0)
            add("MainsPolarity", QString::number(mains));
        if (ap > 0)
            add("PatientConnection", QString::number(ap));
        m_out << "INSERT INTO Result (Id," << columns.join(QLatin1Char(',')) << ") VALUES (NULL,"
              << values.join(QLatin1Char(',')) << ");\n";
        m_out << "COMMIT TRANSACTION;\n";
    }

private:
    QTextStream& m_out;
    // Names written for the previous asset; empty means that the next one counts as new.
    QString m_client, m_site, m_location;
    // The last id given out in each table. They start at 0, so the first insert into an empty
    // table gets 1.
    int m_clientId = 0, m_siteId = 0, m_locationId = 0, m_equipmentId = 0, m_resultSetId = 0;
    bool m_instrument = false;
};

// What both files must hold alike after the run.
QStringList contents(const QString& dbFile)
{
    // Counts and sums stand in for comparing whole rows. The sums over id columns show whether the
    // ids in the script match those the import got: with 2000 assets, sum(LatestResultSetId) is 1
    // + 2 + ... + 2000 = 2001000.
    return queryLines(dbFile, {"SELECT count(*), group_concat(Name) FROM Client", "SELECT count(*), sum(ClientId) FROM Site",
              "SELECT count(*), sum(SiteId) FROM Location", "SELECT count(*), sum(EquipmentClass) FROM Equipment",
              "SELECT count(*), sum(LocationId), sum(EquipmentId), sum(LatestResultSetId), max(RetestDate) FROM Asset",
              "SELECT count(*), sum(InstrumentType), group_concat(SerialNo) FROM Instrument",
              "SELECT count(*), max(Date), sum(OverallResult), sum(TesterType), sum(AssetId) FROM ResultSet",
              "SELECT count(*), sum(TestId), sum(Status), sum(Result), sum(ResultLimit), sum(ResultACDC), "
              "sum(ResultGreaterThan), sum(SingleFaultCondition), sum(MainsPolarity), sum(PatientConnection) FROM Result"});
}

// One import into a fresh target; milliseconds, or -1 when it did not finish. The trace, when
// given, is told where the import begins.
double importOnce(const QString& source, const QString& target, StatementTrace* trace = nullptr,
                  Samples* cpu = nullptr)
{
    // Both database objects and the options are declared before the thread because it works
    // through pointers to them; as locals they are destroyed in reverse order, after the thread.
    SqliteTestDatabase sourceDb(source);
    SqliteTestDatabase targetDb(target);
    ImportDatabaseOptions options;
    options.source = &sourceDb;
    options.target = &targetDb;
    options.importAssets = true;
    options.importResults = true;
    ImportDatabaseThread thread(&options, nullptr);
    if (trace)
        trace->markWorkStart();
    QElapsedTimer timer;
    // Read before the wall clock starts, and again only after it has been read, so that neither
    // reading counts in the wall time.
    const double cpuFrom = processCpuMs();
    timer.start();
    const int outcome = thread.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (cpu)
        cpu->add(processCpuMs() - cpuFrom);
    return outcome == 1 ? ms : -1.0;
}

} // namespace

// Returns 2 when the arguments or the setup do not allow a start, and 1 when a step or a run
// fails. Figures are printed only after the runs have succeeded.
int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Console, 3);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const int assets = start.intArgument(1, 2000);
    const int results = start.intArgument(2, 20);
    // The folder is the third argument, so the number of runs is the fourth. A smaller number is
    // raised to 3.
    const int runs = std::max(3, start.intArgument(4, 5));
    // More results per asset than there are kinds would repeat a kind within one set; the import
    // stores such a repeat as the same result, which the statements given to the tool do not.
    if (assets <= 0 || results <= 0 || results > resultKinds().size()) {
        std::fprintf(stderr, "usage: bench_importv1 [assets] [results per asset, 1..%d] [folder] [runs]\n",
                     int(resultKinds().size()));
        return 2;
    }
    const QString sqlite = BenchStart::sqliteTool();
    if (sqlite.isEmpty())
        return 2;

    const QString schema = QStringLiteral(ORVALIS_SOURCE_DIR "/Schemas/schema.sqlite.sql");
    const QString source = environment.filePath(QStringLiteral("v1.db"));
    const QString ours = environment.filePath(QStringLiteral("import.db"));
    const QString peer = environment.filePath(QStringLiteral("sqlite3.db"));
    QString error;
    // Written once; the timed runs all read this same file, while their targets are made anew.
    if (!writeSource(source, assets, results, &error)) {
        std::fprintf(stderr, "source: %s\n", qPrintable(error));
        return 1;
    }

    // The inner block closes the script before the tool reads it. The stream is declared after the
    // file, so it is destroyed first and flushes its buffer while the file is still open.
    const QString scriptFile = environment.filePath(QStringLiteral("import.sql"));
    {
        QFile file(scriptFile);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(scriptFile));
            return 1;
        }
        QTextStream out(&file);
        // Without this, Qt 5 would write in the locale's encoding, while the sqlite3 tool reads
        // its script as UTF-8.
        out.setCodec("UTF-8");
        ScriptWriter writer(out, source);
        // The assets are written in a pass of their own, so that they get ids 1, 2, 3 and so on.
        // The second pass can then name asset i by the id i + 1.
        for (int i = 0; i < assets; ++i)
            writer.asset(makeAsset(i));
        for (int i = 0; i < assets; ++i) {
            const AssetRow a = makeAsset(i);
            for (int j = 0; j < results; ++j)
                writer.result(i + 1, a, makeResult(i, j), j == 0);
        }
    }

    // Our side's statements, traced in an untimed run.
    StatementTrace trace;
    // The schema is put in place before tracing starts, so that the trace does not include it.
    if (!freshSchemaFile(sqlite, ours, schema) || !trace.start())
        return 1;
    const bool traced = importOnce(source, ours, &trace) >= 0;
    // Stopped before the outcome is checked, so tracing has ended on the failure path too.
    trace.stop();
    if (!traced) {
        std::fprintf(stderr, "the traced import did not finish\n");
        return 1;
    }
    const QString bound = environment.filePath(QStringLiteral("bound.db"));
    BoundPeer boundPeer(trace);
    // The trace was taken on our file, but the peer writes to one of its own, so that the two can
    // be compared after a run.
    boundPeer.useFile(ours, bound);

    // Wall times decide; the CPU times of all sides (every thread of ours) are shown beside them,
    // as the machine may be shared.
    Samples ourTimes, boundTimes, toolTimes, ourCpu, boundCpu, toolCpu;
    const bool ran = runAlternating(
        runs,
        {{"our",
          [&]() {
              // importOnce starts its clock itself, so making the fresh file is not timed. A
              // failure there gives -1, just like an import that did not finish.
              const double ms =
                  freshSchemaFile(sqlite, ours, schema) ? importOnce(source, ours, nullptr, &ourCpu) : -1.0;
              if (ms < 0)
                  std::fprintf(stderr, "the import did not finish\n");
              return ms;
          },
          &ourTimes},
         {"the bound peer's",
          [&]() {
              const double ms = freshSchemaFile(sqlite, bound, schema) ? boundPeer.timedRun(true) : -1.0;
              boundCpu.add(boundPeer.cpuMs());
              return ms;
          },
          &boundTimes},
         {"the sqlite3 tool's",
          [&]() {
              return freshSchemaFile(sqlite, peer, schema) ? timedSqlite(sqlite, peer, scriptFile, &toolCpu) : -1.0;
          },
          &toolTimes}},
        [&]() {
            // Our contents are read once and compared with both peers; a difference from the bound
            // peer already settles the check, and the tool's file is then not read.
            const QStringList ourContents = contents(ours);
            return sameContents(ourContents, contents(bound)) && sameContents(ourContents, contents(peer));
        });
    if (!ran)
        return 1;
    std::printf("assets: %d count\n", assets);
    std::printf("result_rows: %d count\n", assets * results);
    // One transaction for each asset row and one for each result row: by default 2000 + 2000 * 20
    // = 42000.
    std::printf("transactions: %d count\n", assets + assets * results);
    std::printf("runs: %d count\n", runs);
    trace.print();
    printLoadAverage();
    printConnections(true);
    ourTimes.print("import");
    boundTimes.print("bound_peer");
    toolTimes.print("sqlite3");
    printCpuMedians("import_sqlite3_tool", ourCpu, toolCpu);
    printCpuMedians("import", ourCpu, boundCpu);
    printRatio("sqlite3_tool_ratio", ourTimes, toolTimes);
    printPeakMemory();
    printRatio(ourTimes, boundTimes);
    return 0;
}
