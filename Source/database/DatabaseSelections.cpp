// Statements on a selection of assets that more than one view runs, written once.

#include "database/Database.h"

#include "database/DatabaseType.h"
#include "database/IdChunks.h"
#include "database/SqlQuery.h"

#include <QSet>
#include <QStringList>

namespace {
// Result sets of this instrument type keep only the day in the sequence-test table.
const int kDayDateTesterType = 256;
} // namespace

// The leading # is what makes a table temporary and private to its connection on SQL Server.
// Statements that read the table should take its name from here.
QString Database::sequenceTestsTable() const
{
    return type() == MsSqlDatabaseType ? QStringLiteral("#tmpSequenceTests") : QStringLiteral("tmpSequenceTests");
}

// Leaves the temporary table holding the result sets of the given assets and nothing from an
// earlier selection. The table belongs to the connection, so it must be read through the same one.
// After a failure it may be empty or partly filled.
bool Database::fillSequenceTests(const QList<int>& assetIds)
{
    QStringList statements;
    QString fill;
    if (type() == MsSqlDatabaseType) {
        // SQL Server keeps temporary tables in tempdb, so that is where the check for an existing
        // one has to look.
        statements << QStringLiteral("IF OBJECT_ID('tempdb..#tmpSequenceTests') IS NULL "
                                     "CREATE TABLE #tmpSequenceTests(Id INTEGER, Date DATETIME, TesterType INTEGER, "
                                     "AssetId INTEGER)");
        fill = QStringLiteral("INSERT INTO #tmpSequenceTests (Id, Date, TesterType, AssetId) "
                              "SELECT ResultSet.Id, CASE WHEN ResultSet.TesterType = %1 "
                              "THEN CAST(ResultSet.Date AS DATETIME) ELSE ResultSet.Date END AS Date, "
                              "ResultSet.TesterType, ResultSet.AssetId FROM ResultSet "
                              "WHERE ResultSet.AssetId IN ({ids})")
                   .arg(kDayDateTesterType);
    } else {
        // Date has no declared type, so SQLite stores what the SELECT yields unchanged:
        // "2024-03-05" for the day form, the full value otherwise.
        statements << QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmpSequenceTests "
                                     "(Id INTEGER, Date, TesterType INTEGER, AssetId INTEGER)");
        fill = QStringLiteral("INSERT INTO tmpSequenceTests (Id, Date, TesterType, AssetId) "
                              "SELECT ResultSet.Id, CASE WHEN ResultSet.TesterType = %1 THEN date(ResultSet.Date) "
                              "ELSE ResultSet.Date END AS Date, ResultSet.TesterType, ResultSet.AssetId "
                              "FROM ResultSet WHERE ResultSet.AssetId IN ({ids})")
                   .arg(kDayDateTesterType);
    }
    // Comes after the create, as the table may not exist yet, and before the fill, as a table left
    // from an earlier call still holds its rows.
    statements << QStringLiteral("DELETE FROM %1").arg(sequenceTestsTable());
    for (const QString& statement : qAsConst(statements)) {
        SqlQuery query(connection());
        if (!query.execOrReport(statement))
            return false;
    }
    return IdChunks::run(connection(), fill, assetIds);
}

// The return value says whether the statements ran, and found holds the answer. An empty asset
// list means all result sets, not none.
bool Database::resultSetsHaveTesterType(const QList<int>& assetIds, int testerType, bool& found)
{
    found = false;
    // Each call overwrites found, so the callback returns false at the first hit: a later chunk
    // without rows would otherwise reset it.
    const auto take = [&found](SqlQuery& query) {
        found = query.next();
        return !found;
    };
    const QString statement = QStringLiteral("SELECT 1 FROM ResultSet WHERE TesterType = %1").arg(testerType);
    if (assetIds.isEmpty()) {
        SqlQuery query(connection());
        query.setForwardOnly(true);
        if (!query.execOrReport(statement))
            return false;
        take(query);
        return true;
    }
    return IdChunks::run(connection(), statement + QStringLiteral(" AND AssetId IN ({ids})"), assetIds, take);
}

// Ids are gathered in a set because DISTINCT works within one statement only. Chunks that return
// clients 3, 5 and 5, 8 count as three clients, not four. Assets that lack a location, site or
// client drop out through the inner joins. A failure gives -1, apart from a true 0.
int Database::clientCountOfAssets(const QList<int>& assetIds)
{
    QSet<int> clients;
    const bool ran = IdChunks::run(connection(),
                                   QStringLiteral("SELECT DISTINCT Client.Id FROM Asset "
                                                  "JOIN Location ON (Asset.LocationId = Location.Id) "
                                                  "JOIN Site ON (Location.SiteId = Site.Id) "
                                                  "JOIN Client ON (Site.ClientId = Client.Id) WHERE Asset.Id IN ({ids})"),
                                   assetIds, [&clients](SqlQuery& query) {
                                       while (query.next())
                                           clients.insert(query.value(0).toInt());
                                       return true;
                                   });
    return ran ? clients.size() : -1;
}

// A failed statement gives an empty set, the same as no match.
QSet<int> Database::assetIdsWithResultsOfType(int testerType)
{
    QSet<int> ids;
    SqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT DISTINCT AssetId FROM ResultSet WHERE TesterType=:TesterType"));
    query.bindValue(QStringLiteral(":TesterType"), testerType);
    if (query.execOrReport()) {
        while (query.next())
            ids.insert(query.value(0).toInt());
    }
    return ids;
}

// Makes text match literally inside LIKE: 50%_a becomes 50\%\_a. The [ is included because it
// opens a character set on SQL Server, and the backslash so that one in the text is not read as an
// escape. Quotes are not doubled, so the pattern should be bound as a value.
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

// Has to follow a LIKE whose pattern comes from likeLiteral(), since neither database treats the
// backslash as an escape by default.
QString Database::likeEscapeClause()
{
    return QStringLiteral(" ESCAPE '\\'");
}
