// The serial download and upload sessions on their own, without a dialog: what ends them, what
// they store and that they have stopped reading the line before they tell anything.

#include "DextanAnalyser.h"
#include "PtyInstrument.h"
#include "RecordBytes.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SqliteShell.h"
#include "StoreRefusals.h"
#include "TestHarness.h"
#include "TesterFrames.h"
#include "TesterInstrument.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteTestDatabase.h"

#include "support/SerialPort.h"
#include "transfer/DextanDownloadSession.h"
#include "transfer/DownloadSummary.h"
#include "transfer/ExportPnq.h"
#include "transfer/PnqDownloadSession.h"
#include "transfer/PnqUploadSession.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace RecordBytes;

namespace {

const QByteArray TwoResults = hex("03 01 01  07 11 7B C0 C8 C0 01");

// How a download session ended, as its signals told it.
struct Ending
{
    QString how;            // "end", "refused", "storeRefused" or "lost"
    int refusal = -1;       // the DownloadSummary::Ending a refusal named
    QString reason;
    bool receivingWhenTold = true;
};

void watchEnding(PnqDownloadSession& session, Ending& ending)
{
    QObject::connect(&session, &PnqDownloadSession::endRecordRead, [&] {
        ending.how = QStringLiteral("end");
        ending.receivingWhenTold = session.isReceiving();
    });
    QObject::connect(&session, &PnqDownloadSession::refused, [&](int refusal, const QString& reason) {
        ending.how = QStringLiteral("refused");
        ending.refusal = refusal;
        ending.reason = reason;
        ending.receivingWhenTold = session.isReceiving();
    });
    QObject::connect(&session, &PnqDownloadSession::storeRefused, [&] {
        ending.how = QStringLiteral("storeRefused");
        ending.receivingWhenTold = session.isReceiving();
    });
    QObject::connect(&session, &PnqDownloadSession::lineLost, [&] {
        ending.how = QStringLiteral("lost");
        ending.receivingWhenTold = session.isReceiving();
    });
}

// A tester download session on a pseudo-terminal, with its summary and how it ended.
struct PnqDownload
{
    PnqDownload()
    {
        session.setSummary(&summary);
        watchEnding(session, ending);
    }
    // Whether the pseudo-terminal was made and the session opened it.
    bool open() { return pty.isValid() && session.open(pty.portName(), 115200); }

    PtyInstrument pty;
    DownloadSummary summary;
    PnqDownloadSession session;
    Ending ending;
};

DextanAnalyser::Result dextanResult(const QByteArray& asset)
{
    DextanAnalyser::Result r;
    r.assetName = asset;
    r.manufacturer = "Maker";
    r.model = "Model 9";
    r.serialNumber = "SN-" + asset;
    r.time = 1700000000;
    r.pass = true;
    r.sequenceName = "Daily";
    DextanAnalyser::Slot step;
    step.name = "200J";
    step.defib = true;
    r.steps[0] = step;
    return r;
}

} // namespace

class TestTransferSessions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pnqDownloadEndings_data();
    void pnqDownloadEndings();
    void pnqDownloadRecordNotStored_data();
    void pnqDownloadRecordNotStored();
    void pnqDownloadSequenceNotStored_data();
    void pnqDownloadSequenceNotStored();
    void pnqDownloadStoreRefused_data();
    void pnqDownloadStoreRefused();
    void pnqDownloadWaitsWithinTheTestersPatience();
    void pnqDownloadLineLost();
    void pnqDownloadPortNotOpened();
    void dextanDownloadStoresAndCompletes();
    void dextanNoStepWhileTelling();
    void uploadSendsEveryRecord();
    void uploadGivesUpWithoutReadingOn();

private:
    // Applies the current row's refusal, then downloads the records over the line to their end
    // record.
    void downloadRefused(PnqDownload& download, const QList<QByteArray>& records);
    // The refusal made one report, which names it (the current row's "reported").
    void verifyRefusalReported();
    int count(const QString& table)
    {
        return m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }

    SchemaFixture m_fixture;
    QString m_file;
    std::unique_ptr<ReportCapture> m_reports;
};

