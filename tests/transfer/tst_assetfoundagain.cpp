// The same record downloaded or imported twice on every path that files assets: the safety
// testers' serial download and their ".pnq" files, the older and the newer defibrillator
// analyser over their serial lines, and the infusion analyser's ".kvdn" files. Every path finds
// the asset it stored by the one rule of the data layer (the name and serial number trimmed,
// none and empty alike), so the second download adds no asset and no result set, whatever
// blanks the instrument put around the texts and whether it sent them at all. The same data
// downloaded twice finds every row it stored (instrument, places, equipment, asset, result set,
// global test sequence) by that rule, an invalid date matching itself and an absent, empty or
// blank text the one empty text, and counts what it held as held. An instrument whose settings
// the user applied in the test instruments dialog is the instrument its next download finds. A
// global test sequence is found again only among those of the downloading instrument's type (and
// of the types it shares its sequences with): another instrument's sequence of the same name is
// never changed. Texts an earlier version stored with blanks around them are found again once the
// database's update has brought them to their key form.

#include "DX7Analyser.h"
#include "DX7Records.h"
#include "DextanAnalyser.h"
#include "FileDownloadJobStandIn.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "RecordBytes.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "TesterInstrument.h"
#include "database/SqliteTestDatabase.h"
#include "infusion/KvdnBytes.h"

#include "database/DatabaseSchema.h"
#include "database/SqliteDatabase.h"

#include "defib/DX7LinkClock.h"
#include "defib/DX7SerialDownloader.h"
#include "infusion/IrvenaFileDownloadWorker.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DextanDownloadSession.h"
#include "transfer/DialogTestInstruments.h"
#include "transfer/DownloadSummary.h"
#include "transfer/ImportPnq.h"
#include "transfer/PnqDownloadSession.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString TesterLine = QStringLiteral("tester_line");
const QString PnqFile = QStringLiteral("pnq_file");
const QString OlderDefibLine = QStringLiteral("older_defib_line");
const QString NewerDefibLine = QStringLiteral("newer_defib_line");
const QString KvdnFile = QStringLiteral("kvdn_file");

// The infusion data file's download worker without its dialog.
class KvdnFileJob : public QObject, public IrvenaFileDownloadJob
{
    Q_OBJECT
public:
    QObject* jobObject() override { return this; }
    QString fileName() const override { return path; }
    DownloadSummary* jobSummary() override { return &summary; }
    bool stopRequested() const override { return false; }
    void recordRead(float) override {}

    Q_INVOKABLE void abortWith(int ending) { endings << ending; }
    Q_INVOKABLE void updateProgress(float) {}
    Q_INVOKABLE void accept() { accepted = true; }

    QString path;
    DownloadSummary summary;
    bool accepted = false;
    QList<int> endings;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestAssetFoundAgain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sameRecordTwice_data();
    void sameRecordTwice();
    void olderAssetFound_data();
    void olderAssetFound();
    void sameDataTwice_data();
    void sameDataTwice();
    void editedInstrumentFoundAgain_data();
    void editedInstrumentFoundAgain();
    void otherInstrumentsSequenceKept_data();
    void otherInstrumentsSequenceKept();
    void sharingTypesHoldEqualSequence_data();
    void sharingTypesHoldEqualSequence();
    void overallResultByteCounted_data();
    void overallResultByteCounted();
    void olderVersionTextsFoundAfterUpdate_data();
    void olderVersionTextsFoundAfterUpdate();

private:
    // One download of a record of the asset on the path, ended as a whole download ends; what it
    // counted is in m_summary.
    void download(const QString& path, const QString& name, const QString& serial);
    // The tester's records between its header and its end record.
    void viaTesterLine(const QList<QByteArray>& records);
    void viaPnqFile(const QList<QByteArray>& records);
    void viaOlderDefibLine(const QString& name, const QString& serial);
    void viaNewerDefibLine(const QString& name, const QString& serial, const QByteArray& serialField = "DX7-004711");
    void viaKvdnFile(const QByteArray& bytes);
    // The download of the row of sameDataTwice on its path; again for the second one.
    void downloadCase(const QString& path, const QString& kind, bool again);
    // A download of one global test sequence of that name: a safety tester's (TX6/TX8) over its
    // line or in its file, or the infusion analyser's file.
    void downloadSequence(const QString& path, const QString& name);
    // Every global test sequence, by Id: id, name (quoted), type, class and data.
    QList<QVariantList> globalSequences()
    {
        return m_fixture.rows(m_file, QStringLiteral("SELECT Id, quote(Name), InstrumentType, EquipmentClass, hex(Data) "
                                                     "FROM GlobalTestSequence ORDER BY Id"));
    }

