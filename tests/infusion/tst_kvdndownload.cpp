#include "KvdnBytes.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "StoreRefusals.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"
#include "transfer/RecordBytes.h"

#include "infusion/IrvenaFileDownload.h"
#include "infusion/IrvenaFileDownloadWorker.h"
#include "infusion/IrvenaFileFormat.h"
#include "infusion/IrvenaResultData.h"
#include "database/RowValues.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "transfer/DownloadSummary.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace KvdnBytes;

namespace {

// Pass, fail, info, global sequences.
QList<int> counts(const DownloadSummary& summary)
{
    return {summary.passCount, summary.failCount, summary.infoCount, summary.globalSequenceCount};
}

const QString OverrideKey = QStringLiteral("GeneralSettings/OverrideIrvenaRetestPeriod");

} // namespace

class TestKvdnDownload : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void downloads_data();
    void downloads();
    void testerDataFileSaidOnce_data();
    void testerDataFileSaidOnce();
    void assetRows();
    void resultBlobs();
    void sameFileTwice();
    void textsAsStored_data();
    void textsAsStored();
    void olderRecordOfAStoredAsset();
    void retestPeriod_data();
    void retestPeriod();
    void sequences();
    void nameClash();
    void failingStatementRollsBackRecord_data();
    void failingStatementRollsBackRecord();
    void abortBetweenRecords();

private:
    QString writeFile(const QByteArray& bytes);
    // Runs the download of the file; true when the dialog was accepted.
    bool run(const QString& path, DownloadSummary& summary);
    QList<int> reportCodes() const;
    QVariant value(const char* statement) { return m_fixture.value(m_db, QString::fromLatin1(statement)); }

    SchemaFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_db;
    ReportCapture* m_reports = nullptr;
    QList<int> m_storedAssets;
    bool m_storedOnDialogThread = true;
};

void TestKvdnDownload::init()
{
    m_db = m_fixture.createCurrent(QStringLiteral("kvdn_%1_%2.db")
                                       .arg(QLatin1String(QTest::currentTestFunction()))
                                       .arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY2(!m_db.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_db));
    m_reports = new ReportCapture;
    m_storedAssets.clear();
    m_storedOnDialogThread = true;
    Zv::Settings().remove(OverrideKey);
}

void TestKvdnDownload::cleanup()
{
    IrvenaFileDownloadWorker::setRecordHook(nullptr);
    delete m_reports;
    m_reports = nullptr;
    setCurrentDatabase(nullptr);
    Zv::Settings().remove(OverrideKey);
}

QString TestKvdnDownload::writeFile(const QByteArray& bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("%1_%2.kvdn")
                                            .arg(QLatin1String(QTest::currentTestFunction()))
                                            .arg(QLatin1String(QTest::currentDataTag())));
    if (!bytes.isNull()) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    return path;
}

bool TestKvdnDownload::run(const QString& path, DownloadSummary& summary)
{
    IrvenaFileDownload download;
    download.setName(path);
    download.setSummary(&summary);
    connect(&download, &IrvenaFileDownload::assetStored, this, [&](int assetId) {
        m_storedAssets << assetId;
        m_storedOnDialogThread &= QThread::currentThread() == download.thread();
    });
    download.start();
    return download.result() == QDialog::Accepted;
}

QList<int> TestKvdnDownload::reportCodes() const
{
    QList<int> codes;
    for (const CapturedReport& report : m_reports->reports())
        codes << report.code;
    return codes;
}

