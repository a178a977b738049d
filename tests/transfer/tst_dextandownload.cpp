/*
 * The tests run a whole download against an analyser simulated on a pseudo-terminal, then compare
 * the database rows, the summary counts, the message boxes and the progress label with what the
 * sent records should give. Two threads take part: the instrument's script sends and checks bytes
 * on its own thread, while the test thread runs the download and its dialogs. They meet at a
 * semaphore that is released when the busy dialog shows, because bytes sent before the port is
 * open would be lost. init() must therefore have set up the database, the dialog answerer and the
 * semaphore before run() is called. The last two tests check the progress dialog and the download
 * factory without a line.
 */
#include "DextanAnalyser.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "ReportCapture.h"
#include "StoreRefusals.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "TesterFrames.h"
#include "database/SqliteTestDatabase.h"

#include "support/SerialLine.h"
#include "transfer/DextanSerialDownload.h"
#include "transfer/DialogNoMaxProgress.h"
#include "transfer/DownloadFactory.h"
#include "transfer/DownloadSummary.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <unistd.h>

using TesterFrames::hex;

namespace {

// newDateForKnownAsset() adds 86400 seconds to this to get a record of the same asset exactly one
// day later.
const quint32 kMonday = 1700000000;   // 2023-11-14 22:13:20 UTC

// Fills two slots that differ in name, sync and charge, so a test can tell which one a stored
// value came from: the selected step in slot 2 gives the result its test id, and slot 4 gives the
// stored test sequence. The serial number is built from the asset name, so two assets differ in
// both.
DextanAnalyser::Result result(const QByteArray& asset, quint32 time, bool pass = true, const QByteArray& sequence = "Daily")
{
    DextanAnalyser::Result r;
    r.assetName = asset;
    r.manufacturer = "Maker";
    r.model = "Model 9";
    r.serialNumber = "SN-" + asset;
    r.time = time;
    r.pass = pass;
    r.energy = 199.5f;
    r.sequenceName = sequence;
    r.stepIndex = 2;
    r.storedSequenceIndex = 4;
    DextanAnalyser::Slot step;
    step.name = "200J sync";
    step.nominalLoad = 50;
    step.nominalEnergy = 200;
    step.lowerLimit = 170;
    step.upperLimit = 230;
    step.ecgWaveform = 1;
    // The two bytes of this value differ, so the stored sequence also shows their order: 0x0150
    // must appear there as 50 01.
    step.heartRate = 0x0150;
    step.defib = true;
    step.sync = true;
    r.steps[2] = step;
    DextanAnalyser::Slot stored = step;
    stored.name = "Stored";
    stored.sync = false;
    stored.charge = true;
    r.steps[4] = stored;
    return r;
}

// The analyser sends a record and, without waiting, its acknowledgement of our reply: the
// exchange then ends at the tick after the record whatever the timing of this thread.
QByteArray recordWithAnswer(quint8 id, const DextanAnalyser::Result& r)
{
    return DextanAnalyser::dataFrame(id, DextanAnalyser::record(r)) + DextanAnalyser::ack(id);
}

// What the program sends for each record: its reply, then its acknowledgement. The last
// record's acknowledgement is left out: the download may end before it has read the analyser's
// answer to its last reply (it ends by ticks, not by the link), and the link's own tests cover it.
QByteArray exchangeOf(quint8 id)
{
    return DextanAnalyser::replyFrame(id, 0) + DextanAnalyser::ack(id);
}

QByteArray lastExchangeOf(quint8 id)
{
    return DextanAnalyser::replyFrame(id, 0);
}

} // namespace

class TestDextanDownload : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newAssetStoredWhole();
    void sameRecordAgainStoresNothing();
    void emptySequenceNameIsInfo();
    void newDateForKnownAsset();
    void recordNotStoredNotCounted_data();
    void recordNotStoredNotCounted();
    void abortBeforeAnyRecord();
    void portInUse();
    void failedLinkStepShownAndDownloadGoesOn();
    void wrongRecordSizeStopsOnce();
    void progressDialogCountsResults();
    void factory_data();
    void factory();

