// Statements on a selection of assets that more than one view runs, written once.

#include "database/Database.h"

#include "database/DatabaseType.h"
#include "database/SqlQuery.h"

#include <QStringList>

namespace {
// Result sets of this instrument type keep only the day in the sequence-test table.
const int kDayDateTesterType = 256;
} // namespace

QString Database::sequenceTestsTable() const
{
    return type() == MsSqlDatabaseType ? QStringLiteral("#tmpSequenceTests") : QStringLiteral("tmpSequenceTests");
}

void Database::fillSequenceTests(const QList<int>& assetIds)
{
    QStringList ids;
    for (int id : assetIds)
        ids << QString::number(id);
    const QString idList = ids.isEmpty() ? QStringLiteral("NULL") : ids.join(QLatin1Char(','));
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
        query.exec(statement);
    }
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
