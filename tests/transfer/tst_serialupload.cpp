/*
 * Runs uploads over a pseudo-terminal to a scripted instrument and checks the packets that went
 * out, the boxes and reports shown, and how the dialog ended. Before each run init() sets up a
 * fresh database and a blank m_info; fill() then stores numbered items and chooses them in m_info.
 * The expected records are exported from that same database and framed with consecutive packet
 * ids. Tests with a plain exchange go through run(), which scripts both the instrument and the
 * user before start() blocks. The others drive start() themselves, because they need other answers
 * or must act while a box is open.
 */
#include "JobReportCapture.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "RecordBytes.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "ShowReportDialogs.h"
#include "TestHarness.h"
#include "TesterFrames.h"
#include "database/SqliteTestDatabase.h"

#include "assets/SerialUploadInfo.h"
#include "core/Accessors.h"
#include "transfer/ExportPnq.h"
#include "transfer/SerialUpload.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace RecordBytes;

namespace {

// The values the upload's bar takes, collected while the upload lives.
const QList<int>& barValues(SerialUpload& upload)
{
    // The list lives on the heap because the lambdas outlast this call. The bar's destruction
    // frees it, so the returned reference must not be read once the upload is gone.
    auto* values = new QList<int>;
    auto* bar = upload.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    // QProgressBar emits valueChanged only when the value differs from the last one, so a step
    // that leaves the share unchanged adds no entry. Connect before start(), or the first values
    // are missed.
    QObject::connect(bar, &QProgressBar::valueChanged, [values](int value) { *values << value; });
    QObject::connect(bar, &QObject::destroyed, [values] { delete values; });
    return *values;
}

// The instrument's side of an upload: for each expected packet read it whole, then answer.
struct Exchange
{
    QByteArray packet;
    QByteArray answer; // empty: stay silent
};

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around each test, or around each row
// where a _data slot supplies rows. No state should pass from one test to the next except the
// static timings of SerialUpload, so a test that changes them has to set them back.
class TestSerialUpload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void assetsAndSequence();
    void packetIdsWrapAround();
    void silenceResendsTwice();
    void nckThenSilence();
    void ackOfAnotherIdMovesOn();
    void emptyUploadIsWhole();
    void nothingSent_data();
    void nothingSent();
    void giveUpBoxSendsNothingMore();
    void goneItemsPassedOver_data();
    void goneItemsPassedOver();

private:
    // Ids run from 1, so asset 2 is named "Asset 2" with serial number S2. A count of 0 leaves
    // that list of chosen ids empty.
    void fill(int assets, int sequences);
    QByteArray asset(int id);
    QByteArray sequence(int id);
    // Runs the upload against the instrument's script; the first box is answered with Ok.
    int run(SerialUpload& upload, PtyInstrument& pty, const QList<Exchange>& script);

    SchemaFixture m_fixture;
    // Path of the current test's database. fill() and the deletions write to it through the
    // fixture, beside the connection that currentDatabase() holds.
    QString m_file;
    ReportCapture* m_reports = nullptr;
    // Each SerialUpload gets a pointer to this object, so it has to outlive the upload and be
    // complete before start().
    SerialUploadInfo m_info;
};

void TestSerialUpload::initTestCase()
{
    // Keeps the silent cases short: three unanswered sends wait about 3 x 300 ms.
    // giveUpBoxSendsNothingMore() lowers the value and puts 300 back.
    SerialUpload::setReplyTimeoutMs(300);
    // The port is read often, so that long uploads take no longer than their exchanges.
    SerialUpload::setPollIntervalMs(5);
}

void TestSerialUpload::init()
{
    // Tests without data rows have no tag and use upload.db; a row such as "cancelled" uses
    // uploadcancelled.db.
    m_file = m_fixture.createCurrent(QStringLiteral("upload%1.db").arg(QTest::currentDataTag()));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_reports = new ReportCapture;
    // Drops the ids, names and port of the previous test.
    m_info = SerialUploadInfo();
    int type = 1;
    m_info.setInstrumentType(type);
    m_info.setBaudRate(115200);
}

