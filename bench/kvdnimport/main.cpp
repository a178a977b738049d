// Imports a generated infusion data file (mode 0: assets, each with a flow, an occlusion and a
// PCA result of many samples) into a new database of the current schema, one transaction per
// asset, as the infusion download's worker does (reading the file included). The same
// statements, with the stored results as blob literals and the same transactions, are then run
// by the sqlite3 command-line tool on a second file of the same schema, and the two times are set
// against each other, run after run, each into fresh files. The program's home, data folder and
// log are in a temporary folder of their own.
//
// The statements our import runs are traced in an untimed run first; each run then times our side
// against the bound peer, which runs them on a third file with their values bound (the stored
// results as blobs) through the SQLite C API in this process, one prepared statement per statement
// text, in the same transactions, and against the tool, started as a program of its own, only its
// own time counted. The side that goes first changes from run to run, and runs go on until five
// agree. Every side's connection is opened before its clock starts (warm on all sides).
//
// Usage: bench_kvdnimport [assets] [samples per result] [folder] [runs]   (defaults 40, 3600,
// /dev/shm when it exists, 5 runs; at least 3)

#include "SqliteTestDatabase.h"
#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "SqliteTool.h"

#include "infusion/IrvenaCompatibility.h"
#include "infusion/IrvenaFileFormat.h"
#include "transfer/DownloadSummary.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

// Builds one generated result of the given kind from its index alone, so repeated runs get the
// same data. The settings are filled alike for all three kinds; only a PCA result also gets
// boluses. With samples at 0 the sample loop is skipped and the result keeps its header, final
// record and settings.
IrvenaFileResult makeResult(int kind, int asset, int samples)
{
    IrvenaFileResult r;
    r.kind = quint8(kind);
    r.headerByte = quint8(asset);
    r.headerWord = 0x0102;
    r.headerText1 = QStringLiteral("Channel %1").arg(kind);
    r.finalRecord.meanBolusVolume = 0.25f;
    r.finalRecord.peakFlow = 26.0f;
    r.finalRecord.minimumFlow = 24.0f;
    r.finalRecord.peakPressure = 300;
    r.finalRecord.backOffPressure = 20;
    r.samples.resize(samples);
    for (int i = 0; i < samples; ++i) {
        // The values cycle with different periods (7, 11 and 40), so neighbouring samples differ.
        // Sample 13 has an average flow of 25.0 + 6 * 0.125 = 25.75, an instant flow of 25.0 + 2 *
        // 0.25 = 25.5 and a pressure of 63, while volume and elapsed time keep rising.
        IrvenaRawSample& s = r.samples[i];
        s.averageFlow = 25.0 + (i % 7) * 0.125;
        s.instantFlow = 25.0 + (i % 11) * 0.25;
        s.volume = i * 0.006944;
        s.pressure = qint16(50 + i % 40);
        s.elapsedTime = quint32(i);
    }
    if (kind == IrvenaTestSettings::Pca)
        for (int b = 0; b < 10; ++b) {
            IrvenaFileBolus bolus;
            bolus.flowRate = 100 + b;
            bolus.volume = 1.0 + b * 0.125;
            // Bolus numbers start at 1, so the ten boluses are numbered 1 to 10, with flow rates
            // 100 to 109.
            bolus.bolusNumber = quint16(b + 1);
            bolus.duration = quint32(30 + b);
            r.boluses.append(bolus);
        }
    // A reference, so the assignments below change the settings inside the result that is
    // returned, not a copy.
    IrvenaTestSettings& t = r.settings;
    t.kind = quint8(kind);
    t.expectedValue = 25.0;
    t.upperLimit = 10;
    t.lowerLimit = 5;
    t.occlusionUpperLimit = 600;
    t.occlusionLowerLimit = 300;
    t.pcaBolusVolume = 1.0;
    t.pcaUpperLimit = 15;
    t.pcaLowerLimit = 15;
    t.flowRate = 25.0;
    t.backPressure = 300;
    t.samplingWindow = 30;
    // Follows the sample count, as the samples' elapsed time runs from 0 to samples - 1.
    t.duration = samples;
    t.pumpType = 1;
    t.basalFlowRate = 2.0;
    t.bolusVolume = 1.0;
    t.totalVolume = 50;
    return r;
}