private:
    // Runs a whole download against the analyser's script; returns the summary.
    DownloadSummary run(DextanSerialDownload& download, PtyInstrument& instrument, const QByteArray& toSend,
                        const QByteArray& expected);
    // Reads the database file by its path through the fixture and not through the object given to
    // setCurrentDatabase(), so the checks look at what has reached the file.
    QList<QVariantList> rows(const QString& statement) { return m_fixture->rows(m_file, statement); }
    int count(const QString& table)
    {
        return m_fixture->value(m_file, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }

    // Created first in init() and released last in cleanup(), because the current database works
    // on the file it made.
    std::unique_ptr<SchemaFixture> m_fixture;
    QString m_file;
    // True once the busy dialog has shown (within the time); called from the instrument's thread.
    bool waitProgressShown(int timeoutMs);
    // The message boxes shown, each "text | informative text".
    QStringList boxes() const { return m_answerer->boxesShown(); }

    // Its callbacks hold this test object and write the progress members below, so it is made anew
    // for each test and dropped first in cleanup().
    std::unique_ptr<ModalAnswerer> m_answerer;
    // Aborts the busy dialog as soon as it shows.
    bool m_abortProgress = false;
    // Works as a latch between the two threads: it holds a permit once the dialog has shown and
    // keeps it until init() drains it for the next test.
    QSemaphore m_progressShown;
    // A guarded pointer: it turns null when the dialog is destroyed, so the queued handler in
    // run() can test it before reading the label.
    QPointer<DialogNoMaxProgress> m_progress;
    QStringList m_progressTexts;   // every label text seen, without repeats
};

void TestDextanDownload::init()
{
    m_fixture.reset(new SchemaFixture);
    m_file = m_fixture->createCurrent();
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture->lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_abortProgress = false;
    // Takes exactly the permits that are there, so it does not block. A permit left from the test
    // before would let the next script send at once, before its port is open, and the bytes would
    // be dropped.
    m_progressShown.acquire(m_progressShown.available());
    m_progressTexts.clear();
    m_answerer.reset(new ModalAnswerer);
    // The busy dialog stays until the download ends or the test aborts it; boxes are answered Ok.
    m_answerer->passOver([](QWidget* w) { return ModalAnswerer::isProgramBusyDialog(w) || qobject_cast<DialogNoMaxProgress*>(w); });
    // Clicks Ok on message boxes and returns false for other widgets. Without an answer a modal
    // box would hold up the test thread, and with it the download.
    m_answerer->answerEvery([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box)
            box->button(QMessageBox::Ok)->click();
        return box != nullptr;
    });
    // Runs for each window shown and skips those that are not the busy dialog. The first label
    // text is recorded here, before any result is counted, so the list of texts starts with "0
    // results downloaded ...".
    m_answerer->onShown([this](QWidget* w) {
        auto* dialog = qobject_cast<DialogNoMaxProgress*>(w);
        if (!dialog)
            return;
        // The download has opened (and purged) its port by the time its busy dialog shows.
        m_progress = dialog;
        m_progressTexts << dialog->resultsText();
        if (m_progressShown.available() == 0)
            m_progressShown.release();
        // The click is posted with a zero timer, so it happens after the show handling has
        // returned to the event loop. With the dialog as the timer's context, the click is dropped
        // if the dialog is gone by then.
        if (m_abortProgress)
            QTimer::singleShot(0, dialog, [dialog]() { dialog->findChild<QPushButton*>(QStringLiteral("abortButton"))->click(); });
    });
}

// Takes the permit and puts it back, so a later call also succeeds at once. When the time runs out
// it returns false and leaves the semaphore as it was.
bool TestDextanDownload::waitProgressShown(int timeoutMs)
{
    if (!m_progressShown.tryAcquire(1, timeoutMs))
        return false;
    m_progressShown.release();
    return true;
}

// The order matters: the answerer goes first because its callbacks use this object, then the
// database is unset, and the fixture that made its file goes last.
void TestDextanDownload::cleanup()
{
    m_answerer.reset();
    setCurrentDatabase(nullptr);
    m_fixture.reset();
}