void TestSerialUpload::cleanup()
{
    delete m_reports;
    // The current database is let go before its file is removed, since Windows refuses to delete a
    // file that is still open.
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

void TestSerialUpload::fill(int assets, int sequences)
{
    QStringList statements;
    QList<int> assetIds;
    QList<int> sequenceIds;
    for (int i = 1; i <= assets; ++i) {
        // One arg() call replaces each %1, so the id, the name and the serial number share the
        // number i.
        statements << QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (%1, 'Asset %1', 'S%1')").arg(i);
        assetIds << i;
    }
    for (int i = 1; i <= sequences; ++i) {
        statements << QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                                     "VALUES (%1, 'Sequence %1', 1, x'0201', 1)").arg(i);
        sequenceIds << i;
    }
    QVERIFY(m_fixture.execute(m_file, statements));
    m_info.setAssetIds(assetIds);
    m_info.setSequenceIds(sequenceIds);
}

QByteArray TestSerialUpload::asset(int id)
{
    QByteArray record;
    // Reads the row as it is now, so a test that deletes items has to call this before the
    // deletion.
    ExportPnq::exportAsset(*currentDatabase(), &record, id, 1);
    return record;
}

QByteArray TestSerialUpload::sequence(int id)
{
    QByteArray record;
    ExportPnq::exportGlobalTestSequence(*currentDatabase(), &record, id);
    return record;
}

int TestSerialUpload::run(SerialUpload& upload, PtyInstrument& pty, const QList<Exchange>& script)
{
    // The callers have already constructed the upload, so the port name reaches it through the
    // pointer to m_info and must be set before start().
    m_info.setPortName(pty.portName());
    ModalAnswerer answerer;
    // Queued ahead of time, because start() does not return while its box waits for an answer.
    answerer.answer(QMessageBox::Ok);
    // The script has to be listening before the first packet goes out. It holds its own copy of
    // the exchanges and stops at the first packet that does not arrive within 10 seconds; callers
    // find this in pty.failures().
    pty.startScript([script](PtyInstrument& p) {
        for (const Exchange& exchange : script) {
            if (!p.expect(exchange.packet, 10000))
                return;
            if (!exchange.answer.isEmpty())
                p.send(exchange.answer);
        }
    });
    upload.start();
    pty.waitScript(20000);
    return upload.result();
}

// Two assets and one sequence: header, two test records, the sequence record and the end record
// with ids 4 to 8, the bar at the share of records sent.
void TestSerialUpload::assetsAndSequence()
{
    fill(2, 1);
    m_info.setAssetNames({{1, QStringLiteral("Asset 1")}, {2, QStringLiteral("Asset 2")}});
    m_info.setSequenceNames({{1, QStringLiteral("Sequence 1")}});
    JobReportCapture notices;
    PtyInstrument pty;
    SerialUpload upload(&m_info);
    const QList<int>& bar = barValues(upload);
    // The header counts the 2 assets and 1 sequence; neither the header nor the end record is
    // included in the 3.
    const QByteArray header = uploadHeader("3");
    const QList<QByteArray> payloads = {header, asset(1), asset(2), sequence(1), endRecord()};
    QList<Exchange> script;
    for (int i = 0; i < payloads.size(); ++i)
        script << Exchange{TesterFrames::packet(quint8(4 + i), payloads.at(i)), TesterFrames::ack(quint8(4 + i))};
    // The end record gets no answer, and the upload must still finish without a report.
    script.last().answer.clear();

    QCOMPARE(run(upload, pty, script), int(QDialog::Accepted));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    // Each record moves the bar to its share, rounded down: 1/3 gives 33, 2/3 gives 66, 3/3 gives
    // 100. The header and the end record cause no step.
    QCOMPARE(bar, (QList<int>{33, 66, 100}));
    QCOMPARE(m_reports->count(), 0);
    // The end tells what the tester took, and on which port.
    QCOMPARE(notices.texts(),
             QStringList{QStringLiteral("2 assets and 1 global test sequence uploaded to the Halvern TX6/TX8 tester on "
                                        "%1.\n\nAssets:\n\"Asset 1\"\n\"Asset 2\"\n\n"
                                        "Global test sequences:\n\"Sequence 1\"")
                             .arg(pty.portName())});
    // The number in the file name equals the id of the last packet, 8, and the file holds the bare
    // end record without the packet's framing.
    QFile copy(dataFolderPath() + QStringLiteral("/TempFiles/export008.pnq"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), endRecord());
}