void TestKvdnDownload::downloads_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("reports");
    QTest::addColumn<QString>("details"); // of the last report; %1 is the file
    QTest::addColumn<int>("assets");

    // A file that cannot be read is tester data that cannot be read, named with what was kept.
    const QString notKvdn = QStringLiteral(
        "The file \"%1\" is not an infusion analyser data file, or its start is damaged. Nothing was stored.");
    const auto damagedAt = [](int record, int stored) {
        return QStringLiteral("The file \"%1\" is damaged at record %2: the record is cut short or holds data of an "
                              "unknown kind. Records stored before it: %3. Nothing from record %2 on was stored.")
            .arg(QStringLiteral("%1"), QString::number(record), QString::number(stored));
    };
    const QByteArray pass = assetRecord(1, userResult(), QStringLiteral("Pump A"));
    QTest::newRow("missing_file") << QByteArray() << QList<int>{0, 0, 0, 0} << false << QList<int>{13}
                                  << QStringLiteral("The file \"%1\" cannot be opened: No such file or directory.")
                                  << 0;
    QTest::newRow("empty_file") << QByteArray("") << QList<int>{0, 0, 0, 0} << false << QList<int>{5} << notKvdn
                                << 0;
    QTest::newRow("version_2") << hex("0200 0000") + pass << QList<int>{0, 0, 0, 0} << false << QList<int>{5}
                               << QStringLiteral("The file \"%1\" holds data of version 2, which this version of "
                                                 "Orvalis cannot read; please check for updates. Nothing was stored.")
                               << 0;
    QTest::newRow("four_bytes_mode_0") << header(0) << QList<int>{0, 0, 0, 0} << true << QList<int>{} << QString() << 0;
    QTest::newRow("four_bytes_mode_1") << header(1) << QList<int>{0, 0, 0, 0} << true << QList<int>{} << QString() << 0;
    QTest::newRow("three_bytes") << hex("0100 00") << QList<int>{0, 0, 0, 0} << false << QList<int>{5} << notKvdn
                                 << 0;
    QTest::newRow("mode_7") << header(7) + pass << QList<int>{0, 0, 0, 0} << false << QList<int>{5}
                            << damagedAt(1, 0) << 0;
    QTest::newRow("pass_fail_info") << header(0) + pass + assetRecord(0, flowResult(), QStringLiteral("Pump B")) +
                                           assetRecord(2, userResult(), QStringLiteral("Pump C"))
                                    << QList<int>{1, 1, 1, 0} << true << QList<int>{} << QString() << 3;
    // An overall result the file does not define is its own "no verdict".
    QTest::newRow("overall_9_as_info") << header(0) + assetRecord(9, userResult()) << QList<int>{0, 0, 1, 0} << true
                                       << QList<int>{} << QString() << 1;
    QTest::newRow("record_without_results") << header(0) + assetRecord(1, QByteArray()) << QList<int>{1, 0, 0, 0}
                                            << true << QList<int>{} << QString() << 1;

    // Damage ends the download at the damaged record; the records before it stay.
    const QByteArray two = header(0) + pass + assetRecord(0, userResult() + flowResult(2));
    QTest::newRow("cut_inside_sample") << two.left(two.size() - 40) << QList<int>{1, 0, 0, 0} << false
                                       << QList<int>{5} << damagedAt(2, 1) << 1;
    QByteArray huge = flowResult();
    huge.replace(resultHeader(1).size() + finalRecord().size(), 4, hex("FFFFFF7F"));
    QTest::newRow("sample_count_2^31-1") << header(0) + pass + assetRecord(0, huge) + pass << QList<int>{1, 0, 0, 0}
                                         << false << QList<int>{5} << damagedAt(2, 1)
                                         << 1;
    QTest::newRow("unknown_kind") << header(0) + pass + assetRecord(0, userResult() + resultHeader(5)) + pass
                                  << QList<int>{1, 0, 0, 0} << false << QList<int>{5}
                                  << damagedAt(2, 1) << 1;
    QTest::newRow("unknown_item_kind")
        << header(1) + sequenceRecord(QStringLiteral("A"), userItem()) + sequenceRecord(QStringLiteral("B"), hex("04"))
        << QList<int>{0, 0, 0, 1} << false << QList<int>{5} << damagedAt(2, 1)
        << 0;
}

void TestKvdnDownload::downloads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, counts);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, reports);
    QFETCH(QString, details);
    QFETCH(int, assets);

    DownloadSummary summary;
    const QString file = writeFile(bytes);
    QCOMPARE(run(file, summary), accepted);
    QCOMPARE(::counts(summary), counts);
    QCOMPARE(reportCodes(), reports);
    if (!reports.isEmpty())
        QCOMPARE(m_reports->reports().last().text, QString(details).replace(QStringLiteral("%1"), file));
    QCOMPARE(summary.ending == DownloadSummary::Finished, accepted);
    QCOMPARE(value("SELECT count(*) FROM Asset").toInt(), assets);
    QCOMPARE(value("SELECT count(*) FROM ResultSet").toInt(), assets);
    QCOMPARE(summary.assetIds, m_storedAssets);
    QCOMPARE(m_storedAssets.size(), assets);
    QVERIFY(m_storedOnDialogThread);
}

