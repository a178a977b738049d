/*
 * Looks up a single Asset row by its id on the caller's connection.
 */
#include "database/AssetNames.h"

#include "database/SqlQuery.h"

#include <QVariant>

namespace AssetNames {

QString nameOf(const QSqlDatabase& connection, int assetId)
{
    SqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Name FROM Asset WHERE Id=:Id"));
    query.bindValue(QStringLiteral(":Id"), assetId);
    // The row is fetched only after the statement succeeded; a failure gives the null text too,
    // just like a missing asset.
    return query.execOrReport() && query.next() ? query.value(0).toString() : QString();
}

} // namespace AssetNames
