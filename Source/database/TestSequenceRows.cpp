/*
 * Binds an asset's id into the one kept DELETE on TestSequence and hands the query back unrun;
 * once run, it removes the asset's rows for every instrument type.
 */
#include "database/TestSequenceRows.h"

#include "database/Database.h"
#include "database/KeptStatement.h"
#include "database/SqlQuery.h"

namespace TestSequenceRows {

const KeptStatement& removalOfAssetStatement()
{
    static const KeptStatement remove(QStringLiteral("DELETE FROM TestSequence WHERE AssetId=:AssetId"));
    return remove;
}

SqlQuery& removalOfAsset(Database& database, int assetId)
{
    SqlQuery& query = database.reusableQuery(removalOfAssetStatement());
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    return query;
}

} // namespace TestSequenceRows