void TestTransferSessions::init()
{
    m_file = m_fixture.createCurrent(QStringLiteral("sessions%1.db").arg(QTest::currentDataTag()));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_reports.reset(new ReportCapture);
}

void TestTransferSessions::cleanup()
{
    SqliteBusyWait::setTimeoutMs(0);
    SqliteBusyWait::setWaitHook(nullptr);
    m_reports.reset();
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

void TestTransferSessions::downloadRefused(PnqDownload& download, const QList<QByteArray>& records)
{
    const QString refusing = StoreRefusals::applyCurrent(currentDatabase()->connection());
    QVERIFY2(refusing.isEmpty(), qPrintable(refusing));
    QVERIFY2(download.open(), qPrintable(download.pty.errorString()));
    PtyInstrument& pty = download.pty;
    pty.startScript([records](PtyInstrument& line) { TesterInstrument::deliverAll(line, records); });
    QTRY_VERIFY_WITH_TIMEOUT(!download.ending.how.isEmpty(), 30000);
    QVERIFY(pty.waitScript(30000));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(download.ending.how, QStringLiteral("end"));
}

void TestTransferSessions::verifyRefusalReported()
{
    QFETCH(QString, reported);
    QCOMPARE(m_reports->count(), 1);
    QVERIFY2(m_reports->reports().at(0).text.contains(reported), qPrintable(m_reports->reports().at(0).text));
}

void TestTransferSessions::pnqDownloadEndings_data()
{
    QTest::addColumn<QList<QByteArray>>("records");
    // The record first sent in a packet whose checksum is off (-1: none): the session asks for it
    // again and files it once.
    QTest::addColumn<int>("damagedPacket");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QList<int>>("stored");   // assets, result sets, results
    QTest::addColumn<int>("passCount");

    const QByteArray a = assetRecord(1, TwoResults, "Pump A");
    const QByteArray b = assetRecord(1, TwoResults, "Pump B");
    QByteArray cut = assetRecord(1, TwoResults, "Pump B");
    cut.chop(20);

    // The header's count only moves a bar: the session goes on to the end record.
    QTest::newRow("more_than_announced") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "1"), a, b, endRecord()}
                                         << -1 << "end" << -1 << QList<int>{2, 2, 4} << 2;
    QTest::newRow("damaged_packet_asked_again")
        << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "2"), a, b, endRecord()} << 1 << "end" << -1
        << QList<int>{2, 2, 4} << 2;
    QTest::newRow("refused_header") << QList<QByteArray>{headerRecord("Halvern Zephyr", "1")} << -1 << "refused"
                                    << int(DownloadSummary::Refused) << QList<int>{0, 0, 0} << 0;
    QTest::newRow("damaged_record") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "2"), a, cut} << -1
                                    << "refused" << int(DownloadSummary::Damaged) << QList<int>{1, 1, 2} << 1;
}

