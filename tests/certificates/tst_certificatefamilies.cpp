/*
 * Builds fixed result rows for each instrument family, fills a certificate from them and holds the
 * page and the list of requested graphs against reference files. The builder functions each return
 * a Family; storeSet() writes it as result set 7 of asset 1, and make() fills the certificate
 * while RecordedGraphs notes graph requests instead of drawing them. init() has to create the
 * asset and the temporary table before storeSet(), and storeSet() has to run before make(). In
 * update mode the comparison gives way to writing the reference files.
 */
#include "DX7Records.h"
#include "EsuRecords.h"
#include "StoredRecords.h"
#include "TestHarness.h"
#include "assets/AssetsTestDatabase.h"

#include "certificates/CertificateFormRecord.h"
#include "certificates/CertificateGraphs.h"
#include "certificates/CertificateMaker.h"
#include "certificates/CertificateStartingTemplates.h"
#include "certificates/CertificateTemplate.h"
#include "core/Accessors.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QTest>

namespace {

// One stored Result row with every column the certificate reads.
struct FamilyRow
{
    // These three have no default, so each row literal starts with them and the rest follow in
    // this order: FamilyRow{1, 17, 1, 0.2, 0.05} is row 1, test 17, status 1, limit 0.2, result
    // 0.05. A field inserted further up shifts the meaning of the positional literals below.
    int id;
    int testId;
    int status;
    double limit = 0;
    double result = 0;
    // A QVariant built from a type alone is null, so a column left at its default is stored as SQL
    // NULL and not as zero or an empty text.
    QVariant data = QVariant(QVariant::ByteArray);
    QVariant customName = QVariant(QVariant::String);
    QVariant customUnits = QVariant(QVariant::String);
    QVariant acdc = QVariant(QVariant::Int);
    QVariant greaterThan = QVariant(QVariant::Int);
    QVariant singleFault = QVariant(QVariant::Int);
    QVariant mains = QVariant(QVariant::Int);
    QVariant patientConnection = QVariant(QVariant::Int);
};

// The graphs asked for, one line each: kind, result row and title.
class RecordedGraphs : public CertificateGraphs
{
public:
    // In the order of the requests, which is therefore part of what the golden fixes.
    QStringList lines;