// Starts the instrument's script before the download, since start() has to run the exchange while
// the script plays the other end. Callers read the summary and the rows straight after this
// returns, so the download must be over when start() comes back. An empty toSend or expected
// leaves out that half of the script.
DownloadSummary TestDextanDownload::run(DextanSerialDownload& download, PtyInstrument& instrument, const QByteArray& toSend,
                                        const QByteArray& expected)
{
    DownloadSummary summary;
    download.setSummary(&summary);
    download.setName(instrument.portName());
    download.setPollInterval(50);
    // The dialog's label after each result it counted (queued: after the dialog's own update).
    connect(&download, &DextanSerialDownload::resultsDownloaded, this, [this]() {
        // value() gives an empty string for index -1, so an empty list is no special case.
        // Comparing with the last entry adds a text when the label has changed and skips it
        // otherwise.
        if (m_progress && m_progressTexts.value(m_progressTexts.size() - 1) != m_progress->resultsText())
            m_progressTexts << m_progress->resultsText();
    }, Qt::QueuedConnection);
    // The byte arrays are captured by value because the script uses them on the instrument's
    // thread.
    instrument.startScript([toSend, expected, this](PtyInstrument& i) {
        // Opening the port drops whatever waits on the line: send once it is open.
        waitProgressShown(20000);
        if (!toSend.isEmpty())
            i.send(toSend);
        if (!expected.isEmpty())
            i.expect(expected, 20000);
    });
    download.start();
    // The script has to be finished before a test reads instrument.failures(), which the script's
    // expect() calls may still be adding to.
    instrument.waitScript(20000);
    return summary;
}

