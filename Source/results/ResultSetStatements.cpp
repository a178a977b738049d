/*
 * Builds the result viewer's reads on the caller's query, with the set id bound as a parameter
 * rather than written into the text.
 */
#include "results/ResultSetStatements.h"

#include "database/DatabaseType.h"
#include "database/SqlQuery.h"

#include <QVariant>

namespace ResultSetStatements {

bool selectHeader(int resultSetId, SqlQuery& query)
{
    query.prepare(QStringLiteral("SELECT AssetId, Date, TestMode, OverallResult, UserName, Comments, TesterType, "
                                 "TesterSerialNo FROM ResultSet WHERE Id = :ResultSetId"));
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    return query.execOrReport();
}

bool selectResults(int databaseType, int resultSetId, SqlQuery& query)
{
    // Only the shown asset's sets: other assets may have been tested in the same second.
    QString sameDate;
    if (databaseType == SqliteDatabaseType) {
        // Two sets of type 256 stored at 10:00 and 14:30 on one day both reduce to that day and
        // match; other types compare the whole stored value.
        sameDate = QStringLiteral("(CASE WHEN rs.TesterType = 256 THEN date(rs.Date) ELSE rs.Date END) = "
                                  "(CASE WHEN shown.TesterType = 256 THEN date(shown.Date) ELSE shown.Date END)");
    } else if (databaseType == MsSqlDatabaseType) {
        sameDate = QStringLiteral("rs.Date = shown.Date");
    } else {
        return false;
    }
    // ResultSet is joined twice: shown is the set asked for, rs each set of its asset that meets
    // the date condition, the shown one included. A null Date equals nothing, so such a set brings
    // no results.
    query.prepare(QStringLiteral("SELECT Result.* FROM Result JOIN ResultSet rs ON Result.ResultSetId = rs.Id "
                                 "JOIN ResultSet shown ON shown.Id = :ResultSetId AND rs.AssetId = shown.AssetId "
                                 "WHERE %1 ORDER BY Result.Id")
                      .arg(sameDate));
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    return query.execOrReport();
}

bool selectSetResults(int resultSetId, SqlQuery& query)
{
    query.prepare(QStringLiteral("SELECT * FROM Result WHERE ResultSetId = :ResultSetId ORDER BY Id"));
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    return query.execOrReport();
}

} // namespace ResultSetStatements
