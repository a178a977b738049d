#include "database/ComparisonAlertSearch.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/SqlQuery.h"
#include "database/SqliteStatementRun.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVector>

namespace {
const int alertSearchStatusPass = 1;

struct Candidate
{
    int id;
    int assetId;
};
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

bool ComparisonAlertSearch::run(QList<ResultSetComparison>& alerts)
{
    alerts.clear();
    Database& db = *m_database;
    DatabaseTransaction transaction(&db);
    if (!db.sqlStatus())
        return false;

    resetComparisonAlerts(db);
    if (!db.sqlStatus())
        return false;

    // Every candidate is read before the first comparison writes: the selection must not see
    // the marks it causes, and its count sets the progress range.
    QVector<Candidate> candidates;
    {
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
            for (bool row = direct.hasRow(); row; row = direct.next())
                candidates.append(Candidate{direct.intValue(0), direct.intValue(1)});
            direct.finish();
        } else {
            if (!select.execOrReport()) {
                db.setSqlStatus(false);
                return false;
            }
            while (select.next())
                candidates.append(Candidate{select.value(0).toInt(), select.value(1).toInt()});
        }
    }

    const int total = candidates.size();
    if (m_progress)
        m_progress(0, total);
    int previousId = 0;
    int previousAssetId = 0;
    for (int i = 0; i < total; ++i) {
        if (m_cancelled && m_cancelled()) {
            // The transaction rolls back: the reset and every mark of this search are undone.
            alerts.clear();
            db.setSqlStatus(false);
            return false;
        }
        if (m_progress)
            m_progress(i + 1, total);
        const Candidate& candidate = candidates.at(i);
        if (candidate.assetId == previousAssetId) {
            ResultSetComparison comparison(previousId, candidate.id, db);
            if (!db.sqlStatus()) {
                alerts.clear();
                return false;
            }
            if (comparison.status() == 5)
                alerts.append(comparison);
        }
        previousId = candidate.id;
        previousAssetId = candidate.assetId;
    }
    return true;
}