void TestTransferSessions::pnqDownloadEndings()
{
    QFETCH(QList<QByteArray>, records);
    QFETCH(int, damagedPacket);
    QFETCH(QString, how);
    QFETCH(int, refusal);
    QFETCH(QList<int>, stored);
    QFETCH(int, passCount);

    PnqDownload download;
    QVERIFY2(download.open(), qPrintable(download.pty.errorString()));
    PtyInstrument& pty = download.pty;
    const DownloadSummary& summary = download.summary;
    const Ending& ending = download.ending;
    QVERIFY(download.session.isReceiving());

    pty.startScript([records, damagedPacket](PtyInstrument& line) {
        for (int i = 0; i < records.size(); ++i) {
            const quint8 id = quint8(TesterInstrument::FirstPacketId + i);
            if (i == damagedPacket) {
                const quint16 wrong = quint16(TesterFrames::checksum(id, records.at(i)) + 1);
                line.send(TesterFrames::packetWithChecksum(id, records.at(i), wrong));
                // Asked again with the id last acknowledged.
                if (!line.expect(TesterFrames::nck(quint8(id - 1)), 10000))
                    return;
            }
            if (!TesterInstrument::deliver(line, id, records.at(i)))
                return;
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(!ending.how.isEmpty(), 30000);
    QVERIFY(pty.waitScript(30000));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));

    QCOMPARE(ending.how, how);
    QCOMPARE(ending.refusal, refusal);
    QVERIFY(!ending.receivingWhenTold);
    if (refusal == int(DownloadSummary::Damaged))
        QVERIFY2(ending.reason.contains(QStringLiteral("only")), qPrintable(ending.reason));
    // The port is closed once the session has told its ending: another program may open it.
    Zv::SerialPort after;
    QVERIFY(after.open(pty.portName(), 115200));
    QCOMPARE((QList<int>{count(QStringLiteral("Asset")), count(QStringLiteral("ResultSet")), count(QStringLiteral("Result"))}),
             stored);
    QCOMPARE(summary.passCount, passCount);
    // Only a refused header is reported, by the import (12); the session itself reports nothing.
    QCOMPARE(m_reports->count(), refusal == int(DownloadSummary::Refused) ? 1 : 0);
}

void TestTransferSessions::pnqDownloadRecordNotStored_data()
{
    StoreRefusals::addBoth(QStringLiteral("Asset"), QStringLiteral("NEW.Name = 'Pump B'"));
}

// An asset record whose filing is rolled back (a statement or the commit refused, each reported)
// is counted as not stored, never as an asset the tester had no results for; the download goes
// on and the records around it are stored and counted.
void TestTransferSessions::pnqDownloadRecordNotStored()
{
    PnqDownload download;
    const DownloadSummary& summary = download.summary;
    const QList<QByteArray> records{headerRecord("Halvern TX6/TX8", "3"), assetRecord(1, TwoResults, "Pump A"),
                                    assetRecord(1, TwoResults, "Pump B"), assetRecord(1, QByteArray(), "Pump C"),
                                    endRecord()};
    downloadRefused(download, records);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE((QList<int>{summary.passCount, summary.noResultsCount, summary.notStoredCount}), (QList<int>{1, 1, 1}));
    QCOMPARE(summary.storedRecordCount(), 2);
    QCOMPARE(summary.assetIds.size(), 1);
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT Name FROM Asset ORDER BY Id")),
             (QList<QVariantList>{{"Pump A"}, {"Pump C"}}));
    QCOMPARE(count(QStringLiteral("ResultSet")), 1);
    QCOMPARE(count(QStringLiteral("Result")), 2);
    verifyRefusalReported();
}

void TestTransferSessions::pnqDownloadSequenceNotStored_data()
{
    StoreRefusals::addBoth(QStringLiteral("GlobalTestSequence"), QStringLiteral("NEW.Name = 'Class II'"));
}

// A global test sequence whose filing is rolled back (a statement or the commit refused, each
// reported) is counted as not stored, never as a sequence downloaded; the download goes on and
// the records around it are stored and counted.
void TestTransferSessions::pnqDownloadSequenceNotStored()
{
    PnqDownload download;
    const DownloadSummary& summary = download.summary;
    const QList<QByteArray> records{headerRecord("Halvern TX6/TX8", "3"), assetRecord(1, TwoResults, "Pump A"),
                                    sequenceRecord("Class II", 2, hex("02 01")),
                                    sequenceRecord("ESA check", 1, hex("02 01")), endRecord()};
    downloadRefused(download, records);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE((QList<int>{summary.globalSequenceCount, summary.heldSequenceCount, summary.notStoredSequenceCount}),
             (QList<int>{1, 0, 1}));
    QCOMPARE(summary.storedRecordCount(), 2);
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT Name FROM GlobalTestSequence ORDER BY Id")),
             (QList<QVariantList>{{"ESA check"}}));
    QCOMPARE(count(QStringLiteral("Asset")), 1);
    verifyRefusalReported();
}

void TestTransferSessions::pnqDownloadStoreRefused_data()
{
    QTest::addColumn<QString>("refusal"); // what the database's connection is made to meet
    QTest::addColumn<QString>("cause");
    // The file may grow by 5 pages of the database: some of the records fit.
    QTest::newRow("disk_full") << QStringLiteral("max_page_count") << QStringLiteral("the disk that holds the database is full");
    QTest::newRow("read_only") << QStringLiteral("query_only") << QStringLiteral("the database cannot be written");
}