void TestKvdnDownload::testerDataFileSaidOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("tester"); // the tester the file's header names; empty: none
    const QByteArray visual = RecordBytes::hex("030101");
    const QByteArray asset = RecordBytes::assetRecord(1, visual);
    const QByteArray end = RecordBytes::endRecord();
    QTest::newRow("header_first") << RecordBytes::headerRecord("Halvern TX6/TX8", "1") + asset + end
                                  << "Halvern TX6/TX8";
    QTest::newRow("tx8plus") << RecordBytes::headerRecord("Halvern TX8+", "1") + asset + end << "Halvern TX8+";
    QTest::newRow("sequences") << RecordBytes::headerRecord("Halvern Calvor", "1") +
                                      RecordBytes::sequenceRecord("Quick", 1, RecordBytes::hex("0201")) + end
                               << "Halvern Calvor";
    QTest::newRow("asset_first") << asset + end << QString();
    QTest::newRow("end_record_alone") << end << QString();
    // Its version would read as 15456, a number no infusion data file has.
    QTest::newRow("header_checksum_off")
        << RecordBytes::withByteChanged(RecordBytes::headerRecord("Halvern TX6/TX8", "1"), '9', '8') + asset + end
        << "Halvern TX6/TX8";
}

// A tester's .pnq file chosen for the infusion analyser: one message, as the message itself (no
// generic headline with the reason behind its details), says that it is a tester data file (of
// the tester its header names) and which instrument types read it, and that nothing was stored;
// the download ends as not started (no report of counts follows), and nothing of it is stored.
void TestKvdnDownload::testerDataFileSaidOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, tester);
    const QString path = m_dir.filePath(QStringLiteral("%1.pnq").arg(QLatin1String(QTest::currentDataTag())));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    DownloadSummary summary;
    QVERIFY(!run(path, summary));
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(OrvalisMsg::instance()->codeText(m_reports->reports().first().code), QString());
    const QString what = tester.isEmpty() ? QStringLiteral("a tester data file (.pnq)")
                                          : QStringLiteral("a tester data file (.pnq) of a %1").arg(tester);
    QCOMPARE(m_reports->reports().first().text,
             QStringLiteral("The file \"%1\" is %2, not an infusion analyser's data file (.kvdn). Choose Halvern "
                            "ESA-EX9+ or Halvern Calvor as the instrument type to download it. Nothing was stored.")
                 .arg(QDir::toNativeSeparators(path), what));
    QCOMPARE(summary.ending, int(DownloadSummary::NotStarted));
    QCOMPARE(summary.storedRecordCount(), 0);
    for (const char* table : {"Asset", "ResultSet", "GlobalTestSequence", "Instrument", "Client"})
        QVERIFY2(m_fixture.value(m_db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt() == 0,
                 table);
}

