// The result sets of one asset as the test results list shows and deletes them: the older
// defibrillator analyser's sets of one day are one entry of the list.

#include "database/Database.h"

#include "database/DatabaseType.h"
#include "database/SqlQuery.h"

#include <QStringList>

namespace {

// The older defibrillator analyser: one list entry per day.
const int kResultSetListDayTesterType = 256;

// The date a result set is listed under, for the table alias given: the day alone for the
// older defibrillator analyser on SQLite.
QString resultSetListGroupedDate(bool sqlite, const QString& alias)
{
    // For alias g on SQLite this builds "CASE WHEN g.TesterType = 256 THEN date(g.Date) ELSE
    // g.Date END". Two sets of type 256 taken at 09:00 and 14:30 on 2024-03-05 then both read as
    // 2024-03-05, while sets of another type keep their time and stay apart.
    const QString date = alias + QStringLiteral(".Date");
    const QString dayDate = sqlite ? QStringLiteral("date(%1)").arg(date) : QStringLiteral("CAST(%1 AS DATETIME)").arg(date);
    return QStringLiteral("CASE WHEN %1.TesterType = %2 THEN %3 ELSE %4 END")
        .arg(alias)
        .arg(kResultSetListDayTesterType)
        .arg(dayDate, date);
}

// Equal, or both NULL, as GROUP BY sees it.
QString resultSetListSameValue(const QString& left, const QString& right)
{
    // In SQL, NULL = NULL is not true, so a plain comparison would leave out rows without a date,
    // even when a row is compared with itself. The second half brings them back.
    return QStringLiteral("(%1 = %2 OR (%1 IS NULL AND %2 IS NULL))").arg(left, right);
}

} // namespace

// MIN(Id) stands for the whole group, and that id is what resultSetsListedWith() can turn back
// into the full set of rows. On SQLite the date alone forms a group, and TesterType and
// OverallResult come from the row with the smallest id. SQL Server demands that plain columns
// appear in GROUP BY, so there a different type or result also splits an entry. A change to this
// grouping has to be repeated in resultSetsListedWith(), or deleting an entry would take the wrong
// rows.
bool Database::selectResultSetList(int assetId, SqlQuery& query)
{
    const QString statement =
        type() == SqliteDatabaseType
            ? QStringLiteral("SELECT MIN(Id) AS Id, CASE WHEN TesterType = %2 THEN date(Date) ELSE Date END As Date, "
                             "TesterType, OverallResult FROM ResultSet WHERE AssetId=%1 GROUP BY CASE WHEN "
                             "TesterType = %2 THEN date(Date) ELSE Date END ORDER BY Date ASC")
            : QStringLiteral("SELECT MIN(Id) AS Id, CASE WHEN TesterType = %2 THEN CAST(Date AS DATETIME) ELSE Date "
                             "END As Date, TesterType, OverallResult FROM ResultSet WHERE AssetId=%1 GROUP BY CASE "
                             "WHEN TesterType = %2 THEN CAST(Date AS DATETIME) ELSE Date END, TesterType, "
                             "OverallResult ORDER BY Date ASC");
    // arg() replaces every occurrence of its place marker, so the one type number fills both CASE
    // expressions.
    return query.execOrReport(statement.arg(assetId).arg(kResultSetListDayTesterType));
}

// Gives a query that has columns but no rows, on the condition that no result set has AssetId 0.
// TesterType is left out here, so OverallResult is column 2, not column 3 as in
// selectResultSetList().
bool Database::selectEmptyResultSetList(SqlQuery& query)
{
    return query.execOrReport(QStringLiteral("SELECT Id,Date,OverallResult FROM ResultSet WHERE AssetId=0"));
}

