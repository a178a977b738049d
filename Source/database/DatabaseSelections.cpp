// Statements on a selection of assets that more than one view runs, written once.

#include "database/Database.h"

#include "database/DatabaseType.h"
#include "database/SqlQuery.h"

#include <QStringList>

namespace {
// Result sets of this instrument type keep only the day in the sequence-test table.
const int kDayDateTesterType = 256;

// The ids as a list of numbers for IN (...); empty for no ids.
QString databaseSelectionsIdList(const QList<int>& assetIds)
{
    QStringList ids;
    for (int id : assetIds)
        ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}
} // namespace

QString Database::sequenceTestsTable() const
{
    return type() == MsSqlDatabaseType ? QStringLiteral("#tmpSequenceTests") : QStringLiteral("tmpSequenceTests");
}

void Database::fillSequenceTests(const QList<int>& assetIds)
{
    const QString idList = assetIds.isEmpty() ? QStringLiteral("NULL") : databaseSelectionsIdList(assetIds);
    QStringList statements;
    if (type() == MsSqlDatabaseType) {
        statements << QStringLiteral("IF OBJECT_ID('tempdb..#tmpSequenceTests') IS NULL "
                                     "CREATE TABLE #tmpSequenceTests(Id INTEGER, Date DATETIME, TesterType INTEGER, "
                                     "AssetId INTEGER)")
                   << QStringLiteral("DELETE FROM #tmpSequenceTests")
                   << QStringLiteral("INSERT INTO #tmpSequenceTests (Id, Date, TesterType, AssetId) "
                                     "SELECT ResultSet.Id, CASE WHEN ResultSet.TesterType = %2 "
                                     "THEN CAST(ResultSet.Date AS DATETIME) ELSE ResultSet.Date END AS Date, "
                                     "ResultSet.TesterType, ResultSet.AssetId FROM ResultSet "
                                     "WHERE ResultSet.AssetId IN (%1)")
                          .arg(idList)
                          .arg(kDayDateTesterType);
    } else {
        const QString select = QStringLiteral(
                                   "SELECT ResultSet.Id, CASE WHEN ResultSet.TesterType = %2 THEN date(ResultSet.Date) "
                                   "ELSE ResultSet.Date END AS Date, ResultSet.TesterType, ResultSet.AssetId "
                                   "FROM ResultSet WHERE ResultSet.AssetId IN (%1)")
                                   .arg(idList)
                                   .arg(kDayDateTesterType);
        statements << QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmpSequenceTests AS ") + select
                   << QStringLiteral("DELETE FROM tmpSequenceTests")
                   << QStringLiteral("INSERT INTO tmpSequenceTests (Id, Date, TesterType, AssetId) ") + select;
    }
    for (const QString& statement : qAsConst(statements)) {
        SqlQuery query(connection());
        query.execOrReport(statement);
    }
}

bool Database::resultSetsHaveTesterType(const QList<int>& assetIds, int testerType)
{
    const QString idList = databaseSelectionsIdList(assetIds);
    QString statement = QStringLiteral("SELECT COUNT(DISTINCT TesterType) FROM ResultSet WHERE ");
    if (!idList.isEmpty())
        statement += QStringLiteral("AssetId IN (%1) AND ").arg(idList);
    statement += QStringLiteral("TesterType = %1").arg(testerType);
    SqlQuery query(connection());
    query.execOrReport(statement);
    return query.next() && query.value(0).toInt() != 0;
}

int Database::clientCountOfAssets(const QList<int>& assetIds)
{
    SqlQuery count(connection());
    count.execOrReport(QStringLiteral("SELECT COUNT(DISTINCT Client.Id) Count FROM Asset "
                              "JOIN Location ON (Asset.LocationId = Location.Id) "
                              "JOIN Site ON (Location.SiteId = Site.Id) "
                              "JOIN Client ON (Site.ClientId = Client.Id) WHERE Asset.Id IN (%1)")
                   .arg(databaseSelectionsIdList(assetIds)));
    return count.next() ? count.value(0).toInt() : -1;
}

QString Database::likeLiteral(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

QString Database::likeEscapeClause()
{
    return QStringLiteral(" ESCAPE '\\'");
}