// Builds asset i. All assets share one client and one site and are spread over four wards, while
// the name, serial number and test date differ from asset to asset. KvdnScriptWriter depends on
// that: it inserts an equipment and an asset row per record without checking for an earlier one.
IrvenaAssetRecord makeRecord(int i, int samples)
{
    IrvenaAssetRecord a;
    a.overallResult = quint8(i % 3);
    // One hour per asset: asset 5 is tested at 13:00 on 1 January 2014.
    a.testDate = QDateTime(QDate(2014, 1, 1), QTime(8, 0)).addSecs(3600 * i);
    a.retestPeriod = 12;
    a.assetName = QStringLiteral("Pump %1").arg(i);
    a.clientName = QStringLiteral("City Hospital");
    a.siteName = QStringLiteral("North");
    a.locationName = QStringLiteral("Ward %1").arg(i % 4);
    a.userName = QStringLiteral("jo");
    a.assetDescription = QStringLiteral("Volumetric pump");
    a.testerSerialNo = QStringLiteral("IRV-100");
    a.comments = QStringLiteral("Routine");
    a.make = QStringLiteral("Merrow");
    a.model = QStringLiteral("VP-%1").arg(i % 5);
    a.assetSerialNo = QStringLiteral("SN-%1").arg(i, 6, 10, QLatin1Char('0'));
    a.testSequenceName = QStringLiteral("Ward run");
    a.testSequenceData = QByteArray::fromHex("01FD56006D6C00");
    // The order of the kinds fixes the order of the Result rows, which contents() compares by Id.
    for (int kind : {IrvenaTestSettings::FlowVolume, IrvenaTestSettings::Occlusion, IrvenaTestSettings::Pca})
        a.results.append(makeResult(kind, i, samples));
    return a;
}