    int count(const char* table)
    {
        return m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    QString stored()
    {
        return QStringLiteral("assets %1, result sets %2").arg(count("Asset")).arg(count("ResultSet"));
    }
    // The row count of every table.
    QString everyTable()
    {
        QStringList counts;
        for (const char* table : {"Instrument", "Client", "Site", "Location", "Equipment", "Asset", "AppliedPart",
                                  "TestSequence", "GlobalTestSequence", "ResultSet", "Result"})
            counts << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(count(table));
        return counts.join(QStringLiteral(", "));
    }

    SchemaFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<ReportCapture> m_reports;
    std::unique_ptr<ModalAnswerer> m_answerer;
    DownloadSummary m_summary;
};

void TestAssetFoundAgain::initTestCase()
{
    // Built on this thread before a worker reads it.
    Zv::PnqTestElementDetails::instance();
    QVERIFY(m_dir.isValid());
}

void TestAssetFoundAgain::init()
{
    // Replies may take what a loaded machine needs.
    DX7::DX7LinkClock::setReplyMarginMs(120000);
    m_file = m_fixture.createCurrent(QStringLiteral("assets_%1.db")
                                         .arg(QString::fromLatin1(QTest::currentDataTag()).replace('/', '_')));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_reports.reset(new ReportCapture);
    m_answerer.reset(new ModalAnswerer);
}

void TestAssetFoundAgain::cleanup()
{
    // No path asks or tells anything on the way.
    QCOMPARE(m_answerer->seenTitles(), QStringList());
    QCOMPARE(m_reports->count(), 0);
    m_answerer.reset();
    m_reports.reset();
    setCurrentDatabase(nullptr);
    DatabaseSchema::setScriptsFolder(QString());
    QFile::remove(m_file);
    DX7::DX7LinkClock::reset();
}

void TestAssetFoundAgain::download(const QString& path, const QString& name, const QString& serial)
{
    const QByteArray record = RecordBytes::assetRecord(1, RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01"),
                                                       name.toLatin1().constData(), serial.toLatin1().constData());
    if (path == TesterLine)
        viaTesterLine({record});
    else if (path == PnqFile)
        viaPnqFile({record});
    else if (path == OlderDefibLine)
        viaOlderDefibLine(name, serial);
    else if (path == NewerDefibLine)
        viaNewerDefibLine(name, serial);
    else
        viaKvdnFile(KvdnBytes::header(0) + KvdnBytes::assetRecord(1, KvdnBytes::userResult(), name, serial));
}

void TestAssetFoundAgain::viaTesterLine(const QList<QByteArray>& records)
{
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    m_summary = DownloadSummary();
    PnqDownloadSession session;
    session.setSummary(&m_summary);
    QString ending;
    connect(&session, &PnqDownloadSession::endRecordRead, this, [&] { ending = QStringLiteral("end"); });
    connect(&session, &PnqDownloadSession::refused, this, [&] { ending = QStringLiteral("refused"); });
    connect(&session, &PnqDownloadSession::lineLost, this, [&] { ending = QStringLiteral("lost"); });
    QVERIFY(session.open(pty.portName(), 115200));
    const QList<QByteArray> all = QList<QByteArray>{RecordBytes::headerRecord("Halvern TX6/TX8", "1")} + records +
                                  QList<QByteArray>{RecordBytes::endRecord()};
    pty.startScript([all](PtyInstrument& line) { TesterInstrument::deliverAll(line, all); });
    QTRY_VERIFY_WITH_TIMEOUT(!ending.isEmpty(), 60000);
    QVERIFY(pty.waitScript(30000));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(ending, QStringLiteral("end"));
}

void TestAssetFoundAgain::viaPnqFile(const QList<QByteArray>& records)
{
    FileDownloadJobStandIn job;
    job.path = m_dir.filePath(QStringLiteral("download.pnq"));
    QByteArray bytes = RecordBytes::headerRecord("Halvern TX6/TX8", "1");
    for (const QByteArray& record : records)
        bytes += record;
    QVERIFY(writeFile(job.path, bytes + RecordBytes::endRecord()));
    ImportPnq::resetExpectedRecordCount();
    {
        FileDownloadWorker worker(&job);
        worker.process();
    }
    QCoreApplication::sendPostedEvents(&job, QEvent::MetaCall);
    m_summary = job.summary;
    QCOMPARE(job.endings, QList<int>());
    QCOMPARE(job.ends, 1);
}

void TestAssetFoundAgain::viaOlderDefibLine(const QString& name, const QString& serial)
{
    DextanAnalyser::Result result;
    result.assetName = name.toLatin1();
    result.manufacturer = "Maker";
    result.model = "Model 9";
    result.serialNumber = serial.toLatin1();
    result.time = 1700000000;
    result.pass = true;
    result.sequenceName = "Daily";
    DextanAnalyser::Slot step;
    step.name = "200J";
    step.defib = true;
    result.steps[0] = step;
    const QByteArray record = DextanAnalyser::record(result);

    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    m_summary = DownloadSummary();
    DextanDownloadSession session(256);
    session.setSummary(&m_summary);
    session.setPollInterval(20);
    bool complete = false;
    connect(&session, &DextanDownloadSession::downloadComplete, this, [&] { complete = true; });
    session.startPolling();
    QVERIFY(session.open(pty.portName()));
    pty.startScript([record](PtyInstrument& line) { DextanAnalyser::deliver(line, 4, record, 0, 20000); });
    QTRY_VERIFY_WITH_TIMEOUT(complete, 60000);
    QVERIFY(pty.waitScript(20000));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(session.resultCount(), 1);
}

void TestAssetFoundAgain::viaNewerDefibLine(const QString& name, const QString& serial, const QByteArray& serialField)
{
    DX7Analyser analyser;
    analyser.serialField = serialField;
    DX7Analyser::StoredResult stored;
    stored.info = 0x00010001u;
    stored.criteria = DX7Records::criteria(1, 1, name.toLatin1(), "Acme", "Shock 2", serial.toLatin1(),
                                           QDateTime(QDate(2014, 3, 5), QTime(9, 30, 0)));
    stored.raw = DX7Records::element(17, "ok");
    analyser.results = {stored};

    PtyInstrument instrument;
    QVERIFY2(instrument.isValid(), qPrintable(instrument.errorString()));
    m_summary = DownloadSummary();
    DX7::DX7SerialDownloader download;
    download.setSummary(&m_summary);
    download.setName(instrument.portName());
    download.setBaudRate(57600);
    // Count, serial number, firmware, service date, the result's info and data, end.
    instrument.startScript([&analyser](PtyInstrument& line) { analyser.serve(line, 7, 120000); });
    download.start();
    QVERIFY(instrument.waitScript(240000));
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));
    QCOMPARE(m_summary.ending, int(DownloadSummary::Finished));
}