// 130 assets: 132 packets, ids 4 to 126 and then 4 to 12.
void TestSerialUpload::packetIdsWrapAround()
{
    fill(130, 0);
    PtyInstrument pty;
    SerialUpload upload(&m_info);
    QList<QByteArray> payloads = {QByteArray()};
    ExportPnq::exportHeader(&payloads.first(), 130);
    for (int i = 1; i <= 130; ++i)
        payloads << asset(i);
    payloads << endRecord();
    QList<Exchange> script;
    for (int i = 0; i < payloads.size(); ++i) {
        // Ids 4 to 126 make 123 values. Packet 122 gets 126, packet 123 starts again at 4, and
        // packet 131, the end record, gets 4 + 8 = 12.
        const quint8 id = quint8(4 + i % 123);
        script << Exchange{TesterFrames::packet(id, payloads.at(i)), TesterFrames::ack(id)};
    }
    // Checks the script itself: the id is the second byte of a packet, and the last one must be
    // past the wrap.
    QCOMPARE(script.last().packet.at(1), char(12));
    QCOMPARE(run(upload, pty, script), int(QDialog::Accepted));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
}

// An instrument that never answers gets the packet twice more; then the upload gives up.
void TestSerialUpload::silenceResendsTwice()
{
    fill(1, 0);
    PtyInstrument pty;
    SerialUpload upload(&m_info);
    QByteArray header;
    ExportPnq::exportHeader(&header, 1);
    const QByteArray packet = TesterFrames::packet(4, header);
    // A resend repeats the same bytes, id 4 included. The dialog still ends as Accepted after
    // giving up, so only the report tells the failure.
    QCOMPARE(run(upload, pty, {{packet, {}}, {packet, {}}, {packet, {}}}), int(QDialog::Accepted));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().first().code, 9);
    QCOMPARE(m_reports->reports().first().text, QString());
}

void TestSerialUpload::nckThenSilence()
{
    fill(1, 0);
    PtyInstrument pty;
    SerialUpload upload(&m_info);
    QByteArray header;
    ExportPnq::exportHeader(&header, 1);
    const QByteArray packet = TesterFrames::packet(4, header);
    // The refused send counts as one of the three: after the nck the packet goes out twice more,
    // then the same code 9 is reported.
    QCOMPARE(run(upload, pty, {{packet, TesterFrames::nck(3)}, {packet, {}}, {packet, {}}}), int(QDialog::Accepted));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().first().code, 9);
}

void TestSerialUpload::ackOfAnotherIdMovesOn()
{
    fill(0, 1);
    PtyInstrument pty;
    SerialUpload upload(&m_info);
    QByteArray header;
    ExportPnq::exportHeader(&header, 1);
    // The ack names id 99 where 4 was sent, yet packet 5 must follow at once instead of a resend
    // of packet 4.
    QCOMPARE(run(upload, pty,
                 {{TesterFrames::packet(4, header), TesterFrames::ack(99)},
                  {TesterFrames::packet(5, sequence(1)), TesterFrames::ack(5)},
                  {TesterFrames::packet(6, endRecord()), {}}}),
             int(QDialog::Accepted));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(m_reports->count(), 0);
}

// Nothing to upload: the header announces 0 records and the bar shows the whole at once.
void TestSerialUpload::emptyUploadIsWhole()
{
    fill(0, 0);
    PtyInstrument pty;
    SerialUpload upload(&m_info);
    const QList<int>& bar = barValues(upload);
    const QByteArray header = uploadHeader("0");
    // An empty choice still sends a header and an end record. This differs from the "everything"
    // row of goneItemsPassedOver_data(), where the chosen items have all gone and no byte is sent.
    QCOMPARE(run(upload, pty, {{TesterFrames::packet(4, header), TesterFrames::ack(4)}, {TesterFrames::packet(5, endRecord()), {}}}),
             int(QDialog::Accepted));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(bar, QList<int>{100});
}