// A database that refuses every record from one on (the disk fills up, the file cannot be
// written) stops the session at the first record it refuses, with one report naming the cause;
// the records stored before it are whole and counted, and the file is whole.
void TestTransferSessions::pnqDownloadStoreRefused()
{
    QFETCH(QString, refusal);
    QFETCH(QString, cause);
    // As many as the packet ids of one download count without wrapping round.
    const int records = 100;
    QList<QByteArray> sent{headerRecord("Halvern TX6/TX8", "100")};
    for (int i = 0; i < records; ++i)
        sent << assetRecord(1, TwoResults, QByteArray("Pump ") + QByteArray::number(i));
    sent << endRecord();
    QSqlQuery query(currentDatabase()->connection());
    if (refusal == QLatin1String("query_only")) {
        QVERIFY(query.exec(QStringLiteral("PRAGMA query_only = ON")));
    } else {
        // No free page left within the file: it grows with the first records.
        QVERIFY(query.exec(QStringLiteral("VACUUM")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
        const int pages = query.value(0).toInt();
        QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 5)));
    }
    query.finish();

    PnqDownload download;
    QVERIFY2(download.open(), qPrintable(download.pty.errorString()));
    download.pty.startScript([sent](PtyInstrument& line) { TesterInstrument::deliverAll(line, sent); });
    QTRY_VERIFY_WITH_TIMEOUT(!download.ending.how.isEmpty(), 60000);
    download.pty.waitScript(60000);

    QCOMPARE(download.ending.how, QStringLiteral("storeRefused"));
    QVERIFY(!download.ending.receivingWhenTold);
    QCOMPARE(m_reports->count(), 1);
    QVERIFY2(m_reports->reports().at(0).text.contains(cause, Qt::CaseInsensitive),
             qPrintable(m_reports->reports().at(0).text));
    QCOMPARE(StoreRefusal::causeText(download.summary.storeRefusal), cause);
    const int assets = count(QStringLiteral("Asset"));
    if (refusal == QLatin1String("query_only"))
        QCOMPARE(assets, 0);
    else
        QVERIFY2(assets > 0 && assets < records, qPrintable(QString::number(assets)));
    QCOMPARE(download.summary.storedRecordCount(), assets);
    QCOMPARE(download.summary.notStoredCount, refusal == QLatin1String("query_only") ? 0 : 1);
    QCOMPARE(count(QStringLiteral("ResultSet")), assets);
    QCOMPARE(count(QStringLiteral("Result")), 2 * assets);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Another program holds the database when a record comes: its filing waits for it, but not
// past the time after which the tester sends the next packet again (5 s after sending it,
// acknowledged only once the record before is filed), however long every other statement of
// the program waits. The other program lets go once the wait has begun, and the download
// stores everything.
void TestTransferSessions::pnqDownloadWaitsWithinTheTestersPatience()
{
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    SqliteBusyWait::install(currentDatabase()->connection());
    SqliteBusyWait::setTimeoutMs(60000);
    SqliteShell other(m_file);
    QCOMPARE(other.run(QStringLiteral("BEGIN IMMEDIATE;")), QString());
    int allowed = -1;
    SqliteBusyWait::setWaitHook([&]() {
        if (allowed >= 0)
            return;
        allowed = SqliteBusyWait::allowedMs();
        QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
    });
    PnqDownload download;
    QVERIFY2(download.open(), qPrintable(download.pty.errorString()));
    PtyInstrument& pty = download.pty;
    const QList<QByteArray> records{headerRecord("Halvern TX6/TX8", "1"), assetRecord(1, TwoResults), endRecord()};
    pty.startScript([records](PtyInstrument& line) { TesterInstrument::deliverAll(line, records); });
    QTRY_VERIFY_WITH_TIMEOUT(!download.ending.how.isEmpty(), 30000);
    QVERIFY(pty.waitScript(30000));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(download.ending.how, QStringLiteral("end"));
    QVERIFY2(allowed > 0 && allowed < 5000, qPrintable(QString::number(allowed)));
    QCOMPARE(count(QStringLiteral("Asset")), 1);
    QCOMPARE(count(QStringLiteral("ResultSet")), 1);
    QCOMPARE(m_reports->count(), 0);
}

