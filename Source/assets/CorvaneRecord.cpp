#include "assets/CorvaneRecord.h"

#include "database/CertificateRows.h"
#include "database/Database.h"
#include "database/ResultSetRows.h"
#include "testerdata/StatusString.h"

namespace {

// One record line: the tag, then the value in ISO 8859-1 ('?' for any other character), with
// a line break inside it turned into a blank so that it cannot start a line of its own.
QByteArray recordLine(const char* tag, QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QByteArray(tag) + value.toLatin1() + "\r\n";
}

} // namespace

namespace CorvaneRecord {

QByteArray head(const QString& assetName, const QDateTime& date, const QString& testerSerialNo,
                const QString& comments, int overallResult, const QString& userName)
{
    const QString utc = date.isValid() ? date.toUTC().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
    return recordLine("EQNUM:", assetName) + recordLine("TDATE:", utc) + recordLine("TENUM:", testerSerialNo)
        + recordLine("COMNT:", comments) + recordLine("TSTAT:", Zv::StatusString::toString(overallResult))
        + recordLine("PERFM:", userName) + recordLine("WORKO:", QString()) + recordLine("FILEN:REPORT.PDF", QString())
        + QByteArray("FILEC:");
}

bool latestSetHead(Database& database, int assetId, QByteArray& head)
{
    const int resultSetId = ResultSetRows::latestResultSetId(database, assetId);
    CertificateRows::AssetDetails details;
    if (resultSetId < 0 || !CertificateRows::assetDetails(database.connection(), resultSetId, details))
        return false;
    head = CorvaneRecord::head(details.name, details.testDateTime, details.testerSerialNo, details.comments,
                               details.overallResultStored ? details.overallResult : 0, details.userName);
    return true;
}

} // namespace CorvaneRecord