// Sends one passing record and follows it through the tables it touches, from the instrument down
// to the result data, and then through the summary.
void TestDextanDownload::newAssetStoredWhole()
{
    PtyInstrument instrument;
    DextanSerialDownload download(256);
    QSignalSpy results(&download, &DextanSerialDownload::resultsDownloaded);
    // Stays -1 until a result is counted. The handler below notes the poll count at that moment,
    // so the later difference gives the ticks the download still ran after its record.
    int pollAtRecord = -1;
    connect(&download, &DextanSerialDownload::resultsDownloaded, this, [&] { pollAtRecord = download.pollCount(); });
    const DownloadSummary summary = run(download, instrument, recordWithAnswer(5, result("Defib A", kMonday)), lastExchangeOf(5));
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));
    QCOMPARE(results.count(), 1);
    // The signal's argument is the number of results so far, hence 1 for the first.
    QCOMPARE(results.at(0).at(0).toInt(), 1);
    // The acknowledgement, then five ticks without a record, then the tick that ends it.
    QCOMPARE(download.pollCount() - pollAtRecord, 6);
    // The "0" text comes from the show callback in init(), the "1" text from the queued handler in
    // run(). The second can be read because the dialog stays up for the ticks that follow the
    // record.
    QCOMPARE(m_progressTexts,
             (QStringList { QStringLiteral("0 results downloaded ..."), QStringLiteral("1 results downloaded ...") }));

    // The instrument row is expected with 57600, while the result set below carries 921600. The
    // two columns hold different values for the same download.
    QCOMPARE(rows(QStringLiteral("SELECT InstrumentType, SerialNo, FirmwareVersion, BaudRate FROM Instrument")),
             (QList<QVariantList> { { 256, "N/A", "N/A", 57600 } }));
    // result() sets no client, site or location, and one row with an empty name is expected in
    // each of the three tables.
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Client")), (QList<QVariantList> { { "" } }));
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Site")), (QList<QVariantList> { { "" } }));
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Location")), (QList<QVariantList> { { "" } }));
    QCOMPARE(rows(QStringLiteral("SELECT Manufacturer, Model, SerialNo, EquipmentClass FROM Equipment")),
             (QList<QVariantList> { { "Maker", "Model 9", "SN-Defib A", 0 } }));
    // The ids are chosen by the database, so they are read here and used to check the links
    // between the rows further down.
    const QList<QVariantList> assets = rows(QStringLiteral("SELECT Id, Name, SerialNo, LatestResultSetId FROM Asset"));
    QCOMPARE(assets.size(), 1);
    const int assetId = assets[0][0].toInt();
    QCOMPARE(assets[0][1].toString(), QStringLiteral("Defib A"));
    QCOMPARE(assets[0][2].toString(), QStringLiteral("SN-Defib A"));

    // The stored sequence: one defibrillator energy step from slot 4 (defib + charge: 234),
    // an element list as the sequence editor reads it, little-endian: length 42, id, the name as
    // a byte array, then the slot's other 14 bytes.
    QByteArray name(26, '\0');
    // "Stored" has six letters, so replacing six bytes keeps the field at 26, padded with zeros.
    name.replace(0, 6, "Stored");
    // After the id EA (234) comes the name's length, 1A 00 00 00 = 26. Behind the name, 32 is the
    // load 50, C8 00 the energy 200, AA 00 and E6 00 the limits 170 and 230, 01 the waveform and
    // 50 01 the heart rate 0x0150. Of the last four bytes the first and last are set, as defib and
    // charge are in slot 4, while sync is clear.
    const QByteArray blob = hex("2A EA 1A 00 00 00") + name + hex("32 C8 00 AA 00 E6 00 01 50 01 01 00 00 01");
    QCOMPARE(rows(QStringLiteral("SELECT AssetId, Name, Data, InstrumentType FROM TestSequence")),
             (QList<QVariantList> { { assetId, "Daily", blob, 256 } }));

    const QList<QVariantList> sets = rows(QStringLiteral(
        "SELECT Id, OverallResult, TestMode, TesterType, TestSequenceName, TestSequenceData, AssetMake, AssetModel, "
        "AssetSerialNo, BaudRate FROM ResultSet"));
    QCOMPARE(sets.size(), 1);
    // mid(1) leaves out the id. The leading 1 is the overall result of a passing record and the 2
    // its test mode; emptySequenceNameIsInfo() expects 4 and 0 in these places.
    QCOMPARE(sets[0].mid(1), (QVariantList { 1, 2, 256, "Daily", blob, "Maker", "Model 9", "SN-Defib A", 921600 }));
    // The asset must point at the result set just stored, or its latest result would not be found
    // through it.
    QCOMPARE(assets[0][3].toInt(), sets[0][0].toInt());

    const QList<QVariantList> tests = rows(QStringLiteral("SELECT ResultSetId, TestId, Status, Data FROM Result"));
    QCOMPARE(tests.size(), 1);
    QCOMPARE(tests[0][0].toInt(), sets[0][0].toInt());
    QCOMPARE(tests[0][1].toInt(), 233);    // the selected slot: defib + sync
    QCOMPARE(tests[0][2].toInt(), 1);
    const QByteArray data = tests[0][3].toByteArray();
    QCOMPARE(data.size(), 4626 + 19992);   // no samples: the sample area as zeros
    // The name's length is big-endian here, 00 00 00 1A for 26, unlike the little-endian length in
    // the sequence data. "Defib A" has 7 letters, and 19 zeros fill the field: 4 + 7 + 19 = 30
    // bytes.
    QCOMPARE(data.left(30), hex("00 00 00 1A") + QByteArray("Defib A").append(QByteArray(19, '\0')));

    QCOMPARE(summary.passCount, 1);
    QCOMPARE(summary.failCount + summary.infoCount + summary.alertCount + summary.noResultsCount, 0);
    QCOMPARE(summary.assetIds, QList<int> { assetId });
    QCOMPARE(summary.instrumentType, 256);
}

