// A stored electrosurgical or user-test result put on a certificate: the first byte chooses the
// row's test element id, the second the result set's tester type, the third the row's status;
// the rest is the row's Data column. The generator fills a template holding every section of
// these kinds (and draws the graph rows).

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/SqliteTestDatabase.h"

#include "certificates/CertificateTemplate.h"
#include "certificates/DialogCertificateGenerator.h"

#include <QDir>
#include <QSqlQuery>

#include <qwt_plot.h>

namespace {

const int kCertificateEsuIds[] = {224, 225, 226, 227, 228, 238, 239, 240, 241, 242, 243, 253};
const int kCertificateEsuTesterTypes[] = {1, 32, 64, 128, 512};

struct CertificateEsuSetup
{
    SchemaFixture* fixture = nullptr;
    DialogCertificateGenerator* dialog = nullptr;
    QByteArray templateText;
};

// One database and generator for the whole process, never destroyed (the connection must not be
// closed after Qt's SQL drivers are gone at the process's end).
CertificateEsuSetup& certificateEsuSetup()
{
    static CertificateEsuSetup made;
    if (!made.fixture) {
        Fuzz::guiApplication();
        if (QDir(QStringLiteral("/dev/shm")).exists())
            qputenv("TMPDIR", "/dev/shm");
        made.fixture = new SchemaFixture;
        const QString file = made.fixture->createCurrent();
        FUZZ_CHECK(!file.isEmpty());
        setCurrentDatabase(new SqliteTestDatabase(file));
        QSqlQuery query(currentDatabase()->connection());
        for (const char* statement :
             {"INSERT INTO Client (Id, Name) VALUES (1, 'C')", "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'S')",
              "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'L')",
              "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'M', 'M1', 'E')",
              "INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId) VALUES (1, 'A', 'A-1', 1, 1)",
              "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, TesterType, TestMode) VALUES "
              "(1, 1, '2021-06-01T10:00:00', 1, 1, 2)"})
            FUZZ_CHECK(query.exec(QLatin1String(statement)));
        made.dialog = new DialogCertificateGenerator(1, 1, nullptr);
        // Every section with every field these kinds have; no markup outside the markers.
        const char* const sections[] = {"REMTEST", "HFTEST", "CONTPOWERTEST", "EXTPOWERTEST", "CONTPOWERTESTP2P",
                                        "EXTPOWERTESTP2P", "CONTCURRENTTESTP2P", "EXTCURRENTTESTP2P", "USERTEST",
                                        "POWERGRAPHTEST", "POWERGRAPHTESTP2P", "CURRENTGRAPHTESTP2P"};
        const char* const endings[] = {"_TEST", "_DATA_STATUS", "_DATA_UP", "_DATA_DOWN", "_DATA_ESU", "_DATA_LOAD",
                                       "_DATA_RESULT", "_DATA_TESTCONFIG", "_DATA_RMS", "_DATA_MA_RMS", "_DATA_V_RMS",
                                       "_DATA_PEAK_V", "_DATA_PEAK_2_PEAK_V", "_DATA_CFRESULT", "_DATA_DESC"};
        for (const char* section : sections) {
            const QByteArray name = QByteArray("TESTRESULT_") + section;
            made.templateText += "<!--###" + name + "_START###-->[";
            for (const char* ending : endings)
                made.templateText += "<!--###" + name + ending + "###-->|";
            made.templateText += "]<!--###" + name + "_END###-->";
        }
    }
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CertificateEsuSetup& s = certificateEsuSetup();
    Fuzz::quietMessages();
    if (size < 3)
        return 0;
    const int testId = kCertificateEsuIds[data[0] % (sizeof(kCertificateEsuIds) / sizeof(kCertificateEsuIds[0]))];
    const int testerType =
        kCertificateEsuTesterTypes[data[1] % (sizeof(kCertificateEsuTesterTypes) / sizeof(kCertificateEsuTesterTypes[0]))];
    const int status = int(data[2] % 8) - 1;
    QSqlQuery query(currentDatabase()->connection());
    FUZZ_CHECK(query.exec(QStringLiteral("DELETE FROM Result")));
    FUZZ_CHECK(query.exec(QStringLiteral("UPDATE ResultSet SET TesterType=%1 WHERE Id=1").arg(testerType)));
    FUZZ_CHECK(query.prepare(QStringLiteral("INSERT INTO Result (Id, ResultSetId, TestId, Status, Result, CustomName, "
                                            "CustomUnits, Data) VALUES (1, 1, :TestId, :Status, 1.5, 'N<', 'U&', :Data)")));
    query.bindValue(QStringLiteral(":TestId"), testId);
    query.bindValue(QStringLiteral(":Status"), status);
    query.bindValue(QStringLiteral(":Data"), QByteArray(reinterpret_cast<const char*>(data) + 3, int(size - 3)));
    FUZZ_CHECK(query.exec());

    CertificateTemplate certificate;
    certificate.loadBytes(s.templateText);
    s.dialog->setResultSetId(1);
    s.dialog->fillCertificate(&certificate, 1);
    // Every stored text comes out escaped; at most the row's one graph is drawn, owned by the
    // certificate.
    const QString html = certificate.render();
    FUZZ_CHECK(!html.contains(QLatin1Char('<')));
    FUZZ_CHECK(html.count(QLatin1Char('[')) >= 1);
    FUZZ_CHECK(certificate.graphs().size() <= 1);
    for (const QPointer<QwtPlot>& plot : certificate.graphs())
        FUZZ_CHECK(plot && !plot->parentWidget());
    return 0;
}