void TestAssetFoundAgain::viaKvdnFile(const QByteArray& bytes)
{
    KvdnFileJob job;
    job.path = m_dir.filePath(QStringLiteral("download.kvdn"));
    QVERIFY(writeFile(job.path, bytes));
    {
        IrvenaFileDownloadWorker worker(&job);
        worker.process();
    }
    QCoreApplication::sendPostedEvents(&job, QEvent::MetaCall);
    m_summary = job.summary;
    QCOMPARE(job.endings, QList<int>());
    QVERIFY(job.accepted);
}

void TestAssetFoundAgain::sameRecordTwice_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedSerial");

    const QString none = QStringLiteral("");
    for (const QString& path : {TesterLine, PnqFile, OlderDefibLine, NewerDefibLine, KvdnFile}) {
        const QByteArray p = path.toLatin1();
        QTest::addRow("%s/plain", p.constData()) << path << "Pump 7" << "SN-1" << "Pump 7" << "SN-1";
        QTest::addRow("%s/trailing", p.constData()) << path << "Pump 7 " << "SN-1  " << "Pump 7" << "SN-1";
        QTest::addRow("%s/leading", p.constData()) << path << " Pump 7" << "  SN-1" << "Pump 7" << "SN-1";
        QTest::addRow("%s/all_blanks", p.constData()) << path << "   " << "  " << none << none;
        QTest::addRow("%s/blank_serial", p.constData()) << path << "Pump 7" << "  " << "Pump 7" << none;
        QTest::addRow("%s/empty_name", p.constData()) << path << none << "SN-1" << none << "SN-1";
        QTest::addRow("%s/empty_serial", p.constData()) << path << "Pump 7" << none << "Pump 7" << none;
        QTest::addRow("%s/both_empty", p.constData()) << path << none << none << none << none;
    }
    // Only the infusion data file tells no text from an empty one.
    QTest::addRow("%s/no_texts", "kvdn_file") << KvdnFile << QString() << QString() << none << none;
}