// A is a failing record, so a duplicate that was counted would show as failCount 2.
void TestDextanDownload::sameRecordAgainStoresNothing()
{
    PtyInstrument instrument;
    DextanSerialDownload download(256);
    const DextanAnalyser::Result a = result("Defib A", kMonday, false);
    const DextanAnalyser::Result b = result("Defib B", kMonday);
    // A, A again (a duplicate, not stored), then B: B's result set holds B alone.
    const DownloadSummary summary = run(download, instrument,
                                        recordWithAnswer(4, a) + recordWithAnswer(5, a) + recordWithAnswer(6, b),
                                        exchangeOf(4) + exchangeOf(5) + lastExchangeOf(6));
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));
    // Counts the records taken from the line, the duplicate included, while the tables and the
    // summary hold two.
    QCOMPARE(download.resultCount(), 3);
    QCOMPARE(count(QStringLiteral("Asset")), 2);
    QCOMPARE(count(QStringLiteral("ResultSet")), 2);
    // One result for each asset shows that the skipped duplicate added no result to A's set and
    // that B was not put into it.
    QCOMPARE(rows(QStringLiteral("SELECT a.Name, count(r.Id) FROM Asset a JOIN ResultSet s ON s.AssetId = a.Id "
                                 "JOIN Result r ON r.ResultSetId = s.Id GROUP BY a.Name ORDER BY a.Name")),
             (QList<QVariantList> { { "Defib A", 1 }, { "Defib B", 1 } }));
    QCOMPARE(summary.failCount, 1);
    QCOMPARE(summary.passCount, 1);
    QCOMPARE(summary.assetIds.size(), 2);
}

// The record is marked as passed but has no sequence name: it is stored with status 4 and counted
// as info, not as a pass.
void TestDextanDownload::emptySequenceNameIsInfo()
{
    PtyInstrument instrument;
    DextanSerialDownload download(256);
    const DownloadSummary summary = run(download, instrument, recordWithAnswer(7, result("Defib C", kMonday, true, QByteArray())),
                                        lastExchangeOf(7));
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));
    QCOMPARE(rows(QStringLiteral("SELECT OverallResult, TestMode, TesterType FROM ResultSet")),
             (QList<QVariantList> { { 4, 0, 256 } }));
    QCOMPARE(rows(QStringLiteral("SELECT Status FROM Result")), (QList<QVariantList> { { 4 } }));
    QCOMPARE(summary.infoCount, 1);
    QCOMPARE(summary.passCount, 0);
}

// A second record of the same asset a day later gets its own result set, while the asset and the
// equipment stay single. The stored sequence of the same name is overwritten, not added to.
void TestDextanDownload::newDateForKnownAsset()
{
    PtyInstrument instrument;
    DextanSerialDownload download(256);
    DextanAnalyser::Result later = result("Defib A", kMonday + 86400);
    // Slot 4 is the one the stored sequence is made from, so this name shows whether the later
    // record's sequence replaced the first.
    later.steps[4].name = "Replaced";
    const DownloadSummary summary = run(download, instrument,
                                        recordWithAnswer(4, result("Defib A", kMonday)) + recordWithAnswer(5, later),
                                        exchangeOf(4) + lastExchangeOf(5));
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));
    QCOMPARE(count(QStringLiteral("Asset")), 1);
    QCOMPARE(count(QStringLiteral("Equipment")), 1);
    QCOMPARE(count(QStringLiteral("ResultSet")), 2);
    QCOMPARE(count(QStringLiteral("Result")), 2);
    const QList<QVariantList> sequences = rows(QStringLiteral("SELECT Data FROM TestSequence"));
    QCOMPARE(sequences.size(), 1);
    QVERIFY(sequences[0][0].toByteArray().contains("Replaced"));
    // The comparison inside the SELECT gives 1 when the asset points at its newest result set by
    // date.
    QCOMPARE(rows(QStringLiteral("SELECT a.LatestResultSetId = s.Id FROM Asset a JOIN ResultSet s ON s.AssetId = a.Id "
                                 "ORDER BY s.Date DESC LIMIT 1")),
             (QList<QVariantList> { { 1 } }));
    QCOMPARE(summary.passCount, 2);
}

void TestDextanDownload::recordNotStoredNotCounted_data()
{
    // What the database refuses for the failed record.
    StoreRefusals::addColumns();
    // Status 2 is what the failing record gets, where a passing one gets 1. The rule therefore
    // refuses Defib A and lets Defib B through in the same download.
    StoreRefusals::addInsertRefused("statement_refused", QStringLiteral("Result"), QStringLiteral("NEW.Status = 2"));
    StoreRefusals::addCommitRefused("commit_refused", QStringLiteral("Result"), QStringLiteral("NEW.Status = 2"));
}

