#include "database/ComparisonAlertSearch.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/KeptStatement.h"
#include "database/RowStatements.h"
#include "database/SqlQuery.h"
#include "database/SqliteStatementRun.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVector>

namespace {
const int alertSearchStatusPass = 1;
const int alertSearchStatusAlert = 5;
} // namespace

ComparisonAlertSearch::ComparisonAlertSearch(Database& database)
    : m_database(&database)
{
}

void ComparisonAlertSearch::setProgressHook(std::function<void(int, int)> hook)
{
    m_progress = std::move(hook);
}

void ComparisonAlertSearch::setCancelHook(std::function<bool()> hook)
{
    m_cancelled = std::move(hook);
}

QString ComparisonAlertSearch::candidateStatement(int databaseType)
{
    if (databaseType == MsSqlDatabaseType)
        return QStringLiteral("SELECT rs1.Id,rs1.AssetId FROM ResultSet rs1 WHERE rs1.OverallResult = :OverallResult "
                              "AND rs1.Date IN (SELECT TOP 2 rs2.Date FROM ResultSet rs2 WHERE rs2.AssetId = rs1.AssetId "
                              "ORDER BY rs2.Date DESC) ORDER BY rs1.AssetId ASC, rs1.Date ASC");
    return QStringLiteral("SELECT rs1.Id,rs1.AssetId FROM ResultSet rs1 WHERE rs1.OverallResult = :OverallResult "
                          "AND Date IN (SELECT rs2.Date FROM ResultSet rs2 WHERE rs2.assetId = rs1.assetId "
                          "ORDER BY rs2.Date DESC LIMIT 2) ORDER BY rs1.AssetId ASC, rs1.Date ASC");
}

namespace {
// The Result rows whose alerts one step of the reset turns back into passes, by Id.
const qint64 alertResetRowsPerStep = 50000;

// How the search's progress is shared out among its parts, in steps of the whole: the reset of
// earlier alerts, the reading of the candidates and their comparisons. Each part's share is
// about its part of the time on a large database.
const int progressScale = 10000;
const int resetShare = 1500;
const int selectionShare = 2000;

// The smallest and largest value of a column of integers; false, with the SQL status bad, when
// the statement failed. An empty table gives 0 and -1.
bool alertSearchRange(Database& db, const QString& statement, qint64& low, qint64& high)
{
    SqlQuery query(db.connection());
    query.setForwardOnly(true);
    if (!query.prepare(statement) || !query.execOrReport()) {
        db.setSqlStatus(false);
        return false;
    }
    low = 0;
    high = -1;
    if (query.next() && !query.value(1).isNull()) {
        low = query.value(0).toLongLong();
        high = query.value(1).toLongLong();
    }
    return true;
}
} // namespace

bool ComparisonAlertSearch::step(int reached)
{
    if (m_cancelled && m_cancelled())
        return false;
    if (m_progress && reached > m_reached) {
        m_reached = reached;
        m_progress(reached, progressScale);
    }
    return true;
}

bool ComparisonAlertSearch::resetAlerts()
{
    Database& db = *m_database;
    qint64 first = 0;
    qint64 last = -1;
    if (!alertSearchRange(db, QStringLiteral("SELECT MIN(Id), MAX(Id) FROM Result"), first, last))
        return false;
    // The results a step at a time, by their Ids, so that the progress moves and Cancel is heard
    // while the whole table is read; then the result sets in one.
    static const KeptStatement results(QStringLiteral("UPDATE Result SET Status=:NewStatus "
                                                      "WHERE Id>=:From AND Id<=:To AND Status=:OldStatus"));
    static const KeptStatement sets(QStringLiteral("UPDATE ResultSet SET OverallResult=:NewStatus "
                                                   "WHERE OverallResult=:OldStatus"));
    const qint64 steps = last >= first ? (last - first) / alertResetRowsPerStep + 1 : 0;
    for (qint64 n = 0; n < steps; ++n) {
        const qint64 from = first + n * alertResetRowsPerStep;
        if (RowStatements::rowsChanged(db, db.reusableQuery(results),
                                       {alertSearchStatusPass, from, from + alertResetRowsPerStep - 1, alertSearchStatusAlert})
            < 0)
            return false;
        if (!step(int((n + 1) * (resetShare - 1) / steps)))
            return false;
    }
    if (RowStatements::rowsChanged(db, db.reusableQuery(sets), {alertSearchStatusPass, alertSearchStatusAlert}) < 0)
        return false;
    return step(resetShare);
}

