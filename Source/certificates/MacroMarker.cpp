#include "certificates/MacroMarker.h"

#include "certificates/CertificateQueries.h"
#include "database/Database.h"
#include "database/SqlQuery.h"
#include "testerdata/StatusString.h"

#include <QRegularExpression>
#include <QVariant>

QString MacroMarker::marker(int kind)
{
    static const char* const markers[KindCount] = {"$(NUM)",    "$(NAME)",   "$(SERIAL)", "$(DESC)",   "$(DATE)",
                                                   "$(TESTER)", "$(STATUS)", "$(CLIENT)", "$(SITE)", "$(LOC)"};
    return kind >= 0 && kind < KindCount ? QString::fromLatin1(markers[kind]) : QStringLiteral("?");
}

QString MacroMarker::description(int kind)
{
    switch (kind) {
    case 0:
        return tr("Incremental number starting from 0001", "Desribes a placeholder");
    case 1:
        return tr("Name of the asset", "Desribes a placeholder");
    case 2:
        return tr("Serial number of the asset", "Desribes a placeholder");
    case 3:
        return tr("Description of the asset", "Desribes a placeholder");
    case 4:
        return tr("Date of the test", "Desribes a placeholder");
    case 5:
        return tr("Name of the person who performed the test", "Desribes a placeholder");
    case 6:
        return tr("Overall pass/fail status", "Desribes a placeholder");
    case 7:
        return tr("Name of the client", "Desribes a placeholder");
    case 8:
        return tr("Name of the site", "Desribes a placeholder");
    case 9:
        return tr("Name of the location", "Desribes a placeholder");
    default:
        return QStringLiteral("?");
    }
}

QString MacroMarker::cleaned(const QString& value)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString text = value;
    text.replace(forbidden, QStringLiteral("-"));
    if (text == QLatin1String(".") || text == QLatin1String(".."))
        return QStringLiteral("-");
    return text;
}

void MacroMarker::expand(QString& text, int assetId, int resultSetId, int index)
{
    SqlQuery query(QStringLiteral(
        "SELECT ass.Name, ass.SerialNo, ass.Description, loc.Name, si.Name, cl.Name, rs.Date, rs.OverallResult, "
        "rs.UserName FROM Asset ass "
        "LEFT JOIN Location loc ON loc.Id=ass.LocationId "
        "LEFT JOIN Site si ON si.Id=loc.SiteId "
        "LEFT JOIN Client cl ON cl.Id=si.ClientId "
        "LEFT JOIN ResultSet rs ON rs.Id=:ResultSetId AND rs.AssetId=ass.Id "
        "WHERE ass.Id=:AssetId"), currentDatabase()->connection());
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    const bool found = query.execOrReport() && query.next();
    auto column = [&query, found](int i) { return found ? query.value(i) : QVariant(); };

    const QVariant status = column(7);
    const QDate date = CertificateQueries::dateOf(column(6));
    text.replace(marker(0), QString::number(index + 1));
    text.replace(marker(1), cleaned(column(0).toString()));
    text.replace(marker(2), cleaned(column(1).toString()));
    text.replace(marker(3), cleaned(column(2).toString()));
    text.replace(marker(9), cleaned(column(3).toString()));
    text.replace(marker(8), cleaned(column(4).toString()));
    text.replace(marker(7), cleaned(column(5).toString()));
    text.replace(marker(4), date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    text.replace(marker(6), Zv::StatusString::toString(status.isNull() ? 0 : status.toInt()));
    text.replace(marker(5), cleaned(column(8).toString()));
}
