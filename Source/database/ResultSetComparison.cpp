#include "database/ResultSetComparison.h"

#include "database/ComparisonAlertThresholds.h"
#include "database/Database.h"
#include "database/KeptStatement.h"
#include "database/DatabaseTransaction.h"
#include "database/RowStatements.h"
#include "database/SqlQuery.h"
#include "database/SqliteStatementRun.h"

#include "testerdata/PnqTestElementDetails.h"

#include <array>
#include <cmath>

namespace {
const int comparisonStatusPass = 1;
const int StatusAlert = 5;

enum Category { Resistance = 1, Insulation = 2, Leakage = 3 };

// The kind of a test, by its id: the table of test elements never changes, and is read once
// rather than for every pair of tests a search of the whole database compares.
qint32 categoryOf(int testId)
{
    static const std::array<qint32, 256> categories = [] {
        std::array<qint32, 256> table{};
        for (size_t id = 0; id < table.size(); ++id) {
            const Zv::PnqTestElementInfo* info = Zv::PnqTestElementDetails::instance()->details(quint8(id));
            table[id] = info ? info->category : 0;
        }
        return table;
    }();
    return categories[quint8(testId)];
}

// The thresholds of a test's kind; false for a test that takes no part.
bool thresholdsOf(int testId, double& fraction, double& absolute)
{
    switch (categoryOf(testId)) {
    case Resistance:
        fraction = ComparisonAlertThresholds::resistanceFraction();
        absolute = ComparisonAlertThresholds::resistanceAbsolute();
        return true;
    case Insulation:
        fraction = ComparisonAlertThresholds::insulationFraction();
        absolute = ComparisonAlertThresholds::insulationAbsolute();
        return true;
    case Leakage:
        fraction = ComparisonAlertThresholds::leakageFraction();
        absolute = ComparisonAlertThresholds::leakageAbsolute();
        return true;
    default:
        return false;
    }
}

// Runs a bound statement; a failure (reported by the query) leaves the SQL status bad so that
// the enclosing transaction rolls back.
bool run(Database& database, SqlQuery& query)
{
    const bool ok = query.execOrReport();
    if (!ok)
        database.setSqlStatus(false);
    return ok;
}
} // namespace

ResultSetComparison::ResultSetComparison(int previousResultSetId, int newResultSetId, Database& database,
                                         Marking marking)
    : m_previousResultSetId(previousResultSetId)
    , m_newResultSetId(newResultSetId)
    , m_status(-1)
{
    compare(database, marking);
}

int ResultSetComparison::status() const
{
    return m_status;
}

QList<int> ResultSetComparison::alertTestIds() const
{
    return m_alertTestIds;
}

int ResultSetComparison::previousResultSetId() const
{
    return m_previousResultSetId;
}

int ResultSetComparison::newResultSetId() const
{
    return m_newResultSetId;
}

bool ResultSetComparison::exceedsThreshold(double previous, double current, double fraction, double absolute)
{
    const double change = std::fabs(previous - current);
    // With the signed earlier value: a change from 0 is infinitely large, no change from 0 gives
    // no number (and no alert), a negative earlier value never alerts here.
    if (fraction > 0.0 && fraction <= change / previous)
        return true;
    return absolute > 0.0 && absolute <= change;
}