// A record the database does not keep (a statement or the commit refused, reported, the record
// rolled back) is neither counted nor offered to the export; the download goes on.
void TestDextanDownload::recordNotStoredNotCounted()
{
    QFETCH(QStringList, refusal);
    QFETCH(QString, reported);
    // Applied before the download starts. apply() gives back an error text, which is empty when
    // the refusal is in place.
    const QString refused = StoreRefusals::apply(currentDatabase()->connection(), refusal);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    // Must exist before run(), so that the report made during the download is caught.
    ReportCapture reports;
    PtyInstrument instrument;
    DextanSerialDownload download(256);
    const DownloadSummary summary = run(download, instrument,
                                        recordWithAnswer(4, result("Defib A", kMonday, false)) +
                                            recordWithAnswer(5, result("Defib B", kMonday)),
                                        exchangeOf(4) + lastExchangeOf(5));
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.reports().at(0).code, 768);
    QVERIFY2(reports.reports().at(0).text.contains(reported), qPrintable(reports.reports().at(0).text));
    // Refusing the Result row must also undo the asset and the result set written for Defib A. If
    // the rollback covered less, its name would still be found here.
    const QList<QVariantList> assets = rows(QStringLiteral("SELECT Id, Name FROM Asset"));
    QCOMPARE(assets.size(), 1);
    QCOMPARE(assets[0][1].toString(), QStringLiteral("Defib B"));
    const int assetId = assets[0][0].toInt();
    QCOMPARE(count(QStringLiteral("ResultSet")), 1);
    QCOMPARE(count(QStringLiteral("Result")), 1);
    QCOMPARE(summary.passCount, 1);
    QCOMPARE(summary.failCount, 0);
    // Defib A's id must not be in this list, since it would name an asset that is no longer in the
    // database.
    QCOMPARE(summary.assetIds, QList<int> { assetId });
    QCOMPARE(summary.storedRecordCount(), 1);
}

// The dialog is aborted as soon as it shows and the analyser sends nothing. Nothing may be stored
// or counted, and no box may appear: an abort is not reported as an error.
void TestDextanDownload::abortBeforeAnyRecord()
{
    PtyInstrument instrument;
    DextanSerialDownload download(256);
    m_abortProgress = true;
    const DownloadSummary summary = run(download, instrument, QByteArray(), QByteArray());
    QCOMPARE(download.resultCount(), 0);
    QCOMPARE(count(QStringLiteral("Asset")), 0);
    QCOMPARE(count(QStringLiteral("ResultSet")), 0);
    QCOMPARE(summary.passCount + summary.failCount + summary.infoCount, 0);
    QVERIFY(summary.assetIds.isEmpty());
    QVERIFY(boxes().isEmpty());
}

// A second line object holds the port open, so the download cannot open it. The user sees one box,
// and a poll count of 0 shows that the polling did not begin.
void TestDextanDownload::portInUse()
{
    PtyInstrument instrument;
    Zv::SerialLine holder;
    QVERIFY(holder.open(instrument.portName()));
    DextanSerialDownload download(256);
    m_abortProgress = true;
    run(download, instrument, QByteArray(), QByteArray());
    QCOMPARE(boxes(),
             QStringList { QStringLiteral("Comms Port Error | An error occurred during initialisation of the comms port.") });
    QCOMPARE(download.pollCount(), 0);
    QCOMPARE(count(QStringLiteral("Asset")), 0);
}