void TestAssetFoundAgain::sameRecordTwice()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, serial);
    QFETCH(QString, storedName);
    QFETCH(QString, storedSerial);

    download(path, name, serial);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(stored(), QStringLiteral("assets 1, result sets 1"));
    const QList<QVariantList> filed = m_fixture.rows(m_file, QStringLiteral("SELECT * FROM Result ORDER BY Id"));
    QVERIFY(!filed.isEmpty());

    download(path, name, serial);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(stored(), QStringLiteral("assets 1, result sets 1"));
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT * FROM Result ORDER BY Id")), filed);
    // Stored as it is looked for: trimmed, the empty text for none.
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT quote(Name), quote(SerialNo) FROM Asset")),
             (QList<QVariantList>{{QStringLiteral("'%1'").arg(storedName), QStringLiteral("'%1'").arg(storedSerial)}}));
}

// An asset an older version stored with no name or serial number as NULL is the asset a
// download without them finds.
void TestAssetFoundAgain::olderAssetFound_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("storedName"); // as an SQL literal
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("serial");

    for (const QString& path : {TesterLine, PnqFile, OlderDefibLine, NewerDefibLine, KvdnFile}) {
        const QByteArray p = path.toLatin1();
        QTest::addRow("%s/null_name_and_serial", p.constData()) << path << "NULL" << "" << "";
        QTest::addRow("%s/null_serial", p.constData()) << path << "'Pump 7'" << "Pump 7 " << " ";
    }
}

