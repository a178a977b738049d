/*
 * Runs one bound SELECT per function on the caller's connection and copies the rows out before the
 * query goes away. The two readers report a failed statement differently: the list comes back
 * empty, just as for an asset without parts, while the id set is absent.
 */
#include "database/AppliedPartRows.h"

#include "database/SqlQuery.h"

#include <QVariant>

namespace AppliedPartRows {

QVector<Row> ofAsset(const QSqlDatabase& connection, int assetId)
{
    SqlQuery query(connection);
    query.setForwardOnly(true);
    // The values are read by position below and fill Row in its field order: column 0 is name,
    // column 4 is connection.
    query.prepare(QStringLiteral("SELECT Name, ConnectionClass, NumConnections, Id, Connection FROM AppliedPart "
                                 "WHERE AssetId=:AssetId ORDER BY Connection ASC"));
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    QVector<Row> rows;
    if (!query.execOrReport())
        return rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(),
                     query.value(4).toInt()});
    return rows;
}

std::optional<QSet<int>> idsOfAsset(const QSqlDatabase& connection, int assetId)
{
    SqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Id FROM AppliedPart WHERE AssetId=:AssetId"));
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    // Absent means the read failed; an empty set means the asset has no parts.
    if (!query.execOrReport())
        return std::nullopt;
    QSet<int> ids;
    while (query.next())
        ids.insert(query.value(0).toInt());
    return ids;
}

} // namespace AppliedPartRows