bool ComparisonAlertSearch::readCandidates(QVector<Candidate>& candidates)
{
    Database& db = *m_database;
    qint64 firstAsset = 0;
    qint64 lastAsset = -1;
    if (!alertSearchRange(db, QStringLiteral("SELECT MIN(AssetId), MAX(AssetId) FROM ResultSet"), firstAsset, lastAsset))
        return false;
    // The candidates come by asset: how far the assets are is how far the reading is.
    const qint64 assetSpan = qMax<qint64>(1, lastAsset - firstAsset + 1);
    const auto take = [&](int id, int assetId) {
        candidates.append(Candidate{id, assetId});
        return step(resetShare + int(qBound<qint64>(0, assetId - firstAsset, assetSpan) * selectionShare / assetSpan));
    };

    SqlQuery select(db.connection());
    select.setForwardOnly(true);
    select.prepare(candidateStatement(db.type()));
    select.bindValue(QStringLiteral(":OverallResult"), alertSearchStatusPass);
    // On SQLite the rows are stepped straight through the driver's statement.
    SqliteStatementRun direct(select);
    if (direct.isValid()) {
        if (!direct.run()) {
            SqlQuery::reportError(select.lastQuery(), direct.error(), select.driver());
            db.setSqlStatus(false);
            return false;
        }
        // A row that cannot be read ends the rows, as it does for the query.
        for (bool row = direct.hasRow(); row; row = direct.next()) {
            if (!take(direct.intValue(0), direct.intValue(1))) {
                direct.finish();
                return false;
            }
        }
        direct.finish();
    } else {
        if (!select.execOrReport()) {
            db.setSqlStatus(false);
            return false;
        }
        while (select.next())
            if (!take(select.value(0).toInt(), select.value(1).toInt()))
                return false;
    }
    return step(resetShare + selectionShare);
}

bool ComparisonAlertSearch::run(QList<ResultSetComparison>& alerts)
{
    alerts.clear();
    Database& db = *m_database;
    DatabaseTransaction transaction(&db);
    if (!db.sqlStatus())
        return false;

    m_reached = 0;
    if (m_progress)
        m_progress(0, progressScale);

    // A cancel, or a statement refused, rolls the transaction back: the reset and every mark of
    // this search are undone.
    const auto stopped = [&]() {
        alerts.clear();
        db.setSqlStatus(false);
        return false;
    };
    if (!resetAlerts())
        return stopped();

    // Every candidate is read before the first comparison writes: the selection must not see
    // the marks it causes.
    QVector<Candidate> candidates;
    if (!readCandidates(candidates))
        return stopped();

    const int total = candidates.size();
    const int compareShare = progressScale - resetShare - selectionShare;
    int previousId = 0;
    int previousAssetId = 0;
    for (int i = 0; i < total; ++i) {
        if (!step(resetShare + selectionShare + int(qint64(i) * compareShare / total)))
            return stopped();
        const Candidate& candidate = candidates.at(i);
        if (candidate.assetId == previousAssetId) {
            ResultSetComparison comparison(previousId, candidate.id, db);
            if (!db.sqlStatus())
                return stopped();
            if (comparison.status() == alertSearchStatusAlert)
                alerts.append(comparison);
        }
        previousId = candidate.id;
        previousAssetId = candidate.assetId;
    }
    return step(progressScale);
}