void TestAssetFoundAgain::olderAssetFound()
{
    QFETCH(QString, path);
    QFETCH(QString, storedName);
    QFETCH(QString, name);
    QFETCH(QString, serial);

    QVERIFY(m_fixture.execute(
        m_file, {QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (9, %1, NULL)").arg(storedName)}));
    download(path, name, serial);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT Id FROM Asset")), (QList<QVariantList>{{9}}));
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT AssetId FROM ResultSet")), (QList<QVariantList>{{9}}));
}

void TestAssetFoundAgain::downloadCase(const QString& path, const QString& kind, bool again)
{
    const QByteArray results = RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01");
    if (path == TesterLine || path == PnqFile) {
        QList<QByteArray> records;
        if (kind == QLatin1String("valid_date"))
            records << RecordBytes::assetRecord(1, results);
        else if (kind == QLatin1String("zero_date"))
            records << RecordBytes::assetRecord(1, results, "Pump 7", "SN-1", QByteArray(7, '\0'));
        else if (kind == QLatin1String("30_february"))
            records << RecordBytes::assetRecord(1, results, "Pump 7", "SN-1", RecordBytes::hex("09 1E 0F 1E 02 E9 07"));
        else if (kind == QLatin1String("unnamed_sequence"))
            records << RecordBytes::sequenceRecord("", 1, RecordBytes::hex("02 01"));
        if (path == TesterLine)
            viaTesterLine(records);
        else
            viaPnqFile(records);
    } else if (path == OlderDefibLine) {
        viaOlderDefibLine(QStringLiteral("Defib 3"), QStringLiteral("D-3"));
    } else if (path == NewerDefibLine) {
        // The serial number's reply field starts with a NUL: the analyser names none.
        viaNewerDefibLine(QStringLiteral("Defib 4"), QStringLiteral("D-4"),
                          kind == QLatin1String("empty_serial") ? QByteArray(1, '\0') + "DX7" : QByteArray("DX7-1"));
    } else {
        // The second import pads the texts with blanks: a lone surrogate at their end must not
        // pair with the blank.
        const QString pad = again ? QStringLiteral(" ") : QString();
        const QString lone(QChar(0xD800));
        QByteArray bytes;
        if (kind == QLatin1String("unnamed_sequence"))
            bytes = KvdnBytes::header(1) + KvdnBytes::sequenceRecord(QString(), KvdnBytes::userItem());
        else if (kind == QLatin1String("surrogate_name"))
            bytes = KvdnBytes::header(0) + KvdnBytes::assetRecord(1, KvdnBytes::userResult(),
                                                                  pad + QStringLiteral("Pump A") + lone + pad);
        else
            bytes = KvdnBytes::header(0) + KvdnBytes::assetRecord(1, KvdnBytes::userResult(), QStringLiteral("Pump A"),
                                                                  pad + QStringLiteral("S1") + lone + pad);
        viaKvdnFile(bytes);
    }
}

void TestAssetFoundAgain::sameDataTwice_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");
    // What the second download counts as held: no new test results, global test sequences.
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("heldSequences");

    for (const QString& path : {TesterLine, PnqFile}) {
        const QByteArray p = path.toLatin1();
        QTest::addRow("%s/valid_date", p.constData()) << path << "valid_date" << 1 << 0;
        QTest::addRow("%s/zero_date", p.constData()) << path << "zero_date" << 1 << 0;
        QTest::addRow("%s/30_february", p.constData()) << path << "30_february" << 1 << 0;
        QTest::addRow("%s/unnamed_sequence", p.constData()) << path << "unnamed_sequence" << 0 << 1;
    }
    QTest::addRow("older_defib_line/held") << OlderDefibLine << "held" << 1 << 0;
    QTest::addRow("newer_defib_line/serial") << NewerDefibLine << "serial" << 1 << 0;
    QTest::addRow("newer_defib_line/empty_serial") << NewerDefibLine << "empty_serial" << 1 << 0;
    QTest::addRow("kvdn_file/unnamed_sequence") << KvdnFile << "unnamed_sequence" << 0 << 1;
    QTest::addRow("kvdn_file/surrogate_name_padded") << KvdnFile << "surrogate_name" << 1 << 0;
    QTest::addRow("kvdn_file/surrogate_serial_padded") << KvdnFile << "surrogate_serial" << 1 << 0;
}

void TestAssetFoundAgain::sameDataTwice()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    QFETCH(int, held);
    QFETCH(int, heldSequences);

    downloadCase(path, kind, false);
    if (QTest::currentTestFailed())
        return;
    const QString first = everyTable();
    QVERIFY2(count("ResultSet") + count("GlobalTestSequence") > 0, qPrintable(first));

    downloadCase(path, kind, true);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(everyTable(), first);
    const DownloadSummary& again = m_summary;
    QCOMPARE(QStringLiteral("new %1, held %2")
                 .arg(again.passCount + again.failCount + again.infoCount + again.alertCount + again.noResultsCount)
                 .arg(again.noNewResultsCount),
             QStringLiteral("new 0, held %1").arg(held));
    QCOMPARE(QStringLiteral("sequences new %1, held %2").arg(again.globalSequenceCount).arg(again.heldSequenceCount),
             QStringLiteral("sequences new 0, held %1").arg(heldSequences));
}

void TestAssetFoundAgain::downloadSequence(const QString& path, const QString& name)
{
    if (path == KvdnFile)
        viaKvdnFile(KvdnBytes::header(1) + KvdnBytes::sequenceRecord(name, KvdnBytes::userItem()));
    else if (path == TesterLine)
        viaTesterLine({RecordBytes::sequenceRecord(name.toLatin1().constData(), 1, RecordBytes::hex("02 01"))});
    else
        viaPnqFile({RecordBytes::sequenceRecord(name.toLatin1().constData(), 1, RecordBytes::hex("02 01"))});
}

// A global test sequence stored first (by a download, or as a row of an instrument type), then a
// download of another one of the same name: a sequence of another instrument stays as it was and
// the download's is filed beside it; one of a type the downloading instrument shares its
// sequences with (TX8 for a TX6/TX8) is found again and replaced as the download replaces its own.
void TestAssetFoundAgain::otherInstrumentsSequenceKept_data()
{
    QTest::addColumn<QString>("first"); // a download's path, or "type <n>" for a row of that type
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replaced");

    for (const QString& name : {QStringLiteral(""), QStringLiteral("Class I")}) {
        const QByteArray n = name.isEmpty() ? QByteArray("unnamed") : QByteArray("class_i");
        for (const QString& tester : {TesterLine, PnqFile}) {
            const QByteArray t = tester.toLatin1();
            QTest::addRow("kvdn_file_then_%s/%s", t.constData(), n.constData()) << KvdnFile << tester << name << false;
            QTest::addRow("%s_then_kvdn_file/%s", t.constData(), n.constData()) << tester << KvdnFile << name << false;
        }
        QTest::addRow("presk_then_pnq_file/%s", n.constData()) << "type 4" << PnqFile << name << false;
        QTest::addRow("tx6_tx8_plus_then_pnq_file/%s", n.constData()) << "type 1024" << PnqFile << name << false;
        QTest::addRow("tx8_then_pnq_file/%s", n.constData()) << "type 2" << PnqFile << name << true;
    }
}

void TestAssetFoundAgain::otherInstrumentsSequenceKept()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, name);
    QFETCH(bool, replaced);

    if (first.startsWith(QLatin1String("type ")))
        QVERIFY(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO GlobalTestSequence (Name, EquipmentClass, Data, "
                                                          "InstrumentType) VALUES ('%1', 2, X'0A0B', %2)")
                                               .arg(name, first.mid(5))}));
    else
        downloadSequence(first, name);
    if (QTest::currentTestFailed())
        return;
    const QList<QVariantList> before = globalSequences();
    QCOMPARE(before.size(), 1);

    downloadSequence(second, name);
    if (QTest::currentTestFailed())
        return;
    const QList<QVariantList> after = globalSequences();
    const int secondType = second == KvdnFile ? 512 : 1;
    if (replaced) {
        // The same row, now the download's.
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().mid(0, 4), (QVariantList{before.first().at(0), before.first().at(1), secondType, 1}));
        QCOMPARE(after.first().at(4).toString(), QStringLiteral("0201"));
    } else {
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.first(), before.first());
        QCOMPARE(after.last().at(1), before.first().at(1));
        QCOMPARE(after.last().at(2).toInt(), secondType);
    }
    QCOMPARE(QStringLiteral("sequences new %1, held %2").arg(m_summary.globalSequenceCount).arg(m_summary.heldSequenceCount),
             QStringLiteral("sequences new 1, held 0"));
}