// A user test then a flow test: the asset under its places, one result set with both tests, the
// user value, name and units on the user test only, and the sequence made of the results.
void TestKvdnDownload::assetRows()
{
    DownloadSummary summary;
    QVERIFY(run(writeFile(header(0) + assetRecord(1, userResult() + flowResult())), summary));
    QCOMPARE(summary.instrumentType, 512);

    QCOMPARE(m_fixture.rows(m_db, "SELECT c.Name, s.Name, l.Name, e.Manufacturer, e.Model, e.SerialNo, e.EquipmentClass "
                                  "FROM Asset a JOIN Location l ON l.Id=a.LocationId JOIN Site s ON s.Id=l.SiteId "
                                  "JOIN Client c ON c.Id=s.ClientId JOIN Equipment e ON e.Id=a.EquipmentId"),
             (QList<QVariantList>{{"City", "North", "Ward 3", "Merrow", "P1", "S1", 0}}));
    QCOMPARE(m_fixture.rows(m_db, "SELECT Name, Description, SerialNo, RetestPeriod, RetestDate, LatestResultSetId "
                                  "FROM Asset"),
             (QList<QVariantList>{{"Pump A", "Infusion pump", "S1", 12, "2015-03-05T09:07:03", 1}}));
    QCOMPARE(m_fixture.rows(m_db, "SELECT OverallResult, Date, RetestPeriod, TestType, TestMode, TesterType, "
                                  "TesterSerialNo, ClientName, SiteName, LocationName, Comments, BaudRate, "
                                  "TestSequenceName FROM ResultSet"),
             (QList<QVariantList>{{1, "2014-03-05T09:07:03", 0, 0, 1, 512, "IRV-1", "City", "North", "Ward 3", "ok",
                                   921600, "Irvena Test Import"}}));
    QCOMPARE(m_fixture.rows(m_db, "SELECT TestId, Status, ResultLimit, Result, ResultGreaterThan, quote(CustomName), "
                                  "quote(CustomUnits), ifnull(length(Data), 'none') FROM Result ORDER BY Id"),
             (QList<QVariantList>{{253, 1, 0.0, 230.5, -1, "'Volt'", "'V'", "none"},
                                  {235, 1, 0.0, 0.0, -1, "NULL", "NULL", 162}}));

    // User test element (length 9, the two texts), then the flow element named "Test 2": flow
    // rate from the expected value, back pressure, unit 0, window, limits 10 and 5, error type 0,
    // time based, volume 0, 1 h 2 min 3 s, and the element's marker and expected volume 1.
    const QByteArray elements =
        hex("09 FD 566F6C7400 5600") + hex("3E EB") + text(QStringLiteral("Test 2")) +
        hex("0000000000BCE940 0000000000002940 0000000000C07240 00000000 1E000000 0A000000 05000000 00000000 "
            "01000000 0000000000000000 01000000 02000000 03000000 000000000000F03F");
    QCOMPARE(value("SELECT Data FROM TestSequence WHERE InstrumentType=512").toByteArray().toHex(), elements.toHex());
    QCOMPARE(value("SELECT Name FROM TestSequence").toString(), QStringLiteral("Irvena Test Import"));
    QCOMPARE(value("SELECT TestSequenceData FROM ResultSet").toByteArray().toHex(), elements.toHex());
}

