// Filling one certificate: header, asset details, place and applied parts.
#include "certificates/CertificateMaker.h"

#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "core/Accessors.h"
#include "database/CertificateRows.h"
#include "database/Database.h"
#include "database/ResultSetRows.h"
#include "testerdata/InstrumentTypeString.h"
#include "testerdata/PatientConnectionTypeString.h"
#include "testerdata/PnqRecords.h"
#include "testerdata/StatusString.h"
#include "testerdata/TestModeString.h"

#include <QDataStream>
#include <QFileInfo>
#include <QLocale>

// Fills one certificate template from the form settings and the stored details of one result set.
// fillCertificate sets the order: header first, then the choice of result set, then the asset
// details, which go on to the applied parts and last to the results. The result set id, dates,
// asset name and place names are kept in members, so later steps depend on earlier ones having
// run. If no asset details are found, neither applied parts nor results are filled.
QString CertificateMaker::imagePath(const QString& path)
{
    return QFileInfo(path).isFile() ? path : QStringLiteral("ResourceFiles/blank.png");
}

// Month and day names follow the application's locale. An invalid date gives an empty text, so the
// field is then blank.
QString CertificateMaker::formattedDate(const QDate& date, const QString& format)
{
    return applicationLocale()->toString(date, format);
}

// A negative answer is raised to 0, the value fillCertificate takes as "no result set chosen yet".
int CertificateMaker::latestResultSetId(int assetId) const
{
    // 0 also when the asset does not exist.
    return qMax(0, ResultSetRows::latestResultSetId(*currentDatabase(), assetId));
}

// Looks at m_resultSetId, so it gives a meaningful answer only after fillCertificate has settled
// that id.
int CertificateMaker::testerType() const
{
    return ResultSetRows::testerType(currentDatabase()->connection(), m_resultSetId);
}

void CertificateMaker::fillCertificate(CertificateTemplate* certificate, int assetId)
{
    fillHeader(certificate);
    // The first electrical-safety row looks for the node of this name, and later rows move the
    // name on to their own copies. Without this reset a second certificate would search for a copy
    // that belongs to the first.
    m_lastResultName = CertificateMarker::TESTRESULT;
    // A result set chosen beforehand wins; only 0 is replaced by the asset's latest one. The id
    // found stays in the member, so it must be set again before another asset is filled.
    if (m_resultSetId == 0)
        m_resultSetId = latestResultSetId(assetId);
    certificate->clearGraphs();
    // These point at nodes inside a certificate's tree and must not carry over from the one filled
    // before.
    m_lastResultSection = nullptr;
    m_lastGraphSection = nullptr;
    fillAssetDetails(certificate);
}

// Needs only the form and today's date, no database, which is why it can run before the result set
// is known.
void CertificateMaker::fillHeader(CertificateTemplate* certificate)
{
    using namespace CertificateMarker;
    certificate->setText(HEADER_TITLE, m_form.headerTitle);
    certificate->setText(TEST_COMPANY_NAME, m_form.testCompanyName);
    certificate->setText(TEST_COMPANY_ADDRESS1, m_form.testCompanyAddress1);
    certificate->setText(TEST_COMPANY_ADDRESS2, m_form.testCompanyAddress2);
    certificate->setText(TEST_COMPANY_ADDRESS3, m_form.testCompanyAddress3);
    certificate->setText(TEST_COMPANY_POSTCODE, m_form.testCompanyPostCode);
    certificate->setText(CLIENT_DETAILS_NAME, m_form.clientDetailsName);
    certificate->setText(CLIENT_DETAILS_ADDRESS1, m_form.clientDetailsAddress1);
    certificate->setText(CLIENT_DETAILS_ADDRESS2, m_form.clientDetailsAddress2);
    certificate->setText(CLIENT_DETAILS_ADDRESS3, m_form.clientDetailsAddress3);
    certificate->setText(CLIENT_DETAILS_POSTCODE, m_form.clientDetailsPostCode);
    certificate->setText(TESTER_SIGNATURE_DATE, formattedDate(m_todaysDate, m_form.todaysDateFormat));
    certificate->setText(TEST_COMPANY_LOGO, imagePath(m_form.testCompanyLogo));
    certificate->setText(TESTER_SIGNATURE_IMAGE, imagePath(m_form.signatureImage));
}

void CertificateMaker::currentPlaces()
{
    // The lookup starts from the names already held, so a name it leaves alone is written back
    // unchanged.
    CertificateRows::Places places{m_locationName, m_siteName, m_clientName};
    CertificateRows::currentPlaces(currentDatabase()->connection(), m_resultSetId, places);
    m_locationName = places.location;
    m_siteName = places.site;
    m_clientName = places.client;
}