void ResultSetComparison::compare(Database& database, Marking marking)
{
    if (!database.sqlStatus())
        return;

    // Prepared once per connection: a search of the whole database makes one comparison per
    // asset. Rows of one test id must arrive together, by result set and then by value.
    static const KeptStatement pairs(QStringLiteral("SELECT TestId,ResultSetId,Result FROM Result "
                                                    "WHERE ResultSetId=:ResultSetId1 OR ResultSetId=:ResultSetId2 "
                                                    "GROUP BY TestId,ResultSetId,Result ORDER BY TestId,ResultSetId,Result"));
    SqlQuery& rows = database.reusableQuery(pairs);
    const QVariant setIds[] = {m_previousResultSetId, m_newResultSetId};

    bool haveEarlier = false;
    bool haveLater = false;
    double earlier = 0.0;
    double later = 0.0;
    int lastTestId = 0;
    const auto takeRow = [&](int testId, int resultSetId, double value) {
        if (testId != lastTestId)
            haveEarlier = haveLater = false;
        if (resultSetId == m_previousResultSetId) {
            earlier = value;
            haveEarlier = true;
        } else {
            later = value;
            haveLater = true;
        }
        if (haveEarlier && haveLater) {
            double fraction = 0.0;
            double absolute = 0.0;
            if (thresholdsOf(testId, fraction, absolute) && exceedsThreshold(earlier, later, fraction, absolute))
                m_alertTestIds << testId;
            haveEarlier = haveLater = false;
        }
        lastTestId = testId;
    };

    // On SQLite the rows are stepped straight through the driver's statement.
    SqliteStatementRun direct(rows, setIds, 2);
    if (direct.isValid()) {
        if (!direct.execute()) {
            SqlQuery::reportError(rows.lastQuery(), direct.error(), rows.driver());
            database.setSqlStatus(false);
            return;
        }
        // A row that cannot be read ends the rows, as it does for the query.
        for (bool row = direct.hasRow(); row; row = direct.next())
            takeRow(direct.intValue(0), direct.intValue(1), direct.doubleValue(2));
        direct.finish();
    } else {
        rows.bindValue(0, setIds[0]);
        rows.bindValue(1, setIds[1]);
        if (!run(database, rows))
            return;
        while (rows.next())
            takeRow(rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toDouble());
        rows.finish();
    }
    if (m_alertTestIds.isEmpty())
        return;
    if (marking == CompareOnly) {
        m_status = StatusAlert;
        return;
    }

    // Only passed tests and sets become Alert: a failure must stay a failure, and the reset of
    // alerts turns them back into Pass. One prepared statement per alerting test id, so that a
    // search of the whole database compiles none per asset; an id met twice finds nothing left
    // to mark the second time.
    static const KeptStatement markTest(QStringLiteral("UPDATE Result SET Status=:Status WHERE ResultSetId=:ResultSetId "
                                                       "AND Status=:PassStatus AND TestId=:TestId"));
    for (int testId : qAsConst(m_alertTestIds)) {
        if (RowStatements::rowsChanged(database, database.reusableQuery(markTest),
                                       {StatusAlert, m_newResultSetId, comparisonStatusPass, testId})
            < 0)
            return;
    }

    static const KeptStatement markSet(QStringLiteral("UPDATE ResultSet SET OverallResult=:OverallResult "
                                                      "WHERE Id=:ResultSetId AND OverallResult=:PassStatus"));
    const int marked = RowStatements::rowsChanged(database, database.reusableQuery(markSet),
                                                  {StatusAlert, m_newResultSetId, comparisonStatusPass});
    if (marked > 0)
        m_status = StatusAlert;
}

bool resetComparisonAlerts(Database& db)
{
    // The statuses are written into the statements, so that the indexes of the alerts, which
    // hold only the rows marked Alert, find them.
    static const KeptStatement statements[] = {
        KeptStatement(QStringLiteral("UPDATE Result SET Status=1 WHERE Status=5")),
        KeptStatement(QStringLiteral("UPDATE ResultSet SET OverallResult=1 WHERE OverallResult=5"))};
    return DatabaseTransaction::runAndEnd(&db, [&db]() {
        for (const KeptStatement& statement : statements)
            if (RowStatements::rowsChanged(db, db.reusableQuery(statement)) < 0)
                return false;
        return true;
    });
}

int countAlertResultSets(Database& db)
{
    SqlQuery count(db.connection());
    count.prepare(QStringLiteral("SELECT COUNT(Id) FROM ResultSet WHERE OverallResult=:Status"));
    count.bindValue(QStringLiteral(":Status"), StatusAlert);
    if (!run(db, count) || !count.next())
        return -1;
    return count.value(0).toInt();
}