void TestSerialUpload::nothingSent_data()
{
    QTest::addColumn<int>("instrumentType");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    // The refusal is the only box expected: an instrument of type 32 must not get as far as the
    // question whether to send.
    QTest::newRow("esa_ex9_refused") << 32 << int(QMessageBox::Ok) << "Halvern ESA-EX9 does not support uploading";
    QTest::newRow("cancelled") << 1 << int(QMessageBox::Cancel) << "Press Ok when ready to send";
}

void TestSerialUpload::nothingSent()
{
    QFETCH(int, instrumentType);
    QFETCH(int, answer);
    QFETCH(QString, text);
    // One asset is chosen, so an empty line cannot be explained by having nothing to upload.
    fill(1, 0);
    m_info.setInstrumentType(instrumentType);
    PtyInstrument pty;
    m_info.setPortName(pty.portName());
    SerialUpload upload(&m_info);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    upload.start();
    QCOMPARE(answerer.seenTexts(), QStringList{text});
    QVERIFY(!upload.isVisible());
    // start() has returned: whatever it would have written is at the far end by now.
    QCOMPARE(pty.read(4096, 0), QByteArray());
    QCOMPARE(m_reports->count(), 0);
}

// A silent instrument: once the upload has given up, its report is open while the port's next
// poll comes due, however late; nothing more is sent and no second report shows.
void TestSerialUpload::giveUpBoxSendsNothingMore()
{
    fill(1, 0);
    PtyInstrument pty;
    m_info.setPortName(pty.portName());
    SerialUpload upload(&m_info);
    ShowReportDialogs shown;
    ModalAnswerer answerer;
    // The handler below takes any QDialog that is not a message box for a report, so the progress
    // dialog has to be passed over first.
    answerer.passOver([](QWidget* w) { return qobject_cast<DialogProgress*>(w) != nullptr; });
    int reports = 0;
    answerer.answerEvery([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->button(QMessageBox::Ok)->click();
            return true;
        }
        auto* report = qobject_cast<QDialog*>(w);
        if (!report)
            return false;
        // A second report is closed as well, so that the test fails on the count below instead of
        // hanging in an open dialog.
        if (++reports > 1) {
            report->accept();
            return true;
        }
        // In the report's own event loop: the poll, with the reply overdue, then Ok.
        SerialUpload::setReplyTimeoutMs(0);
        // Both calls are queued, so they run in order once the report's event loop turns: first
        // the poll, then the closing. The slot is looked up by name at run time, so this string
        // must follow any renaming.
        QMetaObject::invokeMethod(&upload, "onPollPort", Qt::QueuedConnection);
        QMetaObject::invokeMethod(report, "accept", Qt::QueuedConnection);
        return true;
    });
    upload.start();
    // Restored before the checks, because a failing QCOMPARE leaves the function and the later
    // tests would inherit a timeout of 0.
    SerialUpload::setReplyTimeoutMs(300);
    QCOMPARE(upload.result(), int(QDialog::Accepted));
    QCOMPARE(reports, 1);
    QByteArray header;
    ExportPnq::exportHeader(&header, 1);
    const QByteArray packet = TesterFrames::packet(4, header);
    // The first send and its two resends, with nothing after them. Hex makes a mismatch readable
    // in the test output.
    QCOMPARE(pty.readUntilQuiet(20, 2000).toHex(' '), (packet + packet + packet).toHex(' '));
}