void TestDextanDownload::failedLinkStepShownAndDownloadGoesOn()
{
    PtyInstrument instrument;
    DextanSerialDownload download(256);
    // A is answered with an acknowledgement naming another id: the step fails. The failure is
    // shown, the link begins again and takes B.
    const QByteArray toSend = DextanAnalyser::dataFrame(4, DextanAnalyser::record(result("Defib A", kMonday))) + hex("02 06 09 03")
        + recordWithAnswer(5, result("Defib B", kMonday));
    // The expected bytes hold no acknowledgement for id 4, because the program does not confirm an
    // answer that names id 9.
    run(download, instrument, toSend, DextanAnalyser::replyFrame(4, 0) + lastExchangeOf(5));
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));
    QCOMPARE(boxes(), QStringList { QStringLiteral("DextanSerialDownload::txReceive pcint_*ReceiveUpdate() failed | ") });
    // A counts as well: its record had been taken and replied to before the wrong acknowledgement
    // arrived.
    QCOMPARE(download.resultCount(), 2);
    QCOMPARE(count(QStringLiteral("ResultSet")), 2);
}

// A payload of 100 bytes is no whole record. With this type the download shows one box and ends
// without storing anything, and the summary's instrument type stays 0.
void TestDextanDownload::wrongRecordSizeStopsOnce()
{
    PtyInstrument instrument;
    DextanSerialDownload download(4096);   // the analyser's second code: records are checked for size
    const DownloadSummary summary = run(download, instrument, DextanAnalyser::dataFrame(9, QByteArray(100, '\x11')), QByteArray());
    QCOMPARE(boxes(), QStringList { QStringLiteral(
                                "Instrument Type Error | Data is not valid for Dextan Version selected.\nChange the download Instrument Type.") });
    QCOMPARE(download.resultCount(), 0);
    QCOMPARE(count(QStringLiteral("ResultSet")), 0);
    QCOMPARE(summary.instrumentType, 0);
}

void TestDextanDownload::progressDialogCountsResults()
{
    DialogNoMaxProgress dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.resultsText(), QStringLiteral("0 results downloaded ..."));
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(bar);
    // With the maximum at 0, like the minimum, Qt draws a moving busy bar. The number of results
    // is not known in advance, so there is no share to show.
    QCOMPARE(bar->maximum(), 0);
    dialog.updateProgress(12);
    QCOMPARE(dialog.resultsText(), QStringLiteral("12 results downloaded ..."));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("abortButton"))->click();
    // The abort button ends the dialog through reject(), so code that listens for rejected()
    // learns of it once.
    QCOMPARE(rejected.count(), 1);
}

// The type must match as a whole: 257 contains the bit 256 and is still refused. 4096 is not made
// by the factory, although the class itself accepts that type, as wrongRecordSizeStopsOnce()
// shows.
void TestDextanDownload::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("made");
    QTest::newRow("dextan_256") << 256 << true;
    QTest::newRow("second_dextan_code_4096") << 4096 << false;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("two_bits_3") << 3 << false;
    QTest::newRow("two_bits_257") << 257 << false;
}

void TestDextanDownload::factory()
{
    QFETCH(int, type);
    QFETCH(bool, made);
    // The caller owns what create() returns, and a type without a creator gives a null pointer.
    std::unique_ptr<Download> first(DownloadFactory::instance().create(type));
    QCOMPARE(bool(first), made);
    if (!made)
        return;
    // The first object is still alive here, so a different address proves that create() made a new
    // one and did not hand out a shared one.
    std::unique_ptr<Download> second(DownloadFactory::instance().create(type));
    QVERIFY(second && second.get() != first.get());
    QVERIFY(qobject_cast<DextanSerialDownload*>(first.get()));
    // A new download has no summary, port name or baud rate yet; as in run(), the caller sets what
    // it needs before start().
    QVERIFY(!first->summary());
    auto* serial = qobject_cast<SerialDownload*>(first.get());
    QVERIFY(serial->name().isEmpty());
    QCOMPARE(serial->baudRate(), 0);

    // A library above registers its own download at start-up.
    static bool made8192 = false;
    // The flag is static, so the lambda can set it without a capture. It shows that this creator
    // made the object, not one that was already registered.
    DownloadFactory::instance().registerCreator(8192, []() -> Download* {
        made8192 = true;
        return new DextanSerialDownload(8192);
    });
    std::unique_ptr<Download> registered(DownloadFactory::instance().create(8192));
    QVERIFY(registered && made8192);
}

ORVALIS_TEST_MAIN(TestDextanDownload)
#include "tst_dextandownload.moc"