    // The points are not recorded: the golden fixes which graphs are asked for, for which row and
    // under which title, but not the curves.
    void addEsuGraph(CertificateTemplate&, Kind kind, const QString& title, const EsuGraphPoints&, int resultId) override
    {
        record(kind, title, resultId);
    }
    // This call carries no kind of its own, so the energy waveform's kind is filled in here.
    void addEnergyWaveform(CertificateTemplate&, const QString& title, const DextanEnergyRecord&, int resultId) override
    {
        record(DefibEnergyWaveform, title, resultId);
    }
    void addPulseCurrent(CertificateTemplate&, Kind kind, const QString& title, const QVector<QPointF>&, float,
                         int resultId) override
    {
        record(kind, title, resultId);
    }
    // No title is recorded for these, so such a line ends with the tab after the row number.
    void addInfusionGraphs(CertificateTemplate&, const Infusion& graphs, int resultId) override
    {
        record(graphs.kind, QString(), resultId);
    }
    // Lines read after a release are gone, so make() copies them while the maker still exists.
    void release() override { lines.clear(); }

private:
    void record(Kind kind, const QString& title, int resultId)
    {
        // A kind without an entry gives an empty first column instead of an error, so a new kind
        // needs its name here to be recognisable in the golden.
        static const QHash<int, QString> names{
            {EsuPowerGraph, QStringLiteral("esu-power")},
            {EsuPowerGraphP2P, QStringLiteral("esu-power-p2p")},
            {EsuCurrentGraphP2P, QStringLiteral("esu-current-p2p")},
            {DefibEnergyWaveform, QStringLiteral("defib-energy")},
            {Dx7DefibPulse, QStringLiteral("dx7-defib-pulse")},
            {Dx7PacerPulse, QStringLiteral("dx7-pacer-pulse")},
            {InfusionFlowVolume, QStringLiteral("infusion-flow-volume")},
            {InfusionOcclusion, QStringLiteral("infusion-occlusion")},
            {InfusionPca, QStringLiteral("infusion-pca")},
        };
        // For row 109, kind EsuPowerGraph and title T the line is "esu-power", "result 109" and
        // "T" with tabs between. The title is inserted last, so a percent sign and digit inside it
        // cannot be taken for a placeholder.
        lines << QStringLiteral("%1\tresult %2\t%3").arg(names.value(kind)).arg(resultId).arg(title);
    }
};

// Everything that differs between two runs of the test. An empty sequence or empty applied parts
// mean that storeSet() writes NULL to that column.
struct Family
{
    int testerType;
    QList<FamilyRow> rows;
    QByteArray sequence;
    QByteArray appliedParts;
};

// The golden files beside this test, one pair per family: the filled HTML and the graphs asked
// for. With ORVALIS_UPDATE_GOLDENS=1 in the environment the test writes them instead.
QString goldenPath(const QString& name)
{
    // The two literals are joined at compile time, so the macro has to be a string literal. An
    // empty name gives the folder itself, which the update mode uses to create it.
    return QStringLiteral(ORVALIS_SOURCE_DIR "/tests/certificates/families/") + name;
}

QByteArray readGolden(const QString& name)
{
    // A file that cannot be opened reads as empty, the same as a family without graphs. That is
    // why the test checks separately that the HTML golden exists.
    QFile file(goldenPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool updatingGoldens()
{
    // Unset or non-numeric values count as 0, so nothing but the number 1 switches to writing.
    return qEnvironmentVariableIntValue("ORVALIS_UPDATE_GOLDENS") == 1;
}

// Applied parts: count 3; "ECG" 2 connections BF, "T<1" 1 connection CF, "Leads" 3 connections
// B, then seven empty entries.
QByteArray appliedParts()
{
    // An entry is a connection count, a type byte and a zero-terminated name: 02 02 45 43 47 00 is
    // two connections, type BF, "ECG". An empty entry takes three zero bytes, so seven of them are
    // the 21 bytes, and the list has ten entries although the count in front says 3.
    return QByteArray::fromHex("00000003" "020245434700" "0103543C3100" "03014C6561647300") + QByteArray(21, '\0');
}

// Five families share these rows, so a change here affects the goldens of all five.
QList<FamilyRow> safetyRows()
{
    QList<FamilyRow> rows;
    rows << FamilyRow{1, 17, 1, 0.2, 0.05};
    // The one row here with all five condition columns set; each of the others leaves at least one
    // of them NULL.
    FamilyRow leakage{2, 48, 2, 500, 200};
    leakage.acdc = 0;
    leakage.greaterThan = 1;
    leakage.singleFault = 2;
    leakage.mains = 1;
    leakage.patientConnection = 3;
    rows << leakage;
    FamilyRow visual{3, 1, 2};
    visual.customName = QStringLiteral("Housing");
    visual.customUnits = QString();
    visual.mains = 0;
    rows << visual;
    // The units hold a character with a meaning in HTML, so the golden also shows how stored texts
    // are escaped.
    FamilyRow custom{4, 82, 1, 10, 2.5};
    custom.customUnits = QStringLiteral("N<m");
    custom.acdc = 1;
    custom.greaterThan = 0;
    custom.singleFault = 4;
    custom.patientConnection = 1;
    rows << custom;
    FamilyRow leakageAp{5, 51, 1, 100, 12.345};
    leakageAp.singleFault = 0;
    leakageAp.mains = 2;
    leakageAp.patientConnection = 2;
    rows << leakageAp;
    // User test: name "Grip <b>", units "N&m", 120.
    rows << FamilyRow{6, 253, 1, 0, 0, QByteArray::fromHex("12FD" "47726970203C623E00" "4E266D00" "0078" "01")};
    return rows;
}

Family safetyFamily(int testerType)
{
    // The tester type is the sole difference between the families made here, so differences
    // between their goldens come from it.
    return {testerType, safetyRows(), QByteArray(), appliedParts()};
}

// Every electrosurgical kind: the values, the graphs with and without limits, a skipped graph
// and a user test; the stored sequence gives each row its mode words.
Family esaFamily()
{
    // Rows 105 and 107 carry this tail behind their own three leading bytes, and rows 106 and 108
    // carry extP2P in the same way.
    const QByteArray p2p = QByteArray::fromHex("001E" "0064" "43E8" "07D0" "0898" "4BB8" "4FA0" "815E");
    const QByteArray extP2P = QByteArray::fromHex("0028" "8FA5" "4096" "0064" "0064" "4001" "0002" "0001");
    QList<FamilyRow> rows{
        {101, 224, 1, 0, 0, QByteArray::fromHex("07E001" "0032" "0096")},
        {102, 225, 2, 0, 0, QByteArray::fromHex("0BE101" "0064" "00C8" "0096" "0003")},
        {103, 226, 1, 0, 0, QByteArray::fromHex("11E201" "012C" "0032" "422B" "03E8" "00DC" "01F4" "808D")},
        {104, 228, 5, 0, 0, QByteArray::fromHex("11E401" "0032" "407D" "C3E8" "0000" "FFFF" "0001" "0000")},
        {105, 238, 1, 0, 0, QByteArray::fromHex("13EE01") + p2p},
        {106, 240, 2, 0, 0, QByteArray::fromHex("13F001") + extP2P},
        {107, 241, 1, 0, 0, QByteArray::fromHex("13F101") + p2p},
        {108, 243, 3, 0, 0, QByteArray::fromHex("13F301") + extP2P},
        {109, 227, 1, 0, 0, esuGraphPoints(227, 3, 500, 0)},
        {110, 239, 2, 0, 0, esuGraphPoints(239, 4, 900, 10)},
        {111, 242, 3, 0, 0, esuGraphPoints(242, 2, 900, 0)},
        {112, 242, 1, 0, 0, esuGraphPoints(242, 3, 8000, 0)},
        {113, 253, 1, 0, 0, QByteArray::fromHex("08FD" "4100" "00" "407D" "01")},
    };
    // One step for each of the thirteen rows, in row order: eight continuous ones for 101 to 108,
    // four graph steps whose test ids match rows 109 to 112, and a last one for the user test 113.
    // Adding, removing or moving a row means doing the same here.
    const QByteArray sequence = esuContinuousStep(0, 1) + esuContinuousStep(1, 0) + esuContinuousStep(0, 1)
                                + esuContinuousStep(1, 1) + esuContinuousStep(0, 0) + esuContinuousStep(1, 0)
                                + esuContinuousStep(0, 1) + esuContinuousStep(1, 1) + esuGraphStep(227, 0, 0)
                                + esuGraphStep(239, 1, 1) + esuGraphStep(242, 0, 1) + esuGraphStep(242, 1, 0)
                                + esuContinuousStep(0, 0);
    return {32, rows, sequence, appliedParts()};
}

// Electrosurgical rows like those of esaFamily(), but with no stored sequence, so there are no
// steps to take mode words from, and with no applied parts. The test ids are deliberately not
// ascending while the row ids are.
Family calvorFamily()
{
    const QByteArray p2p = QByteArray::fromHex("001E" "0064" "43E8" "07D0" "0898" "4BB8" "4FA0" "815E");
    QList<FamilyRow> rows{
        {121, 225, 1, 0, 0, QByteArray::fromHex("0BE101" "000A" "00C8" "0096" "0001")},
        {122, 224, 2, 0, 0, QByteArray::fromHex("07E001" "0014" "0096")},
        {123, 242, 1, 0, 0, esuGraphPoints(242, 3, 900, 20)},
        {124, 238, 1, 0, 0, QByteArray::fromHex("13EE01") + p2p},
        {125, 239, 3, 0, 0, esuGraphPoints(239, 2, 900, 0)},
        {126, 253, 2, 0, 0, QByteArray::fromHex("12FD" "47726970203C623E00" "4E266D00" "0078" "01")},
    };
    return {128, rows, QByteArray(), QByteArray()};
}

// Flow and volume with each error type and pressure unit, occlusion of both pump types, PCA of
// both duration types and the analyser's own user test.
Family irvenaFamily()
{
    // The same three samples go into each flow, occlusion and PCA record, so those rows differ by
    // their settings alone.
    const QVector<InfusionSample> samples{infusionSampleAt(0, 100), infusionSampleAt(30, 98.5, 6.25),
                                          infusionSampleAt(60, 101.25, 12.5)};
    // Both settings objects start from the defaults of FlowSettings, which row 131 uses unchanged.
    // A changed default therefore reaches the golden through that row and through the fields not
    // set here.
    FlowSettings volumeError;
    volumeError.errorType = 2;
    volumeError.unit = 2;
    volumeError.durationType = 0;
    FlowSettings older;
    older.marker = 0;
    older.errorType = 1;
    older.unit = 1;
    // This user test has its value, name and units in the row's own columns, whereas the one in
    // safetyRows() has limit and result 0 and its texts in the data bytes.
    FamilyRow user{137, 253, 1, 0, 42.5, QByteArray::fromHex("0000002A0102")};
    user.customName = QStringLiteral("Flow <check>");
    user.customUnits = QStringLiteral("ml/h");
    QList<FamilyRow> rows{
        {131, 235, 1, 0, 0, flowRecord(FlowSettings(), samples)},
        {132, 235, 2, 0, 0, flowRecord(volumeError, samples)},
        {133, 235, 1, 0, 0, flowRecord(older, samples)},
        {134, 236, 1, 0, 0, occlusionRecord(1, 300, 2, samples)},
        {135, 236, 2, 0, 0, occlusionRecord(0, 250, 0, samples)},
        {136, 237, 1, 0, 0, pcaRecord(0, samples, 2)},
        user,
        {138, 237, 1, 0, 0, pcaRecord(1, samples, 0)},
    };
    return {512, rows, QByteArray(), QByteArray()};
}

// The older defibrillator analyser's energy rows of each kind with their waveforms.
Family dextanFamily()
{
    // The base for the charge, sync and AED records, which are copies with slot 3 replaced.
    // Whatever they are to share has to be set before they are copied.
    DefibRecord defib;
    // Of the four numbers one is set for each kind: the first for energy, the second for AED, the
    // third for sync and the fourth for charge.
    defib.testSlots[3] = defibSlot("Energy 150", 1, 0, 0, 0);
    defib.samples = {0, 1.5f, 12.25f, 30, 18.5f, 4, -2.5f, 0};
    DefibRecord charge = defib;
    charge.testSlots[3] = defibSlot("Charge", 0, 0, 0, 1);
    charge.pass = 0;
    DefibRecord sync = defib;
    sync.testSlots[3] = defibSlot("Sync", 0, 0, 1, 0);
    DefibRecord aed = defib;
    aed.testSlots[3] = defibSlot("AED", 0, 1, 0, 0);
    // Leaves row 144 as the AED case without any waveform samples.
    aed.samples.clear();
    // Not a copy of the base: it points at slot 7 and sets no slot, so row 145 has no name given
    // here.
    DefibRecord unnamed;
    unnamed.slotIndex = 7;
    return {256,
            {{141, 229, 1, 0, 0, defibStored(defib)},
             {142, 230, 2, 0, 0, defibStored(charge)},
             {143, 233, 1, 0, 0, defibStored(sync)},
             {144, 234, 1, 0, 0, defibStored(aed)},
             {145, 229, 1, 0, 0, defibStored(unnamed)}},
            QByteArray(),
            QByteArray()};
}

// The newer defibrillator analyser: a charge test and a pacer pulse with their pulses, an
// observation and a simulation.
Family dx7Family()
{
    using namespace DX7Records;
    // A stored result is put together from numbered elements joined in ascending order here. The
    // charge test uses this group, and pacerMeasuring below repeats it with 0.01 instead of 0.5 in
    // element 20.
    const QByteArray measuring =
        element(19, le16(2048)) + element(20, real(0.5f)) + element(21, le16(50)) + element(22, real(50.0f));
    // Eight samples rest at 2048, the value also in element 19. The other two lie 3999 above and
    // 701 below it, so the step between them is 4700.
    QVector<quint16> ten(10, 2048);
    ten[1] = 6047;
    ten[2] = 1347;
    const QByteArray charge = storedResult(criteria(17, 1), measuring + element(25, packDifferences(ten))
                                                                + element(26, real(3.26f))
                                                                + element(17, "<b>x</b> R<Rmax"));
    const QByteArray pacerMeasuring =
        element(19, le16(2048)) + element(20, real(0.01f)) + element(21, le16(50)) + element(22, real(50.0f));
    // The first and last samples stay at 2048 and the 398 between them sit at 2401, which makes
    // one long flat pulse with both edges inside the record.
    QVector<quint16> wide(400, 2048);
    for (int i = 1; i < 399; ++i)
        wide[i] = 2048 + 353;
    const QByteArray pacer = storedResult(
        criteria(48, 1), pacerMeasuring + element(23, QByteArray("\x10\x02", 2) + le16(600) + le16(1500) + le16(0))
                             + element(25, packDifferences(wide)) + element(28, le16(16)) + element(31, real(70))
                             + element(17, "paced"));
    const QByteArray observation = storedResult(criteria(1, 1), element(17, "Labels <readable> & clean"));
    // The length is passed with the bytes because a zero byte would otherwise end the text, and
    // the element would come out too short.
    const QByteArray simulation = storedResult(
        criteria(2, 2), element(23, QByteArray("\x00\x00", 2) + le16(600) + le16(1500) + le16(0)) + element(17, "sim"));
    // All five rows have test id 1, so what tells them apart is their data. Row 153 has NULL data
    // and stands between two filled rows.
    return {8192,
            {{151, 1, 1, 0, 0, observation},
             {152, 1, 1, 0, 0, charge},
             {153, 1, 1, 0, 0, QVariant(QVariant::ByteArray)},
             {154, 1, 1, 0, 0, pacer},
             {155, 1, 1, 0, 0, simulation}},
            QByteArray(),
            QByteArray()};
}

// The texts of the certificate form, the same for every family; today's date is written as a
// fixed word so that the goldens hold on any day.
QStringList formFields()
{
    // The list is read by position. Its empty entries keep the places of unused fields, so
    // removing one would move the texts after it into the wrong fields. In a Qt date format, text
    // in single quotes is printed as it stands.
    return {QStringLiteral("Standard"),
            QStringLiteral("Certificate of <Testing>"),
            QStringLiteral("Service & Co"),
            QStringLiteral("1 High Street"),
            QStringLiteral("Unit 2"),
            QStringLiteral("Old Town"),
            QStringLiteral("AB1 2CD"),
            QString(),
            QStringLiteral("Acme Health"),
            QStringLiteral("North Wing"),
            QStringLiteral("Level 3"),
            QString(),
            QStringLiteral("ZX9 8YW"),
            QStringLiteral("dd MMMM yyyy"),
            QStringLiteral("MMM yyyy"),
            QString(),
            QString(),
            QString(),
            QStringLiteral("'signed on the day'"),
            QStringLiteral("English")};
}

} // namespace

// Lets a Family travel through the test's data table as a QVariant. It has to stand outside the
// unnamed namespace and after the type is complete.
Q_DECLARE_METATYPE(Family)

// One certificate of every instrument family, made without any window from the starting template
// and fixed stored rows, compared with the HTML and the graphs recorded in the goldens beside this
// test.
class TestCertificateFamilies : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;

    // Needs the asset and the temporary table from init(). Stops at the first statement that fails
    // and returns false, which ends the test before anything is filled.
    bool storeSet(const Family& family)
    {
        QSqlQuery set(currentDatabase()->connection());
        set.prepare(QStringLiteral(
            "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, UserName, Comments, TestSequenceName, "
            "TestSequenceData, APModulesData, TesterType, TesterSerialNo, TestMode, LocationName, SiteName, ClientName) "
            "VALUES (7, 1, '2024-02-03T10:20:00', 1, 'Jo Tester', 'All <checked>', 'Seq A', :Sequence, :Parts, :Type, "
            "'SN-9', 2, 'Ward 7', 'North Wing', 'Acme Health')"));
        // Without this an empty array would be stored as an empty blob, which is not the same as a
        // set without a sequence.
        set.bindValue(QStringLiteral(":Sequence"),
                      family.sequence.isEmpty() ? QVariant(QVariant::ByteArray) : QVariant(family.sequence));
        set.bindValue(QStringLiteral(":Parts"),
                      family.appliedParts.isEmpty() ? QVariant(QVariant::ByteArray) : QVariant(family.appliedParts));
        set.bindValue(QStringLiteral(":Type"), family.testerType);
        if (!set.exec())
            return false;
        QSqlQuery insert(currentDatabase()->connection());
        insert.prepare(QStringLiteral(
            "INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, ResultGreaterThan, "
            "SingleFaultCondition, MainsPolarity, PatientConnection, CustomName, CustomUnits, Data) VALUES (?, 7, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const FamilyRow& row : family.rows) {
            // Bound by position, so the order has to follow the column list above; ResultSetId is
            // missing here because the statement has 7 written in.
            const QVariantList values{row.id,          row.testId,      row.status,      row.limit,
                                      row.result,      row.acdc,        row.greaterThan, row.singleFault,
                                      row.mains,       row.patientConnection, row.customName, row.customUnits,
                                      row.data};
            // The prepared statement is used again for each row, so null values are bound as well;
            // a skipped position would keep the value of the row before.
            for (int i = 0; i < values.size(); ++i)
                insert.bindValue(i, values.at(i));
            if (!insert.exec())
                return false;
        }
        // Runs last because the copy into tmpSequenceTests reads the set stored above. For tester
        // type 256 the copy holds the day alone, 2024-02-03, and for other types the full date and
        // time.
        return m_db.run(QStringList{
            QStringLiteral("UPDATE Asset SET LatestResultSetId=7 WHERE Id=1"),
            // The sequence-test table as the asset view fills it.
            QStringLiteral("INSERT INTO tmpSequenceTests SELECT Id, CASE WHEN TesterType=256 THEN date(Date) ELSE "
                           "Date END, TesterType, AssetId FROM ResultSet WHERE Id=7")});
    }

    // The filled HTML of the family's one certificate, made without any window, and one line
    // per graph asked for: kind, result row and title.
    void make(QString& html, QStringList& graphs)
    {
        // Declared before the maker that works with it, so that it is destroyed after the maker.
        RecordedGraphs recorded;
        CertificateMaker maker(recorded);
        const CertificateFormRecord::Contents contents = CertificateFormRecord::contents(formFields());
        maker.setForm(contents.form);
        // The template is asked for as its name followed by the language in brackets, and init()
        // has to have installed it by then.
        maker.make({1}, 7, QStringLiteral("%1 (%2)").arg(contents.templateName, contents.templateLanguage));
        // A failing check returns from make() and not from the test, leaving html and graphs
        // unset, so the caller has to ask whether the test has failed.
        QCOMPARE(maker.count(), 1);
        // This holds for the newer defibrillator's row 153 too: a row with NULL data is not
        // reported as left out.
        QVERIFY(maker.leftOutResults().isEmpty());
        QCOMPARE(maker.missingTemplatesText(false), QString());
        html = maker.certificate(0)->render();
        graphs = recorded.lines;
    }

private slots:
    // Qt Test calls this before each data row, so each family starts from a new template folder
    // and its own rows.
    void init()
    {
        QDir(dataFolderPath() + QStringLiteral("/Certificates")).removeRecursively();
        QCOMPARE(CertificateStartingTemplates::install(dataFolderPath() + QStringLiteral("/Certificates/Templates")), 10);
        // Fixes how numbers and dates are written, so that the goldens do not depend on the
        // machine's locale.
        setApplicationLocale(QLocale(QStringLiteral("en_GB")));
        // Clients, sites and locations are added before the rows that refer to them.
        // tmpSequenceTests is a temporary table, so it belongs to this connection and ends with
        // it.
        QVERIFY(m_db.open(QStringLiteral("families.db")));
        QVERIFY(m_db.run(QStringList{
            "INSERT INTO Client (Id, Name) VALUES (1, 'Acme Health')",
            "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North Wing')",
            "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 7')",
            "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'Medi <Make>', 'MX-2', 'EQ-55')",
            "INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, EquipmentId, RetestPeriod, RetestDate) "
            "VALUES (1, 'Theatre Unit 4', 'Main \"theatre\"', 'A-44', 1, 1, 12, '2025-02-03T00:00:00')",
            "CREATE TEMP TABLE tmpSequenceTests (Id INTEGER, Date TEXT, TesterType INTEGER, AssetId INTEGER)"}));
    }
    // Runs after a failed row as well, so a failure leaves neither the database open nor the
    // locale changed for the next family.
    void cleanup()
    {
        m_db.close();
        setApplicationLocale(QLocale::c());
    }

    // The row tags are also the names of the golden files, so renaming a tag means renaming its
    // .html and .graphs files.
    void sameAsRecorded_data()
    {
        QTest::addColumn<Family>("family");
        QTest::newRow("tx6_tx8") << safetyFamily(1);
        QTest::newRow("tx6plus_tx8plus") << safetyFamily(2048);
        QTest::newRow("presk") << safetyFamily(4);
        QTest::newRow("esa_ex9") << esaFamily();
        QTest::newRow("irvena") << irvenaFamily();
        QTest::newRow("oxlet") << safetyFamily(8);
        QTest::newRow("dextan") << dextanFamily();
        QTest::newRow("merrit") << safetyFamily(16);
        QTest::newRow("calvor") << calvorFamily();
        QTest::newRow("dextan_dx7") << dx7Family();
    }
    void sameAsRecorded()
    {
        QFETCH(Family, family);
        QVERIFY(storeSet(family));
        QString html;
        QStringList graphs;
        make(html, graphs);
        // Without this a certificate that failed its checks in make() would be written as the new
        // golden in update mode.
        if (QTest::currentTestFailed())
            return;
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        // Each graph ends its own line, and no graphs give an empty text and not a lone line
        // break.
        const QByteArray graphText = graphs.isEmpty() ? QByteArray() : (graphs.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        // Nothing is compared in this mode; the run fails only if filling or writing fails.
        if (updatingGoldens()) {
            QVERIFY(QDir().mkpath(goldenPath(QString())));
            for (const auto& golden : {qMakePair(name + QStringLiteral(".html"), html.toUtf8()),
                                       qMakePair(name + QStringLiteral(".graphs"), graphText)}) {
                QFile file(goldenPath(golden.first));
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // Catches a write that stores fewer bytes than it was given.
                QCOMPARE(file.write(golden.second), qint64(golden.second.size()));
            }
            return;
        }
        QVERIFY2(QFile::exists(goldenPath(name + QStringLiteral(".html"))), qPrintable(goldenPath(name)));
        // The graphs are compared first because the list is short and a missing or reordered graph
        // is easier to see there than in the HTML.
        QCOMPARE(QString::fromUtf8(readGolden(name + QStringLiteral(".graphs"))), QString::fromUtf8(graphText));
        QCOMPARE(html, QString::fromUtf8(readGolden(name + QStringLiteral(".html"))));
        // Every marker of the starting template is filled or dropped.
        QVERIFY(!html.contains(QStringLiteral("<!--###")));
    }
};

ORVALIS_TEST_MAIN(TestCertificateFamilies)
#include "tst_certificatefamilies.moc"
