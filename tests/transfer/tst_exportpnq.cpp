#include "RecordBytes.h"
#include "ReportCapture.h"
#include "TestHarness.h"
#include "database/RowsTestDatabase.h"

#include "transfer/ExportPnq.h"

#include <QDataStream>
#include <QTest>

using namespace RecordBytes;

namespace {

// Block A of an uploaded asset: status Uploaded, the latest set's date-time and retest period,
// test type 0, mode 1, the twelve texts, the ten applied-part entries and 16 reserved bytes.
QByteArray uploadedBlockA(const QByteArray& when, const QByteArray& texts, const QByteArray& parts)
{
    return hex("FF") + when + hex("00 01") + texts + parts + QByteArray(16, '\0');
}

const QByteArray EmptyPart = hex("00 00 00");

} // namespace

class TestExportPnq : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void assetWithPartsAndSequence();
    void sequenceOfTheFamily_data();
    void sequenceOfTheFamily();
    void twelveAppliedParts();
    void neverTested();
    void assetIdWithoutRow();
    void header();
    void globalTestSequence();
    void end();
    void oneStreamForSeveralRecords();

private:
    RowsTestDatabase m_rows;
    ReportCapture* m_reports = nullptr;
};

void TestExportPnq::init()
{
    QVERIFY2(m_rows.open(QStringLiteral("export.db")), qPrintable(m_rows.lastError()));
    QVERIFY(m_rows.execute({
        "INSERT INTO Client (Id, Name) VALUES (1, 'City Hospital')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 3')",
        "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (1, 'Acme', 'IP-200', 'SN4471', 1)",
        "INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, LatestResultSetId, "
        "RetestPeriod) VALUES (1, 'Pump', 'Volumetric', 'SVC', 'ASSET-SERIAL', 1, 1, 5, 12)",
        "INSERT INTO ResultSet (Id, AssetId, Date, RetestPeriod, OverallResult) VALUES (4, 1, '2024-01-02T03:04:05', 6, 1)",
        "INSERT INTO ResultSet (Id, AssetId, Date, RetestPeriod, OverallResult) VALUES (5, 1, '2025-03-14T09:30:15', 268, 1)",
        "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) VALUES (1, 'Probe', 3, 1, 3)",
        "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) VALUES (1, 'ECG', 2, 0, 1)",
        "INSERT INTO TestSequence (Name, AssetId, Data, InstrumentType) VALUES ('Other', 1, x'0202', 4)",
        "INSERT INTO TestSequence (Name, AssetId, Data, InstrumentType) VALUES ('Class I', 1, x'0201', 1)",
    }));
    m_reports = new ReportCapture;
}

void TestExportPnq::cleanup()
{
    // An export never reports anything.
    QCOMPARE(m_reports->count(), 0);
    delete m_reports;
    m_rows.close();
}

// Two applied parts in Connection order, the latest set's date and the low byte of its retest
// period, the equipment's serial number, and the sequence stored for type 1 only.
void TestExportPnq::assetWithPartsAndSequence()
{
    const QByteArray texts = text("Pump") + text("North") + text("") + text("") + text("SVC") + text("Ward 3") +
                             text("Acme") + text("IP-200") + text("Volumetric") + text("SN4471") +
                             text("City Hospital") + text("");
    const QByteArray parts = hex("01 02") + text("ECG") + hex("03 03") + text("Probe") + EmptyPart.repeated(8);
    const QByteArray expected =
        frame(0x02, testBody(uploadedBlockA(hex("09 1E 0F 0E 03 E9 07 0C"), texts, parts),
                             padded("Class I", 26) + hex("01") + hex("02 01") + hex("02 FE"), QByteArray()));
    QByteArray out;
    ExportPnq::exportAsset(*m_rows.db(), &out, 1, 1);
    QCOMPARE(out.toHex(' '), expected.toHex(' '));

    // Type 4 takes the other sequence; a type without one leaves the name and elements empty.
    QByteArray other;
    ExportPnq::exportAsset(*m_rows.db(), &other, 1, 4);
    QVERIFY(other.contains(padded("Other", 26) + hex("01 02 02 02 FE 02 FF")));
    QByteArray none;
    ExportPnq::exportAsset(*m_rows.db(), &none, 1, 128);
    QVERIFY(none.endsWith(QByteArray(26, '\0') + hex("01 02 FE 02 FF")));
}

void TestExportPnq::sequenceOfTheFamily_data()
{
    QTest::addColumn<QStringList>("stored"); // type:name of the asset's sequences, in the order stored
    QTest::addColumn<int>("tester");
    QTest::addColumn<QString>("sent"); // the name of the sequence sent; empty: none
    QTest::newRow("TX8's to a TX6/TX8") << QStringList{"2:TX8 steps"} << 1 << "TX8 steps";
    QTest::newRow("TX8+'s to a TX6+/TX8+") << QStringList{"2048:TX8+ steps"} << 1024 << "TX8+ steps";
    QTest::newRow("the tester's own type first") << QStringList{"2:TX8 steps", "1:Own steps"} << 1 << "Own steps";
    QTest::newRow("TX8's to a TX6+/TX8+") << QStringList{"2:TX8 steps"} << 1024 << QString();
    QTest::newRow("TX8+'s to a TX6/TX8") << QStringList{"2048:TX8+ steps"} << 1 << QString();
}