void TestSerialUpload::goneItemsPassedOver_data()
{
    QTest::addColumn<int>("assets");
    QTest::addColumn<int>("sequences");
    QTest::addColumn<QStringList>("deleted");  // run by another connection once the items were chosen
    QTest::addColumn<QStringList>("sent");     // "a<id>" / "s<id>": the records expected after the header
    QTest::addColumn<QString>("told");         // the end of the box's text

    const QString gone = QStringLiteral("These are no longer in the database: another copy of the program has deleted "
                                        "them since they were chosen. Nothing was uploaded for them.");
    // Three records remain, so the header must say 3, and the packet ids run from 4 to 8 without a
    // gap for the missing asset.
    QTest::newRow("asset_in_the_middle")
        << 3 << 1 << QStringList{"DELETE FROM Asset WHERE Id=2"} << QStringList{"a1", "a3", "s1"}
        << gone + "\n\nAsset \"Asset 2\"";
    // The box lists assets before sequences, whatever the order of deletion. The test sets names
    // for assets only, and the sequence is told by its number.
    QTest::newRow("sequence_and_asset")
        << 2 << 2 << QStringList{"DELETE FROM GlobalTestSequence WHERE Id=1", "DELETE FROM Asset WHERE Id=1"}
        << QStringList{"a2", "s2"} << gone + "\n\nAsset \"Asset 1\"\nTest sequence number 1";
    QTest::newRow("everything") << 1 << 1
                                << QStringList{"DELETE FROM Asset", "DELETE FROM GlobalTestSequence"}
                                << QStringList{} << gone + " Nothing was uploaded.\n\nAsset \"Asset 1\"\n"
                                                           "Test sequence number 1";
}

// Items another copy of the program deleted after they were chosen are passed over, byte for
// byte: the header counts the records sent, no record of empty fields goes out, and one box
// names what was left out; with nothing left, nothing is sent at all.
void TestSerialUpload::goneItemsPassedOver()
{
    QFETCH(int, assets);
    QFETCH(int, sequences);
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, sent);
    QFETCH(QString, told);
    fill(assets, sequences);
    QHash<int, QString> names;
    for (int id = 1; id <= assets; ++id)
        names.insert(id, QStringLiteral("Asset %1").arg(id));
    m_info.setAssetNames(names);
    QList<QByteArray> payloads;
    // Exported while the rows still exist; "a3" becomes asset(3) and "s1" becomes sequence(1).
    for (const QString& item : sent)
        payloads << (item.startsWith('a') ? asset(item.mid(1).toInt()) : sequence(item.mid(1).toInt()));
    // m_info keeps the ids of the deleted rows, so the upload itself has to notice that they are
    // gone.
    QVERIFY(m_fixture.execute(m_file, deleted));

    PtyInstrument pty;
    m_info.setPortName(pty.portName());
    SerialUpload upload(&m_info);
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* w) { return qobject_cast<DialogProgress*>(w) != nullptr; });
    // With records to send, two boxes come: the question before sending and the notice at the end.
    // With none left, only the notice comes, so a second queued answer would remain and fail
    // queueEmpty().
    if (!sent.isEmpty())
        answerer.answer(QMessageBox::Ok);
    answerer.answer(QMessageBox::Ok);
    if (!sent.isEmpty()) {
        QByteArray header;
        // Counted before the header and the end record join the list, so only real records are
        // announced.
        ExportPnq::exportHeader(&header, payloads.size());
        payloads.prepend(header);
        payloads << endRecord();
        pty.startScript([payloads](PtyInstrument& line) {
            for (int i = 0; i < payloads.size(); ++i) {
                if (!line.expect(TesterFrames::packet(quint8(4 + i), payloads.at(i)), 10000))
                    return;
                if (i + 1 < payloads.size())
                    line.send(TesterFrames::ack(quint8(4 + i)));
            }
        });
    }
    upload.start();
    if (!sent.isEmpty()) {
        QVERIFY(pty.waitScript(20000));
        QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    }
    // Proves that each expected box came, and so that seenTexts() has a last entry to compare.
    QVERIFY(answerer.queueEmpty());
    QVERIFY(answerer.seenTexts().last().endsWith(told));
    QCOMPARE(m_reports->count(), 0);
    // Nothing more on the line than the exchange expected.
    QCOMPARE(pty.read(4096, 0), QByteArray());
}

ORVALIS_TEST_MAIN(TestSerialUpload)
#include "tst_serialupload.moc"