// The stored results: the flow record without marker written out by hand, the other two read
// back through the result decoder; each ends with the result's header.
void TestKvdnDownload::resultBlobs()
{
    DownloadSummary summary;
    QVERIFY(run(writeFile(header(0) + assetRecord(1, flowResult() + occlusionResult() + pcaResult())), summary));
    const QList<QVariantList> rows = m_fixture.rows(m_db, "SELECT TestId, Data FROM Result ORDER BY Id");
    QCOMPARE(rows.size(), 3);

    const QByteArray flow = hex("000000EB 4029000000000000 4072C00000000000 00000000 0000001E 00000001"
                                "0000000000000000 00000001 00000002 00000003 0000000A 00000005 00000000"
                                "00000001 0000003C 3FE0000000000000 3FD0000000000000 4039000000000000"
                                "4029000000000000 4039000000000000 3FF0000000000000 4059000000000000"
                                "4069000000000000 4049000000000000"
                                "0000000E 01 07 0102 00000002 0048 FFFFFFFF");
    QCOMPARE(rows.at(0).at(1).toByteArray().toHex(), flow.toHex());

    IrvenaResultData occlusion;
    QVERIFY(IrvenaResultData::decode(rows.at(1).at(1).toByteArray(), 236, occlusion));
    QCOMPARE(occlusion.kind, 236);
    QCOMPARE(occlusion.pumpType, 1);
    QCOMPARE(occlusion.occlusionPressure, 0.0f);
    QCOMPARE(occlusion.pressureUpperLimit, 300.0f);
    QCOMPARE(occlusion.pressureLowerLimit, 75.5f);
    QCOMPARE(occlusion.samples.size(), 1);
    QCOMPARE(occlusion.samples.at(0).pressure2, 200.0f);
    QVERIFY(rows.at(1).at(1).toByteArray().endsWith(hex("0000000E 03 07 0102 00000002 0048 FFFFFFFF")));

    IrvenaResultData pca;
    QVERIFY(IrvenaResultData::decode(rows.at(2).at(1).toByteArray(), 237, pca));
    QCOMPARE(pca.kind, 237);
    QCOMPARE(pca.basalFlowRate, 1.5f);
    QCOMPARE(pca.totalVolume, 99);
    QCOMPARE(pca.durationType, 1);
    QCOMPARE(pca.minutes, 1);
    QCOMPARE(pca.seconds, 30);
    QCOMPARE(pca.upperLimit, 15);
    QCOMPARE(pca.lowerLimit, 20);
    QCOMPARE(pca.samples.at(0).volume2, 0.25f);
    // The mean entry first: (1 + 2) / 2 ml, (100 + 50) / 2 ml/h, (10 + 21) / 2 s truncated.
    QCOMPARE(pca.boluses.size(), 3);
    QCOMPARE(pca.boluses.at(0).volume, 1.5f);
    QCOMPARE(pca.boluses.at(0).flow, 75.0f);
    QCOMPARE(pca.boluses.at(0).duration, 15);
    QCOMPARE(pca.boluses.at(2).number, quint16(2));
    QVERIFY(rows.at(2).at(1).toByteArray().endsWith(hex("0000000E 02 07 0102 00000002 0048 FFFFFFFF")));

    // Tests named by their place in the record.
    QDataStream elements(value("SELECT Data FROM TestSequence").toByteArray());
    IrvenaFileFormat::prepareStream(elements);
    IrvenaSequence sequence;
    QVERIFY(readIrvenaSequenceElements(elements, sequence));
    QCOMPARE(sequence.tests.size(), 3);
    QCOMPARE(sequence.tests.at(0).flow.name, QStringLiteral("Test 1"));
    QCOMPARE(sequence.tests.at(1).occlusion.name, QStringLiteral("Test 2"));
    QCOMPARE(sequence.tests.at(1).occlusion.lowerLimit, 75);
    QCOMPARE(sequence.tests.at(2).pca.name, QStringLiteral("Test 3"));
    QCOMPARE(sequence.tests.at(2).pca.totalVolume, 99);
}