void CertificateMaker::fillAssetDetails(CertificateTemplate* certificate)
{
    using namespace CertificateMarker;
    CertificateRows::AssetDetails details;
    // Returning here leaves the members and the template's asset fields as they were.
    if (!CertificateRows::assetDetails(currentDatabase()->connection(), m_resultSetId, details))
        return;
    m_retestDate = details.retestDate;
    m_testDate = details.testDate;
    m_assetName = details.name;
    m_locationName = details.locationName;
    m_siteName = details.siteName;
    m_clientName = details.clientName;
    // Only an empty location starts the lookup, but it may replace site and client too. The place
    // fields below are therefore written from the members, not from details.
    if (m_locationName.isEmpty())
        currentPlaces();

    certificate->setText(ASSET_DETAILS_NAME, details.name);
    certificate->setText(ASSET_DETAILS_DESCRIPTION, details.description);
    certificate->setText(ASSET_DETAILS_LOCATION, m_locationName);
    certificate->setText(ASSET_DETAILS_SITE, m_siteName);
    certificate->setText(ASSET_DETAILS_CLIENT, m_clientName);
    certificate->setText(ASSET_DETAILS_MANUFACTURER, details.manufacturer);
    certificate->setText(ASSET_DETAILS_MODEL, details.model);
    certificate->setText(ASSET_DETAILS_SERIALNO, details.serialNo);
    certificate->setText(TEST_DATE, formattedDate(m_testDate, m_form.testDateFormat));
    // With a period of 0 or less, both the retest date and the interval are left untouched. A
    // period of 12 gives "12 months" in the current language.
    if (details.retestPeriod > 0) {
        certificate->setText(RETEST_DATE, formattedDate(m_retestDate, m_form.retestDateFormat));
        certificate->setText(TEST_INTERVAL, QStringLiteral("%1 %2").arg(details.retestPeriod).arg(tr("months")));
    }
    certificate->setText(TESTER_COMMENTS, details.comments);
    certificate->setText(TESTER_SIGNATURE_NAME, details.userName);
    certificate->setText(OVERALL_STATUS, Zv::StatusString::toString(details.overallResult));
    // Status 1 and 5 both count as passed, the same pair fillElectricalSafetyResult uses; any
    // other value gives "fail".
    const bool passed = details.overallResult == 1 || details.overallResult == 5;
    certificate->setText(OVERALL_STATUSCLASS, passed ? tr("pass") : tr("fail"));
    certificate->setText(TEST_SEQUENCE_NAME, details.testSequenceName);

    fillAppliedParts(certificate, details.appliedParts);

    certificate->setText(TEST_EQUIPMENT_MODEL, Zv::InstrumentTypeString::toString(details.testerType));
    certificate->setText(TEST_EQUIPMENT_SERIALNO, details.testerSerialNo);
    certificate->setText(TEST_EQUIPMENT_PROTOCOL, Zv::TestModeString::toString(details.testMode));

    // Comes last because a left-out DX7 result is reported with m_assetName and m_testDate, set
    // above.
    fillResults(certificate);
}

// The first part fills the template's own node; each further part gets a copy of the block before
// it, placed right after it, so the stored order is kept. A template without that node is left
// alone.
void CertificateMaker::fillAppliedParts(CertificateTemplate* certificate, const QByteArray& appliedParts)
{
    using namespace CertificateMarker;
    CertificateTemplateNode* previous = certificate->findNode(APPLIEDPART);
    if (!previous)
        return;
    QDataStream stream(appliedParts);
    quint32 count = 0;
    stream >> count;
    QVector<Zv::PnqAppliedPartEntry> entries;
    Zv::readAppliedPartEntries(stream, entries);

    int connection = 1;
    // Bounded by the entries actually read as well as by the stored count. Empty data reads as a
    // count of 0, and the node stays unfilled.
    for (int index = 0; index < entries.size() && quint32(index) < count; ++index) {
        const Zv::PnqAppliedPartEntry& entry = entries.at(index);
        if (entry.numberOfConnections == 0)
            break;
        CertificateTemplateNode* block = previous;
        if (index > 0) {
            block = CertificateTemplate::cloneNode(previous);
            block->name = QStringLiteral("APPLIEDPART_%1").arg(index + 1);
            // Otherwise the text in front of the first block would be repeated before every copy.
            block->textBefore.clear();
            certificate->insertNodeAfter(block, certificate->root(), previous);
        }
        certificate->setText(APPLIEDPART_NAME, entry.name, block);
        certificate->setText(APPLIEDPART_CLASS, Zv::PatientConnectionTypeString::toString(entry.connectionClass, false),
                             block);
        // Connections are numbered on through all parts. Parts with 1, 3 and 2 connections show
        // "1", "2-4" and "5-6".
        const QString connections = entry.numberOfConnections == 1
            ? QStringLiteral("%1").arg(connection)
            : QStringLiteral("%1-%2").arg(connection).arg(connection + entry.numberOfConnections - 1);
        certificate->setField(APPLIEDPART_CONNECTIONS, connections, block);
        connection += entry.numberOfConnections;
        previous = block;
    }
}