// A database of the schema before 2.6.3 holding what a download stored, its key texts padded with
// blanks as an earlier version kept them, opened and updated: the same data downloaded again
// finds every row and adds none.
void TestAssetFoundAgain::olderVersionTextsFoundAfterUpdate_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("pnq_file") << PnqFile;
    QTest::newRow("kvdn_file") << KvdnFile;
}

void TestAssetFoundAgain::olderVersionTextsFoundAfterUpdate()
{
    QFETCH(QString, path);
    // What the downloads held already: results, global test sequences.
    QString held;
    const auto downloadAll = [this, &path, &held] {
        if (path == PnqFile) {
            viaPnqFile({RecordBytes::assetRecord(1, RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01")),
                        RecordBytes::sequenceRecord("PAT 1", 1, RecordBytes::hex("02 01"))});
            held = QStringLiteral("held %1, sequences held %2").arg(m_summary.noNewResultsCount).arg(m_summary.heldSequenceCount);
        } else {
            viaKvdnFile(KvdnBytes::header(0) + KvdnBytes::assetRecord(1, KvdnBytes::userResult()));
            if (QTest::currentTestFailed())
                return;
            const int heldResults = m_summary.noNewResultsCount;
            downloadSequence(KvdnFile, QStringLiteral("PAT 1"));
            held = QStringLiteral("held %1, sequences held %2").arg(heldResults).arg(m_summary.heldSequenceCount);
        }
    };
    // The schema as the version before made it.
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
    QVERIFY2(!m_fixture.createVersion262(QFileInfo(m_file).fileName()).isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    downloadAll();
    if (QTest::currentTestFailed())
        return;
    const QString first = everyTable();
    setCurrentDatabase(nullptr);
    QVERIFY(m_fixture.execute(
        m_file, {QStringLiteral("UPDATE Client SET Name=Name||' '"), QStringLiteral("UPDATE Site SET Name=' '||Name"),
                 QStringLiteral("UPDATE Location SET Name=Name||'  '"),
                 QStringLiteral("UPDATE Equipment SET Manufacturer=Manufacturer||' ', Model=' '||Model, SerialNo=SerialNo||' '"),
                 QStringLiteral("UPDATE Asset SET Name=Name||' ', SerialNo=' '||SerialNo"),
                 QStringLiteral("UPDATE Instrument SET SerialNo=SerialNo||' '"),
                 QStringLiteral("UPDATE ResultSet SET AssetSerialNo=AssetSerialNo||' ', TesterSerialNo=' '||TesterSerialNo"),
                 QStringLiteral("UPDATE GlobalTestSequence SET Name=Name||' '")}));

    // Opened as a user opens it: the update is asked for and run.
    DatabaseSchema::setScriptsFolder(SchemaFixture::schemasFolder());
    m_answerer.reset(new ModalAnswerer);
    m_answerer->answer(QMessageBox::Yes);
    auto* opened = new SqliteDatabase;
    QCOMPARE(opened->open(m_file, false), 0);
    const int updates = m_answerer->answered();
    m_answerer.reset(new ModalAnswerer);
    setCurrentDatabase(opened);

    downloadAll();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(everyTable(), first);
    QCOMPARE(held, QStringLiteral("held 1, sequences held 1"));
    QCOMPARE(updates, 1);
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT Name FROM GlobalTestSequence")),
             (QList<QVariantList>{{QStringLiteral("PAT 1")}}));
}

void TestAssetFoundAgain::editedInstrumentFoundAgain_data()
{
    QTest::addColumn<QString>("storedSerial"); // as an SQL literal
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("reported"); // the analyser's serial number field

    const QByteArray none(1, '\0');
    QTest::newRow("stored_null/unchanged/reports_none") << "NULL" << "unchanged" << none;
    QTest::newRow("stored_empty/unchanged/reports_none") << "''" << "unchanged" << none;
    QTest::newRow("stored_padded/unchanged/reports_sn") << "' DX7-1 '" << "unchanged" << QByteArray("DX7-1");
    QTest::newRow("stored_sn/unchanged/reports_padded") << "'DX7-1'" << "unchanged" << QByteArray(" DX7-1 ");
    QTest::newRow("stored_sn/typed_with_blanks/reports_sn") << "'DX7-1'" << "typed_with_blanks" << QByteArray("DX7-1");
    QTest::newRow("stored_null/typed_with_blanks/reports_sn") << "NULL" << "typed_with_blanks" << QByteArray("DX7-1");
    QTest::newRow("stored_sn/cleared/reports_none") << "'DX7-1'" << "cleared" << none;
}

// The newer defibrillator analyser's instrument as a download stored it, its baud rate changed in
// Tools > Test Instruments with the serial number left, cleared or typed again with blanks, and
// Apply; the next download over the line finds it: one instrument.
void TestAssetFoundAgain::editedInstrumentFoundAgain()
{
    QFETCH(QString, storedSerial);
    QFETCH(QString, edit);
    QFETCH(QByteArray, reported);

    QVERIFY(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, "
                                                      "DataBits, Parity, StopBits) VALUES (5, 8192, %1, 57600, 8, 0, 0)")
                                           .arg(storedSerial)}));
    {
        DialogTestInstruments dialog;
        dialog.show();
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("instrumentTable"));
        QVERIFY(table);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(0, 1)).center());
        auto* baudRate = dialog.findChild<QComboBox*>(QStringLiteral("baudRate"));
        auto* serialNo = dialog.findChild<QLineEdit*>(QStringLiteral("serialNo"));
        QVERIFY(baudRate && serialNo);
        QCOMPARE(baudRate->currentText(), QStringLiteral("57600"));
        baudRate->setFocus();
        QTest::keyClick(baudRate, Qt::Key_Down);
        if (edit != QLatin1String("unchanged")) {
            serialNo->setFocus();
            serialNo->selectAll();
            QTest::keyClick(serialNo, Qt::Key_Delete);
            if (edit == QLatin1String("typed_with_blanks"))
                QTest::keyClicks(serialNo, QStringLiteral(" DX7-1  "));
        }
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply), Qt::LeftButton);
        QVERIFY(!dialog.isModified());
    }
    QCOMPARE(count("Instrument"), 1);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT BaudRate FROM Instrument")).toInt(), 115200);

    viaNewerDefibLine(QStringLiteral("Defib 4"), QStringLiteral("D-4"), reported);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_fixture.rows(m_file, QStringLiteral("SELECT Id, BaudRate FROM Instrument")),
             (QList<QVariantList>{{5, 115200}}));
    QCOMPARE(count("ResultSet"), 1);
}