void TestTransferSessions::pnqDownloadLineLost()
{
    auto pty = std::make_unique<PtyInstrument>();
    DownloadSummary summary;
    PnqDownloadSession session;
    session.setSummary(&summary);
    Ending ending;
    watchEnding(session, ending);
    QVERIFY(session.open(pty->portName(), 115200));
    pty->startScript([](PtyInstrument& line) {
        TesterInstrument::deliverAll(line, {headerRecord("Halvern TX6/TX8", "2"), assetRecord(1, TwoResults)});
    });
    QTRY_VERIFY_WITH_TIMEOUT(summary.passCount == 1, 30000);
    QVERIFY(pty->waitScript(30000));
    // Unplugged.
    pty.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!ending.how.isEmpty(), 30000);
    QCOMPARE(ending.how, QStringLiteral("lost"));
    QVERIFY(!ending.receivingWhenTold);
    QCOMPARE(count(QStringLiteral("Asset")), 1);
    QCOMPARE(m_reports->count(), 0);
}

void TestTransferSessions::pnqDownloadPortNotOpened()
{
    PtyInstrument pty;
    Zv::SerialPort holder;
    QVERIFY(holder.open(pty.portName(), 115200));
    PnqDownloadSession session;
    QVERIFY(!session.open(pty.portName(), 115200));
    QVERIFY(!session.errorString().isEmpty());
    QVERIFY(!session.isReceiving());
    QCOMPARE(m_reports->count(), 0);
}

void TestTransferSessions::dextanDownloadStoresAndCompletes()
{
    PtyInstrument pty;
    DownloadSummary summary;
    DextanDownloadSession session(256);
    session.setSummary(&summary);
    session.setPollInterval(20);
    QList<int> counts;
    bool complete = false;
    connect(&session, &DextanDownloadSession::resultsDownloaded, this, [&](int n) { counts << n; });
    connect(&session, &DextanDownloadSession::downloadComplete, this, [&] { complete = true; });
    session.startPolling();
    QVERIFY(session.open(pty.portName()));
    QVERIFY(session.isRunning());
    const QByteArray a = DextanAnalyser::record(dextanResult("Defib A"));
    const QByteArray b = DextanAnalyser::record(dextanResult("Defib B"));
    pty.startScript([a, b](PtyInstrument& line) {
        // The second record is the first again: a duplicate, answered and not stored.
        line.send(DextanAnalyser::dataFrame(4, a) + DextanAnalyser::ack(4));
        if (!line.expect(DextanAnalyser::replyFrame(4, 0) + DextanAnalyser::ack(4), 20000))
            return;
        line.send(DextanAnalyser::dataFrame(5, a) + DextanAnalyser::ack(5));
        if (!line.expect(DextanAnalyser::replyFrame(5, 0) + DextanAnalyser::ack(5), 20000))
            return;
        line.send(DextanAnalyser::dataFrame(6, b) + DextanAnalyser::ack(6));
        line.expect(DextanAnalyser::replyFrame(6, 0), 20000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(complete, 60000);
    QVERIFY(pty.waitScript(20000));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(counts, (QList<int>{1, 2, 3}));
    QCOMPARE(count(QStringLiteral("Asset")), 2);
    QCOMPARE(count(QStringLiteral("ResultSet")), 2);
    QCOMPARE(count(QStringLiteral("Result")), 2);
    QCOMPARE(summary.passCount, 2);
    QCOMPARE(summary.assetIds.size(), 2);
}

// While the receiver of a signal tells the user (a box with its own event loop), a tick of the
// poll timer runs no receive step; after the wrong instrument type the next tick ends the session.
void TestTransferSessions::dextanNoStepWhileTelling()
{
    PtyInstrument pty;
    DextanDownloadSession session(4096);   // the analyser's second code: records are checked for size
    session.setPollInterval(20);
    int told = 0;
    int pollsBefore = -1;
    int pollsAfter = -1;
    bool complete = false;
    connect(&session, &DextanDownloadSession::wrongInstrumentType, this, [&] {
        ++told;
        pollsBefore = session.pollCount();
        QMetaObject::invokeMethod(&session, "txReceive");
        QMetaObject::invokeMethod(&session, "txReceive");
        pollsAfter = session.pollCount();
    });
    connect(&session, &DextanDownloadSession::downloadComplete, this, [&] { complete = true; });
    session.startPolling();
    QVERIFY(session.open(pty.portName()));
    pty.startScript([](PtyInstrument& line) { line.send(DextanAnalyser::dataFrame(9, QByteArray(100, '\x11'))); });
    QTRY_VERIFY_WITH_TIMEOUT(complete, 60000);
    QCOMPARE(told, 1);
    QVERIFY(pollsBefore > 0);
    QCOMPARE(pollsAfter, pollsBefore);
    QCOMPARE(session.resultCount(), 0);
    QCOMPARE(count(QStringLiteral("ResultSet")), 0);
}

void TestTransferSessions::uploadSendsEveryRecord()
{
    QVERIFY(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (1, 'Asset 1', 'S1')"),
                                       QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, "
                                                      "InstrumentType) VALUES (1, 'Sequence 1', 1, x'0201', 1)")}));
    QByteArray header;
    ExportPnq::exportHeader(&header, 2);
    QByteArray asset;
    ExportPnq::exportAsset(*currentDatabase(), &asset, 1, 1);
    QByteArray sequence;
    ExportPnq::exportGlobalTestSequence(*currentDatabase(), &sequence, 1);
    const QList<QByteArray> payloads = {header, asset, sequence, endRecord()};

    PtyInstrument pty;
    PnqUploadSession session;
    QList<float> progress;
    bool sent = false;
    connect(&session, &PnqUploadSession::progress, this, [&](float f) { progress << f; });
    connect(&session, &PnqUploadSession::sent, this, [&] { sent = true; });
    QVERIFY(session.open(pty.portName(), 115200));
    pty.startScript([payloads](PtyInstrument& line) {
        for (int i = 0; i < payloads.size(); ++i) {
            const quint8 id = quint8(4 + i);
            if (!line.expect(TesterFrames::packet(id, payloads.at(i)), 10000))
                return;
            if (i + 1 < payloads.size())
                line.send(TesterFrames::ack(id));
        }
    });
    session.begin({asset, sequence});
    QTRY_VERIFY_WITH_TIMEOUT(sent, 30000);
    QVERIFY(pty.waitScript(20000));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(progress, (QList<float>{0.0f, 0.5f, 1.0f, 1.0f}));
    QCOMPARE(m_reports->count(), 0);
}