// Joins the table to itself: r is the result set given, g runs over the asset's sets that fall in
// the same group. The given set is in the result too when it belongs to the asset. The row must
// still exist, so this has to be called before anything of the entry is deleted. An empty list
// means either an unknown id or a failed statement.
QList<int> Database::resultSetsListedWith(int resultSetId, int assetId)
{
    const bool sqlite = type() == SqliteDatabaseType;
    QString statement = QStringLiteral("SELECT g.Id FROM ResultSet g, ResultSet r WHERE r.Id=:Id AND g.AssetId=:AssetId AND ")
                        + resultSetListSameValue(resultSetListGroupedDate(sqlite, QStringLiteral("g")),
                                                 resultSetListGroupedDate(sqlite, QStringLiteral("r")));
    // Matches the extra GROUP BY columns of the SQL Server list; on SQLite the date decides alone.
    if (!sqlite) {
        statement += QStringLiteral(" AND g.TesterType=r.TesterType AND ")
                     + resultSetListSameValue(QStringLiteral("g.OverallResult"), QStringLiteral("r.OverallResult"));
    }
    SqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(statement);
    query.bindValue(QStringLiteral(":Id"), resultSetId);
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    QList<int> ids;
    if (query.execOrReport()) {
        while (query.next())
            ids << query.value(0).toInt();
    }
    return ids;
}

// Moves the asset's latest result set and retest date on to the newest set that is not in the
// deleted list. Because those ids are excluded in the query itself, it gives the same answer
// before and after the rows are removed.
bool Database::repairLatestResultSet(int assetId, const QList<int>& deleted)
{
    QStringList idTexts;
    for (int id : deleted)
        idTexts << QString::number(id);
    // The list goes into the statement as text, for example "4,9". It needs at least one id: SQL
    // Server does not accept an empty NOT IN ().
    const QString deletedList = idTexts.join(QLatin1Char(','));

    const QString newest = type() == SqliteDatabaseType
                               ? QStringLiteral("SELECT rs.Id,rs.Date,a.RetestPeriod FROM ResultSet rs LEFT JOIN Asset a "
                                                "ON a.Id=rs.AssetId WHERE rs.AssetId=:AssetId AND rs.Id NOT IN (%1) "
                                                "ORDER BY rs.Date DESC LIMIT 1")
                               : QStringLiteral("SELECT TOP 1 rs.Id,rs.Date,a.RetestPeriod FROM ResultSet rs LEFT JOIN "
                                                "Asset a ON a.Id=rs.AssetId WHERE rs.AssetId=:AssetId AND rs.Id NOT IN "
                                                "(%1) ORDER BY rs.Date DESC");
    SqlQuery find(connection());
    find.setForwardOnly(true);
    find.prepare(newest.arg(deletedList));
    find.bindValue(QStringLiteral(":AssetId"), assetId);
    if (!find.execOrReport())
        return false;

    SqlQuery update(connection());
    if (find.next()) {
        const int latestId = find.value(0).toInt();
        // The period counts in months: a set of 2024-03-15 with a period of 12 gives 2025-03-15. A
        // NULL period reads as 0, which makes the retest date the test date itself.
        const QDateTime retestDate = find.value(1).toDateTime().addMonths(find.value(2).toInt());
        // Both values are copied out before the read is closed, and the read is closed before the
        // update runs on the same connection.
        find.finish();
        update.prepare(QStringLiteral("UPDATE Asset SET LatestResultSetId=:LatestResultSetId, RetestDate=:RetestDate "
                                      "WHERE Id=:AssetId AND LatestResultSetId IN (%1)")
                           .arg(deletedList));
        update.bindValue(QStringLiteral(":LatestResultSetId"), latestId);
        update.bindDateTime(QStringLiteral(":RetestDate"), retestDate);
    } else {
        find.finish();
        update.prepare(QStringLiteral("UPDATE Asset SET LatestResultSetId=NULL, RetestDate=NULL WHERE Id=:AssetId AND "
                                      "LatestResultSetId IN (%1)")
                           .arg(deletedList));
    }
    update.bindValue(QStringLiteral(":AssetId"), assetId);
    // True as well when no row matched, which is the normal case when the asset's latest set was
    // not among those deleted.
    return update.execOrReport();
}

// Removes one row and leaves Asset.LatestResultSetId alone, so a caller also needs
// repairLatestResultSet(). An id that does not exist still counts as success.
bool Database::deleteResultSet(int resultSetId)
{
    SqlQuery remove(connection());
    remove.prepare(QStringLiteral("DELETE FROM ResultSet WHERE Id=:Id"));
    remove.bindValue(QStringLiteral(":Id"), resultSetId);
    return remove.execOrReport();
}