// A sequence of a type the downloading instrument shares its sequences with (TX8 for a TX6/TX8),
// whose class and data equal what came, is held as it is: nothing written, its type kept, counted
// as held; so that the downloads of the two instruments never swap its type back and forth.
void TestAssetFoundAgain::sharingTypesHoldEqualSequence_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("storedType");
    QTest::addColumn<QString>("name");
    for (const QString& path : {TesterLine, PnqFile})
        for (int type : {2, 1})
            for (const QString& name : {QStringLiteral(""), QStringLiteral("Class I")})
                QTest::addRow("%s/%s/%s", qPrintable(path), type == 2 ? "tx8_row" : "tx6_tx8_row",
                              name.isEmpty() ? "unnamed" : "class_i")
                    << path << type << name;
}

void TestAssetFoundAgain::sharingTypesHoldEqualSequence()
{
    QFETCH(QString, path);
    QFETCH(int, storedType);
    QFETCH(QString, name);
    QVERIFY(m_fixture.execute(m_file, {QStringLiteral("INSERT INTO GlobalTestSequence (Name, EquipmentClass, Data, "
                                                      "InstrumentType) VALUES ('%1', 1, X'0201', %2)")
                                           .arg(name)
                                           .arg(storedType)}));
    // Every sequence as "id name type class data".
    const auto sequences = [this]() {
        QStringList rows;
        for (const QVariantList& row : globalSequences()) {
            QStringList fields;
            for (const QVariant& field : row)
                fields << field.toString();
            rows << fields.join(QLatin1Char(' '));
        }
        return rows;
    };
    const QStringList before = sequences();
    downloadSequence(path, name);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(sequences(), before);
    QCOMPARE(QStringLiteral("sequences new %1, held %2").arg(m_summary.globalSequenceCount).arg(m_summary.heldSequenceCount),
             QStringLiteral("sequences new 0, held 1"));
}