// Two records of one asset (its name and serial number padded in the second) with different
// tests: one asset with two sets. The file imported again finds both sets and stores nothing; the
// report counts them as no new results.
void TestKvdnDownload::sameFileTwice()
{
    const QString path = writeFile(header(0) + assetRecord(1, userResult()) +
                                   assetRecord(0, flowResult(), QStringLiteral(" Pump A ")));
    DownloadSummary first, second;
    QVERIFY(run(path, first));
    QCOMPARE(counts(first), (QList<int>{1, 1, 0, 0}));
    const QList<QVariantList> stored = m_fixture.rows(m_db, QStringLiteral("SELECT * FROM Result ORDER BY Id"));
    QVERIFY(run(path, second));
    QCOMPARE(counts(second), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(second.noNewResultsCount, 2);
    QVERIFY(second.assetIds.isEmpty());
    QCOMPARE(m_fixture.rows(m_db, "SELECT Name, SerialNo FROM Asset"), (QList<QVariantList>{{"Pump A", "S1"}}));
    QCOMPARE(value("SELECT count(*) FROM ResultSet").toInt(), 2);
    QCOMPARE(m_fixture.rows(m_db, QStringLiteral("SELECT * FROM Result ORDER BY Id")), stored);
    for (const char* table : {"Client", "Site", "Location", "Equipment"})
        QCOMPARE(m_fixture.value(m_db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 1);
    // Only the new asset was announced to the asset tree.
    QCOMPARE(m_storedAssets.size(), 1);
}

// A user test's name and units, and the asset's name and serial number, holding units SQLite does
// not give back as they were stored (a file the program's own writer wrote may hold any of
// them): the same file imported twice is one set, and what is stored is the text the comparison
// used. Each row: the text given, the text stored.
void TestKvdnDownload::textsAsStored_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    const auto units = [](std::initializer_list<ushort> list) {
        QString text;
        for (ushort unit : list)
            text.append(QChar(unit));
        return text;
    };
    QTest::newRow("U+FFFE") << units({'m', 0xFFFE, 'l'}) << units({'m', 0xFFFD, 'l'});
    QTest::newRow("U+FFFF") << units({'m', 'l', 0xFFFF}) << units({'m', 'l', 0xFFFD});
    QTest::newRow("high surrogate at the end") << units({'m', 'l', 0xD800}) << units({'m', 'l', 0xFFFD});
    QTest::newRow("low surrogate alone") << units({'m', 0xDC00}) << units({'m', 0xFFFD});
    // SQLite reads a surrogate and the unit after it as a pair.
    QTest::newRow("high surrogate before a letter") << units({0xD800, 'm', 'l'}) << units({0xD800, 0xDC6D, 'l'});
    QTest::newRow("low surrogate before a letter") << units({'m', 0xDFFF, 'l'}) << units({'m', 0xDBFF, 0xDC6C});
    QTest::newRow("two high surrogates") << units({0xD801, 0xD802}) << units({0xD801, 0xDC02});
    QTest::newRow("pair") << units({'m', 0xD83D, 0xDE00}) << units({'m', 0xD83D, 0xDE00});
    // A leading U+FEFF is a byte-order mark to SQLite, a leading U+FFFE the mark of the other
    // byte order.
    QTest::newRow("leading U+FEFF") << units({0xFEFF, 0xFEFF, 'm', 'l'}) << units({'m', 'l'});
    QTest::newRow("leading U+FFFE") << units({0xFFFE, 0x6D00, 0x6C00}) << units({'m', 'l'});
    QTest::newRow("leading U+FFFE twice") << units({0xFFFE, 0xFFFE, 'm'}) << units({0x6D00});
    QTest::newRow("U+FEFF inside") << units({'m', 0xFEFF, 'l'}) << units({'m', 0xFEFF, 'l'});
}

void TestKvdnDownload::textsAsStored()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    QCOMPARE(RowValues::stored(given), stored);
    QCOMPARE(RowValues::stored(stored), stored);
    const QString path = writeFile(header(0) + assetRecord(1, userResult(given, given), given, given));
    DownloadSummary first, second;
    QVERIFY(run(path, first));
    QCOMPARE(counts(first), (QList<int>{1, 0, 0, 0}));
    QVERIFY(run(path, second));
    QCOMPARE(counts(second), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(second.noNewResultsCount, 1);
    QCOMPARE(value("SELECT count(*) FROM ResultSet").toInt(), 1);
    QCOMPARE(value("SELECT count(*) FROM Asset").toInt(), 1);
    QCOMPARE(m_fixture.rows(m_db, QStringLiteral("SELECT CustomName, CustomUnits FROM Result")),
             (QList<QVariantList>{{stored, stored}}));
    QCOMPARE(m_fixture.rows(m_db, QStringLiteral("SELECT Name, SerialNo FROM Asset")),
             (QList<QVariantList>{{stored, stored}}));
}

// A later file brings an older test of an asset already stored: a second set of the same asset,
// which stays behind the newer one as the asset's latest.
void TestKvdnDownload::olderRecordOfAStoredAsset()
{
    DownloadSummary first, second;
    QVERIFY(run(writeFile(header(0) + assetRecord(1, userResult())), first));
    QByteArray older = assetRecord(0, flowResult());
    // 08:00:00 instead of 09:07:03 on the same day.
    older.replace(1 + 4, 4, hex("0074B701"));
    const QString path = m_dir.filePath(QStringLiteral("older.kvdn"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(header(0) + older);
    file.close();
    QVERIFY(run(path, second));
    QCOMPARE(counts(second), (QList<int>{0, 1, 0, 0}));
    QCOMPARE(value("SELECT count(*) FROM Asset").toInt(), 1);
    QCOMPARE(m_fixture.rows(m_db, "SELECT s.Date, s.OverallResult FROM ResultSet s ORDER BY s.Id"),
             (QList<QVariantList>{{"2014-03-05T09:07:03", 1}, {"2014-03-05T08:00:00", 2}}));
    QCOMPARE(m_fixture.rows(m_db, "SELECT s.Date FROM Asset a JOIN ResultSet s ON s.Id = a.LatestResultSetId"),
             (QList<QVariantList>{{"2014-03-05T09:07:03"}}));
}

void TestKvdnDownload::retestPeriod_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("retestDate");
    QTest::newRow("unset") << QVariant() << 12 << "2015-03-05T09:07:03";
    QTest::newRow("0") << QVariant(0) << 12 << "2015-03-05T09:07:03";
    QTest::newRow("25") << QVariant(25) << 12 << "2015-03-05T09:07:03";
    QTest::newRow("6") << QVariant(6) << 6 << "2014-09-05T09:07:03";
}

// The file's own period (3) is never used.
void TestKvdnDownload::retestPeriod()
{
    QFETCH(QVariant, setting);
    QFETCH(int, months);
    QFETCH(QString, retestDate);
    if (setting.isValid())
        Zv::Settings().setValue(OverrideKey, setting);
    DownloadSummary summary;
    QVERIFY(run(writeFile(header(0) + assetRecord(1, userResult())), summary));
    QCOMPARE(m_fixture.rows(m_db, "SELECT RetestPeriod, RetestDate FROM Asset"),
             (QList<QVariantList>{{months, retestDate}}));
}

// Two sequences of three tests each: the tests numbered across the file, stored as infusion
// sequences of equipment class 0; a sequence without tests is not stored.
void TestKvdnDownload::sequences()
{
    DownloadSummary summary;
    QVERIFY(run(writeFile(header(1) + sequenceRecord(QStringLiteral("First"), flowItem() + occlusionItem() + userItem()) +
                          sequenceRecord(QStringLiteral("Empty"), QByteArray()) +
                          sequenceRecord(QStringLiteral("Second"), occlusionItem() + flowItem() + occlusionItem())),
                summary));
    QCOMPARE(counts(summary), (QList<int>{0, 0, 0, 2}));
    QCOMPARE(m_fixture.rows(m_db, "SELECT Name, InstrumentType, EquipmentClass FROM GlobalTestSequence ORDER BY Id"),
             (QList<QVariantList>{{"First", 512, 0}, {"Second", 512, 0}}));
    QStringList names;
    for (const QVariantList& row : m_fixture.rows(m_db, "SELECT Data FROM GlobalTestSequence ORDER BY Id")) {
        QDataStream stream(row.at(0).toByteArray());
        IrvenaFileFormat::prepareStream(stream);
        IrvenaSequence sequence;
        QVERIFY(readIrvenaSequenceElements(stream, sequence));
        for (const IrvenaSequenceTest& test : sequence.tests) {
            switch (test.kind) {
            case IrvenaTestSettings::FlowVolume:
                names << test.flow.name;
                // The expected volume from the item's expected value, rounded to 32 bits.
                QCOMPARE(test.flow.expectedVolume, 0.1f);
                QCOMPARE(test.flow.hours * 3600 + test.flow.minutes * 60 + test.flow.seconds, 3723);
                QCOMPARE(test.flow.durationType, 1);
                break;
            case IrvenaTestSettings::Occlusion:
                names << test.occlusion.name;
                break;
            default:
                // The title is shown only; the stored element holds the name and units.
                names << test.user.testName + QLatin1Char('/') + test.user.testUnits;
                break;
            }
        }
    }
    QCOMPARE(names, (QStringList{"Test 1", "Test 2", "Check/ml", "Test 4", "Test 5", "Test 6"}));
}

// An infusion sequence of the name keeps its id and class; one of another instrument is left
// alone and the infusion sequence is added beside it.
void TestKvdnDownload::nameClash()
{
    QVERIFY(m_fixture.execute(m_db, {
        "INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) VALUES (5, 'Ward', 2, X'00', 512)",
        "INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) VALUES (6, 'Bench', 1, X'0102', 1)",
    }));
    DownloadSummary summary;
    QVERIFY(run(writeFile(header(1) + sequenceRecord(QStringLiteral("Ward"), occlusionItem()) +
                          sequenceRecord(QStringLiteral("Bench"), occlusionItem())),
                summary));
    QCOMPARE(counts(summary), (QList<int>{0, 0, 0, 2}));
    auto element = [&](int n) {
        return hex("01 EC") + text(QStringLiteral("Test %1").arg(n)) +
               hex("01000000 0000000000000000 00000000 2C010000 4B000000");
    };
    QCOMPARE(m_fixture.rows(m_db, "SELECT Id, Name, EquipmentClass, InstrumentType, hex(Data) FROM GlobalTestSequence "
                                  "ORDER BY Id"),
             (QList<QVariantList>{{5, "Ward", 2, 512, QString::fromLatin1(element(1).toHex().toUpper())},
                                  {6, "Bench", 1, 1, "0102"},
                                  {7, "Bench", 0, 512, QString::fromLatin1(element(2).toHex().toUpper())}}));
}

void TestKvdnDownload::failingStatementRollsBackRecord_data()
{
    StoreRefusals::addBoth(QStringLiteral("Result"), QStringLiteral("NEW.TestId=235"));
}

// A statement failing in the middle of the second record, or its commit refused: that record is
// rolled back whole, the database reports it and the warning names it, the import stops, the
// committed record is counted and the one rolled back is counted as not stored.
void TestKvdnDownload::failingStatementRollsBackRecord()
{
    QFETCH(QString, reported);
    const QString refusing = StoreRefusals::applyCurrent(currentDatabase()->connection());
    QVERIFY2(refusing.isEmpty(), qPrintable(refusing));
    DownloadSummary summary;
    QVERIFY(!run(writeFile(header(0) + assetRecord(1, userResult(), QStringLiteral("Pump A")) +
                           assetRecord(0, userResult() + flowResult(), QStringLiteral("Pump B")) +
                           assetRecord(1, userResult(), QStringLiteral("Pump C"))),
                 summary));
    QCOMPARE(counts(summary), (QList<int>{1, 0, 0, 0}));
    QCOMPARE(summary.notStoredCount, 1);
    QCOMPARE(summary.ending, int(DownloadSummary::StoreFailed));
    QCOMPARE(m_fixture.rows(m_db, "SELECT Name FROM Asset"), (QList<QVariantList>{{"Pump A"}}));
    QCOMPARE(value("SELECT count(*) FROM ResultSet").toInt(), 1);
    QCOMPARE(value("SELECT count(*) FROM Result").toInt(), 1);
    QCOMPARE(value("SELECT count(*) FROM TestSequence").toInt(), 1);
    // The database's own report of the statement or the commit, then the import's warning.
    QVERIFY(m_reports->count() >= 2);
    QVERIFY2(m_reports->reports().at(m_reports->count() - 2).text.contains(reported),
             qPrintable(m_reports->reports().at(m_reports->count() - 2).text));
    const CapturedReport warning = m_reports->reports().last();
    QCOMPARE(warning.code, 768);
    QVERIFY2(warning.text.contains(QStringLiteral("\"Pump B\"")), qPrintable(warning.text));
    QCOMPARE(m_storedAssets.size(), 1);
}

// Abort pressed while the first record is in hand: the next is not read.
void TestKvdnDownload::abortBetweenRecords()
{
    const QString path = writeFile(header(0) + assetRecord(1, userResult(), QStringLiteral("Pump A")) +
                                   assetRecord(1, userResult(), QStringLiteral("Pump B")));
    DownloadSummary summary;
    IrvenaFileDownload download;
    download.setName(path);
    download.setSummary(&summary);
    QSemaphore pressed;
    IrvenaFileDownloadWorker::setRecordHook([&](int index) {
        if (index != 0)
            return;
        QMetaObject::invokeMethod(&download, [&] {
            download.findChild<QPushButton*>(QStringLiteral("abortButton"))->click();
            pressed.release();
        });
        pressed.acquire();
    });
    download.start();
    QCOMPARE(download.result(), int(QDialog::Rejected));
    QCOMPARE(summary.ending, int(DownloadSummary::AbortedByUser));
    QCOMPARE(counts(summary), (QList<int>{1, 0, 0, 0}));
    QCOMPARE(m_fixture.rows(m_db, "SELECT Name FROM Asset"), (QList<QVariantList>{{"Pump A"}}));
    QCOMPARE(m_reports->count(), 0);
}

ORVALIS_TEST_MAIN(TestKvdnDownload)
#include "tst_kvdndownload.moc"