// Makes an SQL text literal, doubling embedded quotes so that they do not end it: O'Neil becomes
// 'O''Neil'. A null string comes out as '' here, so places that need NULL write it in the
// statement text.
QString literal(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Makes an SQL blob literal: the bytes 01 FD become X'01fd'. Two hex digits per byte make the
// script about twice the size of the stored data. An empty array gives X'', an empty blob and not
// NULL.
QString blob(const QByteArray& bytes)
{
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + QLatin1Char('\'');
}

// Writes the date with a fixed width and the largest unit first, so text order equals time order,
// which max(Date) and ORDER BY Date depend on.
QString dateText(const QDateTime& value)
{
    return literal(value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

// Writes what the import runs for each asset record, predicting the ids a fresh file assigns.
class KvdnScriptWriter
{
public:
    explicit KvdnScriptWriter(QTextStream& out)
        : m_out(out)
    {
        m_out << "PRAGMA foreign_keys = ON;\n";
    }

    // Writes one record's whole transaction. The ids in the text come from counters and not from
    // the SELECTs, so the target must start empty and the records must come in the order in which
    // they stand in the data file.
    void asset(const IrvenaAssetRecord& a)
    {
        m_out << "BEGIN TRANSACTION;\n";
        // Client, site and location go from parent to child, as each needs its parent's id. The
        // maps are keyed by name alone, so a name may belong to one parent only, which
        // makeRecord() keeps by using a single client and site.
        place("Client", QString(), 0, a.clientName, m_clients);
        const int clientId = m_clients.value(a.clientName);
        place("Site", QStringLiteral("ClientId"), clientId, a.siteName, m_sites);
        const int siteId = m_sites.value(a.siteName);
        place("Location", QStringLiteral("SiteId"), siteId, a.locationName, m_locations);
        const int locationId = m_locations.value(a.locationName);
        const QString maker = literal(a.make), model = literal(a.model), serial = literal(a.assetSerialNo);
        m_out << "SELECT Id FROM Equipment WHERE (Manufacturer=" << maker << " ) AND (Model=" << model
              << " ) AND (SerialNo=" << serial << " ) AND EquipmentClass=0;\n"
              << "INSERT INTO Equipment (Manufacturer,Model,SerialNo,EquipmentClass) VALUES (" << maker << ","
              << model << "," << serial << ",0);\n";
        // Incremented before use, since the first row of an empty table gets id 1. The equipment
        // row is written before the asset row that refers to it.
        const int equipmentId = ++m_equipment;
        const int assetId = ++m_assets;
        // The retest period is the fixed 12 that makeRecord() sets, as is the addMonths(12)
        // further down; all three must change together.
        m_out << "INSERT INTO Asset (Name,Description,ServiceCode,SerialNo,LocationId,EquipmentId,RetestPeriod) "
                 "VALUES ("
              << literal(a.assetName) << "," << literal(a.assetDescription) << ",NULL," << serial << ","
              << locationId << "," << equipmentId << ",12);\n";
        // Mapped by the importer's own function, so the script stores the same status. It goes
        // into the result set and into each of its results.
        const int status = IrvenaCompatibility::statusOf(a.overallResult);
        // The tool has no use for what this join returns; it is run so that the tool does the same
        // reading as the import. The sequence name and data inserted here are replaced by the
        // UPDATE at the end of the transaction.
        m_out << "SELECT c.Name,s.Name,l.Name,a.SerialNo FROM Asset a LEFT JOIN Location l ON l.Id=a.LocationId "
                 "LEFT JOIN Site s ON s.Id=l.SiteId LEFT JOIN Client c ON c.Id=s.ClientId WHERE a.Id="
              << assetId << ";\n"
              << "INSERT INTO ResultSet (OverallResult,Date,RetestPeriod,TestType,TestMode,AssetId,SiteName,UserName,"
                 "TestCode,ServiceCode,LocationName,AssetMake,AssetModel,AssetDescription,AssetSerialNo,ClientName,"
                 "Comments,APModulesData,TestSequenceName,TestSequenceData,TesterType,TesterSerialNo,"
                 "CalibrationDate,FirmwareVersion,BaudRate,DataBits,Parity,StopBits) VALUES ("
              << status << "," << dateText(a.testDate) << ",0,0,1," << assetId << "," << literal(a.siteName)
              << ",NULL,NULL,NULL," << literal(a.locationName) << "," << maker << "," << model << ",''," << serial
              << "," << literal(a.clientName) << "," << literal(a.comments) << ",NULL,"
              << literal(a.testSequenceName) << "," << blob(a.testSequenceData) << ",512,"
              << literal(a.testerSerialNo) << ",NULL,NULL,921600,0,0,0);\n";
        const int resultSetId = ++m_resultSets;
        for (const IrvenaFileResult& r : a.results) {
            // The blob is encoded while the script is written, so the tool's time holds the
            // parsing of the hex text but not the encoding, which our side does within its own
            // time.
            m_out << "INSERT INTO Result (ResultSetId,TestId,Status,ResultLimit,Result,ResultACDC,ResultGreaterThan,"
                     "SingleFaultCondition,MainsPolarity,PatientConnection,PatientAuxConnection,CustomName,"
                     "CustomUnits,Data) VALUES ("
                  << resultSetId << "," << IrvenaFileResult::testIdOf(r.kind) << "," << status
                  << ",0.0,0.0,0,-1,0,0,0,0,NULL,NULL," << blob(IrvenaCompatibility::storedResult(r, 0)) << ");\n";
        }
        // The asset gets a latest result set only when the record has results. The retest date is
        // the test date plus twelve months: 2014-01-01T08:00:00 gives 2015-01-01T08:00:00.
        if (!a.results.isEmpty())
            m_out << "SELECT Id FROM ResultSet WHERE AssetId=" << assetId << " ORDER BY Date DESC;\n"
                  << "SELECT RetestPeriod FROM Asset a WHERE Id=" << assetId << ";\n"
                  << "UPDATE Asset SET LatestResultSetId=" << resultSetId
                  << ", RetestDate=" << dateText(a.testDate.addMonths(12)) << " WHERE Id=" << assetId << ";\n";
        const QByteArray sequence = IrvenaCompatibility::importedSequence(a, 0);
        // The generated sequence is stored for the asset and then also written over the result
        // set's own, so "Ward run" ends as 'Irvena Test Import'.
        m_out << "SELECT Id FROM TestSequence WHERE AssetId=" << assetId << " AND InstrumentType=512;\n"
              << "INSERT INTO TestSequence (Name,AssetId,Data,InstrumentType) VALUES ('Irvena Test Import',"
              << assetId << "," << blob(sequence) << ",512);\n"
              << "UPDATE ResultSet SET TestSequenceName='Irvena Test Import', TestSequenceData=" << blob(sequence)
              << " WHERE Id=" << resultSetId << ";\n";
        m_out << "COMMIT TRANSACTION;\n";
    }

private:
    // Writes the lookup for each call but the INSERT only for a name not seen before. With the
    // default 40 assets, Location gets 40 SELECTs and 4 INSERTs, as asset 4 is back on Ward 0.
    // Afterwards the map holds the name's id, which asset() reads right after the call.
    void place(const char* table, const QString& parentColumn, int parentId, const QString& name,
               QMap<QString, int>& ids)
    {
        // Gives a condition such as "SiteId=1 AND ", or nothing for a client, which has no parent.
        const QString parent =
            parentColumn.isEmpty() ? QString() : QStringLiteral("%1=%2 AND ").arg(parentColumn).arg(parentId);
        m_out << "SELECT Id FROM " << table << " WHERE " << parent << "Name=" << literal(name) << ";\n";
        if (ids.contains(name))
            return;
        // A table not yet in m_places starts at 0, so its first row is given id 1.
        ids.insert(name, ++m_places[table]);
        if (parentColumn.isEmpty())
            m_out << "INSERT INTO " << table << " (Name) VALUES (" << literal(name) << ");\n";
        else
            m_out << "INSERT INTO " << table << " (" << parentColumn << ",Name) VALUES (" << parentId << ","
                  << literal(name) << ");\n";
    }

    QTextStream& m_out;
    QMap<QString, int> m_clients, m_sites, m_locations;
    // The last id handed out, by table name.
    QMap<QString, int> m_places;
    int m_equipment = 0, m_assets = 0, m_resultSets = 0;
};

// Reads what the finished files must agree on. Most tables are reduced to counts, sums and joined
// names, where the sums of the id columns show rows linked to the wrong parent. Results are
// compared row by row, with the length and the first 96 and last 80 bytes of each blob, which
// keeps the long middle part out of the comparison.
QStringList contents(const QString& dbFile)
{
    return queryLines(
        dbFile,
        {"SELECT count(*), group_concat(Name) FROM Client", "SELECT count(*), sum(ClientId) FROM Site",
         "SELECT count(*), sum(SiteId) FROM Location",
         "SELECT count(*), sum(EquipmentClass), group_concat(SerialNo) FROM Equipment",
         "SELECT count(*), sum(LocationId), sum(EquipmentId), sum(LatestResultSetId), max(RetestDate), "
         "sum(RetestPeriod), group_concat(Name) FROM Asset",
         "SELECT count(*), max(Date), sum(OverallResult), sum(TesterType), sum(AssetId), sum(BaudRate), "
         "group_concat(TestSequenceName), sum(length(TestSequenceData)), group_concat(ClientName) FROM ResultSet",
         "SELECT Id, ResultSetId, TestId, Status, Result, ResultGreaterThan, length(Data), hex(substr(Data, 1, 96)), "
         "hex(substr(Data, -80)) FROM Result ORDER BY Id",
         "SELECT count(*), sum(AssetId), sum(InstrumentType), sum(length(Data)), group_concat(hex(Data)) FROM "
         "TestSequence"});
}

// One import into a fresh target; milliseconds, or -1 when it did not finish. The trace, when
// given, is told where the import begins.
double importOnce(const QString& dataFile, const QString& target, int assets, StatementTrace* trace = nullptr,
                  Samples* cpu = nullptr)
{
    // Opened before the clock starts and closed after the time is taken, so neither is counted.
    SqliteTestDatabase database(target);
    if (trace)
        trace->markWorkStart();
    DownloadSummary summary;
    QElapsedTimer timer;
    const double cpuFrom = processCpuMs();
    timer.start();
    // Inside the timed part, as the worker reads its file during the import too.
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QDataStream stream(&file);
    IrvenaFileFormat::prepareStream(stream);
    quint16 version = 0, mode = 0;
    // The two header words, in the order in which main() writes them.
    stream >> version >> mode;
    const IrvenaCompatibility::Reader reader = IrvenaCompatibility::readerFor(version);
    IrvenaCompatibility compatibility(database, &summary);
    // The reader is a member function chosen by the file's version. Without one the outcome is
    // Damaged and nothing is read.
    const IrvenaCompatibility::Outcome outcome = reader ? (compatibility.*reader)(stream, mode)
                                                        : IrvenaCompatibility::Damaged;
    const double ms = timer.nsecsElapsed() / 1e6;
    if (cpu)
        cpu->add(processCpuMs() - cpuFrom);
    // The asset count is checked as well, so an import that completes with fewer assets does not
    // pass as a fast one.
    if (outcome != IrvenaCompatibility::Completed || summary.assetIds.size() != assets)
        return -1;
    return ms;
}

} // namespace

// Writes the data file and the matching script, traces one import, then times the three sides. It
// returns 2 when it cannot start with what it was given and 1 when a later step fails.
int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Console, 3);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const int assets = start.intArgument(1, 40);
    const int samples = start.intArgument(2, 3600);
    // Fewer than three runs are raised to three and not refused: 1 becomes 3.
    const int runs = std::max(3, start.intArgument(4, 5));
    if (assets <= 0 || samples < 0) {
        std::fprintf(stderr, "usage: bench_kvdnimport [assets] [samples per result] [folder] [runs]\n");
        return 2;
    }
    const QString sqlite = BenchStart::sqliteTool();
    if (sqlite.isEmpty())
        return 2;

    // The source folder is a macro joined to the path at compile time, so the schema is looked for
    // in the tree the program was built from.
    const QString schema = QStringLiteral(ORVALIS_SOURCE_DIR "/Schemas/schema.sqlite.sql");
    const QString dataFile = environment.filePath(QStringLiteral("assets.kvdn"));
    const QString ours = environment.filePath(QStringLiteral("import.db"));
    const QString peer = environment.filePath(QStringLiteral("sqlite3.db"));
    const QString scriptFile = environment.filePath(QStringLiteral("import.sql"));
    {
        // The block ends before the first import so that both streams are flushed and both files
        // closed by then. The streams are declared after their files and so are destroyed before
        // them.
        QFile file(dataFile);
        QFile script(scriptFile);
        if (!file.open(QIODevice::WriteOnly) || !script.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write the data file or the script\n");
            return 1;
        }
        QDataStream stream(&file);
        IrvenaFileFormat::prepareStream(stream);
        stream << quint16(1) << quint16(IrvenaFileFormat::AssetMode);
        QTextStream out(&script);
        // The sqlite3 tool reads its script as UTF-8, whatever the locale.
        out.setCodec("UTF-8");
        KvdnScriptWriter writer(out);
        for (int i = 0; i < assets; ++i) {
            // One record feeds both files, which keeps the script in step with the data.
            const IrvenaAssetRecord record = makeRecord(i, samples);
            writeIrvenaAssetRecord(stream, record);
            writer.asset(record);
        }
    }

    // Our side's statements, traced in an untimed run.
    StatementTrace trace;
    if (!freshSchemaFile(sqlite, ours, schema) || !trace.start())
        return 1;
    const bool traced = importOnce(dataFile, ours, assets, &trace) >= 0;
    // Tracing ends here so that it adds nothing to the timed runs.
    trace.stop();
    if (!traced) {
        std::fprintf(stderr, "the traced import did not finish\n");
        return 1;
    }
    const QString bound = environment.filePath(QStringLiteral("bound.db"));
    BoundPeer boundPeer(trace);
    // The statements were traced on our file; the peer runs them on its own.
    boundPeer.useFile(ours, bound);

    // Wall times decide; the CPU times of all sides are shown beside them, as the machine may be
    // shared.
    Samples ourTimes, boundTimes, toolTimes, ourCpu, boundCpu, toolCpu;
    const bool ran = runAlternating(
        runs,
        {{"our",
          [&]() {
              // The fresh file is made before importOnce() starts its clock. A failure on either
              // step ends as a negative time.
              const double ms =
                  freshSchemaFile(sqlite, ours, schema) ? importOnce(dataFile, ours, assets, nullptr, &ourCpu) : -1.0;
              if (ms < 0)
                  std::fprintf(stderr, "the import did not finish\n");
              return ms;
          },
          &ourTimes},
         {"the bound peer's",
          [&]() {
              const double ms = freshSchemaFile(sqlite, bound, schema) ? boundPeer.timedRun(false) : -1.0;
              // Read after timedRun(), as it belongs to the run just made.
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
            // Our file is read once and set against both others, so agreement with both means that
            // all three agree.
            const QStringList ourContents = contents(ours);
            return sameContents(ourContents, contents(bound)) && sameContents(ourContents, contents(peer));
        });
    if (!ran)
        return 1;
    std::printf("assets: %d count\n", assets);
    std::printf("samples_per_result: %d count\n", samples);
    std::printf("file_bytes: %lld bytes\n", static_cast<long long>(QFile(dataFile).size()));
    std::printf("runs: %d count\n", runs);
    trace.print();
    printLoadAverage();
    printConnections(false);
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