// The download report counts an asset by the overall result its record brought only where that
// byte is a result (pass, fail, info, alert); any other byte is an asset without test results,
// never one of the program's own marks (results held already, a record that could not be stored).
void TestAssetFoundAgain::overallResultByteCounted_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("overall");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<int>("listed");
    for (const QString& path : {TesterLine, PnqFile}) {
        const QByteArray p = path.toLatin1();
        QTest::addRow("%s/pass", p.constData()) << path << 1 << "pass 1" << 1;
        QTest::addRow("%s/fail", p.constData()) << path << 2 << "fail 1" << 1;
        QTest::addRow("%s/info", p.constData()) << path << 4 << "info 1" << 1;
        for (int overall : {0, 3, 6, 7, 8, 255})
            QTest::addRow("%s/byte_%d", p.constData(), overall) << path << overall << "no results 1" << 0;
    }
}

void TestAssetFoundAgain::overallResultByteCounted()
{
    QFETCH(QString, path);
    QFETCH(int, overall);
    QFETCH(QString, counted);
    QFETCH(int, listed);
    const QByteArray record = RecordBytes::assetRecord(overall, RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01"));
    if (path == TesterLine)
        viaTesterLine({record});
    else
        viaPnqFile({record});
    if (QTest::currentTestFailed())
        return;
    QStringList counts;
    const auto add = [&counts](const char* what, int n) {
        if (n != 0)
            counts << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(n);
    };
    add("pass", m_summary.passCount);
    add("fail", m_summary.failCount);
    add("alert", m_summary.alertCount);
    add("info", m_summary.infoCount);
    add("no new results", m_summary.noNewResultsCount);
    add("no results", m_summary.noResultsCount);
    add("not stored", m_summary.notStoredCount);
    QCOMPARE(counts.join(QStringLiteral(", ")), counted);
    QCOMPARE(m_summary.assetIds.size(), listed);
    // The record itself is stored with its byte as it came.
    QCOMPARE(count("Asset"), 1);
    QCOMPARE(m_fixture.value(m_file, QStringLiteral("SELECT group_concat(OverallResult) FROM ResultSet")).toInt(), overall);
}

ORVALIS_TEST_MAIN(TestAssetFoundAgain)
#include "tst_assetfoundagain.moc"