// A silent instrument gets the header twice more; the session gives up and reads and resends
// nothing after that, whatever the receiver of gaveUp does meanwhile.
void TestTransferSessions::uploadGivesUpWithoutReadingOn()
{
    const int timeout = PnqUploadSession::replyTimeoutMs();
    const int interval = PnqUploadSession::pollIntervalMs();
    PnqUploadSession::setReplyTimeoutMs(200);
    PnqUploadSession::setPollIntervalMs(5);
    PtyInstrument pty;
    PnqUploadSession session;
    int gaveUp = 0;
    connect(&session, &PnqUploadSession::gaveUp, this, [&] {
        ++gaveUp;
        // A tick of the port's poll that came now, however late, resends nothing.
        PnqUploadSession::setReplyTimeoutMs(0);
        QMetaObject::invokeMethod(&session, "onPollPort");
    });
    QVERIFY(session.open(pty.portName(), 115200));
    session.begin({});
    QTRY_VERIFY_WITH_TIMEOUT(gaveUp > 0, 30000);
    session.stop();
    PnqUploadSession::setReplyTimeoutMs(timeout);
    PnqUploadSession::setPollIntervalMs(interval);
    QByteArray header;
    ExportPnq::exportHeader(&header, 0);
    const QByteArray packet = TesterFrames::packet(4, header);
    QCOMPARE(pty.readUntilQuiet(20, 2000).toHex(' '), (packet + packet + packet).toHex(' '));
    QCOMPARE(gaveUp, 1);
}

ORVALIS_TEST_MAIN(TestTransferSessions)
#include "tst_transfersessions.moc"