// An asset uploaded to a tester carries the sequence a download of the tester's family filed for
// it (a TX8's download stores it under 2, which the TX6/TX8 tester takes), never another family's.
void TestExportPnq::sequenceOfTheFamily()
{
    QFETCH(QStringList, stored);
    QFETCH(int, tester);
    QFETCH(QString, sent);
    QStringList rows{QStringLiteral("DELETE FROM TestSequence")};
    for (const QString& sequence : stored)
        rows << QStringLiteral("INSERT INTO TestSequence (Name, AssetId, Data, InstrumentType) VALUES ('%1', 1, "
                               "x'0201', %2)")
                    .arg(sequence.section(QLatin1Char(':'), 1), sequence.section(QLatin1Char(':'), 0, 0));
    QVERIFY(m_rows.execute(rows));
    QByteArray out;
    ExportPnq::exportAsset(*m_rows.db(), &out, 1, tester);
    if (sent.isEmpty())
        QVERIFY(out.endsWith(QByteArray(26, '\0') + hex("01 02 FE 02 FF")));
    else
        QVERIFY(out.endsWith(padded(sent.toLatin1().constData(), 26) + hex("01 02 01 02 FE 02 FF")));
}

void TestExportPnq::twelveAppliedParts()
{
    QStringList statements = {"DELETE FROM AppliedPart"};
    // Inserted out of order; Connection decides.
    for (int connection : {11, 3, 0, 7, 10, 1, 5, 9, 2, 8, 4, 6})
        statements << QStringLiteral("INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, "
                                     "NumConnections) VALUES (1, 'P%1', 1, %1, 2)")
                          .arg(connection);
    QVERIFY(m_rows.execute(statements));
    QByteArray parts;
    for (const char* name : {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"})
        parts += hex("02 01") + text(name);
    QByteArray out;
    ExportPnq::exportAsset(*m_rows.db(), &out, 1, 1);
    QVERIFY(out.contains(text("City Hospital") + text("") + parts + QByteArray(16, '\0')));
    QVERIFY(!out.contains("P10"));
    QVERIFY(!out.contains("P11"));
}

// No latest result set: retest period 0 and a null date and time.
void TestExportPnq::neverTested()
{
    QVERIFY(m_rows.execute({"UPDATE Asset SET LatestResultSetId=NULL"}));
    QByteArray out;
    ExportPnq::exportAsset(*m_rows.db(), &out, 1, 1);
    QCOMPARE(out.mid(10, 11).toHex(' '), hex("FF 00 00 00 00 00 00 00 00 00 01").toHex(' '));
}

// An id without a row (another copy of the program deleted it) gives no record at all, never one
// of empty fields, and says it is gone.
void TestExportPnq::assetIdWithoutRow()
{
    QByteArray out;
    QCOMPARE(ExportPnq::exportAsset(*m_rows.db(), &out, 99, 1), Database::EditOutcome::Gone);
    QCOMPARE(out, QByteArray());
}

void TestExportPnq::header()
{
    const QByteArray expected =
        frame(0x55, QByteArray(40, '\0') + text("3") + text("01.01.1970") + text("3.09") + hex("FF"));
    QCOMPARE(uploadHeader("3"), expected);
    QByteArray out;
    ExportPnq::exportHeader(&out, 3);
    QCOMPARE(out.toHex(' '), expected.toHex(' '));
}

void TestExportPnq::globalTestSequence()
{
    QVERIFY(m_rows.execute({"INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                            "VALUES (3, 'ESA check', 2, x'07E0AB90016400', 128)"}));
    QByteArray out;
    QCOMPARE(ExportPnq::exportGlobalTestSequence(*m_rows.db(), &out, 3), Database::EditOutcome::Stored);
    QCOMPARE(out.toHex(' '), sequenceRecord("ESA check", 2, hex("07 E0 AB 90 01 64 00")).toHex(' '));
    QByteArray missing;
    QCOMPARE(ExportPnq::exportGlobalTestSequence(*m_rows.db(), &missing, 4), Database::EditOutcome::Gone);
    QCOMPARE(missing, QByteArray());
}

void TestExportPnq::end()
{
    QByteArray out;
    ExportPnq::exportEnd(&out);
    QCOMPARE(out.toHex(' '), endRecord().toHex(' '));
}

// Records written onto one stream follow one another; the byte arrays are not touched.
void TestExportPnq::oneStreamForSeveralRecords()
{
    QByteArray separate[3];
    ExportPnq::exportHeader(&separate[0], 1);
    ExportPnq::exportAsset(*m_rows.db(), &separate[1], 1, 1);
    ExportPnq::exportEnd(&separate[2]);

    QByteArray file;
    QDataStream stream(&file, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    QByteArray untouched("x");
    ExportPnq::exportHeader(&untouched, 1, &stream);
    ExportPnq::exportAsset(*m_rows.db(), &untouched, 1, 1, &stream);
    ExportPnq::exportEnd(&untouched, &stream);
    QCOMPARE(untouched, QByteArray("x"));
    QCOMPARE(file, separate[0] + separate[1] + separate[2]);
    QVERIFY(file.startsWith(uploadHeader("1")));
}

ORVALIS_TEST_MAIN(TestExportPnq)
#include "tst_exportpnq.moc"
