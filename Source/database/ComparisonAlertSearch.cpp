#include "database/ComparisonAlertSearch.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/KeptStatement.h"
#include "database/RowStatements.h"
#include "database/SqlQuery.h"
#include "database/SqliteStatementRun.h"

#include <QVector>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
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

// The statuses are written into the statements, not bound: the indexes of the alerts hold only
// the rows marked Alert, and a statement serves itself from them only when it names that status.
QString ComparisonAlertSearch::candidateStatement(int databaseType)
{
    if (databaseType == MsSqlDatabaseType)
        return QStringLiteral("SELECT rs1.Id,rs1.AssetId FROM ResultSet rs1 WHERE rs1.OverallResult IN (1,5) "
                              "AND rs1.Date IN (SELECT TOP 2 rs2.Date FROM ResultSet rs2 WHERE rs2.AssetId = rs1.AssetId "
                              "ORDER BY rs2.Date DESC) ORDER BY rs1.AssetId ASC, rs1.Date ASC");
    return QStringLiteral("SELECT rs1.Id,rs1.AssetId FROM ResultSet rs1 WHERE rs1.OverallResult IN (1,5) "
                          "AND Date IN (SELECT rs2.Date FROM ResultSet rs2 WHERE rs2.assetId = rs1.assetId "
                          "ORDER BY rs2.Date DESC LIMIT 2) ORDER BY rs1.AssetId ASC, rs1.Date ASC");
}

QString ComparisonAlertSearch::markedResultsStatement()
{
    return QStringLiteral("SELECT Id,ResultSetId,TestId FROM Result WHERE Status=5");
}

QString ComparisonAlertSearch::markedResultSetsStatement()
{
    return QStringLiteral("SELECT Id FROM ResultSet WHERE OverallResult=5");
}

namespace {
// How the search's progress is shared out among its parts, in steps of the whole: the reading of
// the candidates with the marks stored, their comparisons, the changes found, and their writing. Each part's share
// is about its part of the time on a large database.
const int progressScale = 10000;
const int selectionShare = 2000;
const int compareShare = 7000;
const int changesShare = 300;
// The statuses written between two steps of the progress.
const int changesPerStep = 5000;
// The comparisons read in one read transaction of a SQLite file: one shared lock taken and let go
// per batch rather than per statement, which would cost more than the comparisons.
const int comparisonsPerRead = 500;

// A read transaction on a SQLite file while it lives (none inside a caller's transaction, and
// none on another back end, whose reads take no lock on a file). It only reads: it holds a shared
// lock, which keeps no other copy's reads out; a write of another copy commits once it ends. Its
// BEGIN and COMMIT are statements the connection keeps, as the search takes and lets go of one
// per batch of comparisons.
class ReadBatch
{
public:
    explicit ReadBatch(Database& db)
        : m_db(db)
        , m_open(db.type() == SqliteDatabaseType && !db.inTransaction() && run(db, begin()))
    {
    }
    ~ReadBatch()
    {
        if (m_open)
            run(m_db, commit());
    }
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

private:
    static const KeptStatement& begin()
    {
        static const KeptStatement statement(QStringLiteral("BEGIN DEFERRED"));
        return statement;
    }
    static const KeptStatement& commit()
    {
        static const KeptStatement statement(QStringLiteral("COMMIT"));
        return statement;
    }
    // Runs the statement straight through SQLite; false when it was refused.
    static bool run(Database& db, const KeptStatement& statement)
    {
        SqliteStatementRun run(db.reusableQuery(statement));
        return run.isValid() && run.execute();
    }

    Database& m_db;
    bool m_open;
};

// The rows of a statement run forward only, each handed to take with the statement's values as
// integers; take gives false to stop (then the reading gives false too). False, with the SQL
// status bad, when the statement failed.
bool readIntRows(Database& db, const QString& statement, int columns, const std::function<bool(const int*)>& take)
{
    SqlQuery select(db.connection());
    select.setForwardOnly(true);
    if (!select.prepare(statement)) {
        db.setSqlStatus(false);
        return false;
    }
    int values[3] = {0, 0, 0};
    // On SQLite the rows are stepped straight through the driver's statement.
    SqliteStatementRun direct(select);
    if (direct.isValid()) {
        if (!direct.execute()) {
            SqlQuery::reportError(select.lastQuery(), direct.error(), select.driver());
            db.setSqlStatus(false);
            return false;
        }
        // A row that cannot be read ends the rows, as it does for the query.
        for (bool row = direct.hasRow(); row; row = direct.next()) {
            for (int c = 0; c < columns; ++c)
                values[c] = direct.intValue(c);
            if (!take(values)) {
                direct.finish();
                return false;
            }
        }
        direct.finish();
        return true;
    }
    if (!select.execOrReport()) {
        db.setSqlStatus(false);
        return false;
    }
    while (select.next()) {
        for (int c = 0; c < columns; ++c)
            values[c] = select.value(c).toInt();
        if (!take(values))
            return false;
    }
    return true;
}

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

qint64 ComparisonAlertSearch::markKey(int resultSetId, int testId)
{
    return (qint64(resultSetId) << 32) | quint32(testId);
}

namespace {
// Sorts the values and drops the repeated ones, so that the list can be searched and compared
// as a set.
template <typename T>
void makeSet(QVector<T>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// The values of one set (sorted, each once) that the other lacks, in order.
template <typename T>
QVector<T> lackedBy(const QVector<T>& values, const QVector<T>& other)
{
    QVector<T> lacked;
    std::set_difference(values.cbegin(), values.cend(), other.cbegin(), other.cend(), std::back_inserter(lacked));
    return lacked;
}
} // namespace

ComparisonAlertSearch::Changes ComparisonAlertSearch::changesOf(Marks found, Marks stored)
{
    makeSet(found.tests);
    makeSet(found.sets);
    makeSet(stored.tests);
    makeSet(stored.sets);
    Changes changes;
    for (const auto& row : qAsConst(stored.testRows))
        if (!std::binary_search(found.tests.cbegin(), found.tests.cend(), row.second))
            changes.passTests.append(row.first);
    // In the order of the rows, which is the order of their pages.
    std::sort(changes.passTests.begin(), changes.passTests.end());
    changes.passSets = lackedBy(stored.sets, found.sets);
    changes.alertTests = lackedBy(found.tests, stored.tests);
    changes.alertSets = lackedBy(found.sets, stored.sets);
    return changes;
}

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

bool ComparisonAlertSearch::readMarks(Marks& stored)
{
    Database& db = *m_database;
    stored = Marks();
    return readIntRows(db, markedResultsStatement(), 3,
                       [&](const int* row) {
                           const qint64 key = markKey(row[1], row[2]);
                           stored.tests.append(key);
                           stored.testRows.append(qMakePair(row[0], key));
                           return true;
                       })
        && readIntRows(db, markedResultSetsStatement(), 1, [&](const int* row) {
               stored.sets.append(row[0]);
               return true;
           });
}

bool ComparisonAlertSearch::writeMarks(const Changes& changes)
{
    Database& db = *m_database;
    DatabaseTransaction transaction(&db);
    if (!db.sqlStatus())
        return false;
    const int total = qMax(1, changes.size());
    int done = 0;
    const int writeShare = progressScale - selectionShare - compareShare - changesShare;
    const auto wrote = [&]() {
        ++done;
        return done % changesPerStep != 0
            || step(progressScale - writeShare + int(qint64(done) * (writeShare - 1) / total));
    };
    // Each status is written only where it is still the one the search read: only the Alerts it
    // read become Pass, and only passed tests and sets become Alert. A failure stays a failure,
    // and a mark another copy stored since the reading (its download's comparison of a set the
    // search never read) stays as that copy stored it.
    static const KeptStatement passTest(QStringLiteral("UPDATE Result SET Status=1 WHERE Id=:Id AND Status=5"));
    static const KeptStatement passSet(QStringLiteral("UPDATE ResultSet SET OverallResult=1 WHERE Id=:Id AND OverallResult=5"));
    static const KeptStatement alertTest(QStringLiteral("UPDATE Result SET Status=5 WHERE ResultSetId=:ResultSetId "
                                                        "AND TestId=:TestId AND Status=1"));
    static const KeptStatement alertSet(QStringLiteral("UPDATE ResultSet SET OverallResult=5 WHERE Id=:Id AND OverallResult=1"));
    const auto writeAll = [&]() {
        for (int id : changes.passTests)
            if (RowStatements::rowsChanged(db, db.reusableQuery(passTest), {id}) < 0 || !wrote())
                return false;
        for (int id : changes.passSets)
            if (RowStatements::rowsChanged(db, db.reusableQuery(passSet), {id}) < 0 || !wrote())
                return false;
        for (qint64 key : changes.alertTests)
            if (RowStatements::rowsChanged(db, db.reusableQuery(alertTest), {int(key >> 32), int(quint32(key))}) < 0
                || !wrote())
                return false;
        for (int id : changes.alertSets)
            if (RowStatements::rowsChanged(db, db.reusableQuery(alertSet), {id}) < 0 || !wrote())
                return false;
        return step(progressScale - 1);
    };
    // A cancel, or a statement refused, rolls the transaction back.
    if (!writeAll()) {
        db.setSqlStatus(false);
        return false;
    }
    return transaction.end();
}

bool ComparisonAlertSearch::readCandidates(QVector<Candidate>& candidates, Marks& stored)
{
    Database& db = *m_database;
    qint64 firstAsset = 0;
    qint64 lastAsset = -1;
    {
        // The marks first, then the candidates, in one read: a set another copy files later is
        // neither, and one filed between the two statements elsewhere than on SQLite is a
        // candidate whose marks the search never read, and so does not set back.
        ReadBatch read(db);
        if (!readMarks(stored)
            || !alertSearchRange(db, QStringLiteral("SELECT MIN(AssetId), MAX(AssetId) FROM ResultSet"), firstAsset,
                                 lastAsset))
            return false;
        // The candidates come by asset: how far the assets are is how far the reading is.
        const qint64 assetSpan = qMax<qint64>(1, lastAsset - firstAsset + 1);
        if (!readIntRows(db, candidateStatement(db.type()), 2, [&](const int* row) {
                candidates.append(Candidate{row[0], row[1]});
                return step(int(qBound<qint64>(0, row[1] - firstAsset, assetSpan) * selectionShare / assetSpan));
            }))
            return false;
    }
    return step(selectionShare);
}

bool ComparisonAlertSearch::run(QList<ResultSetComparison>& alerts)
{
    alerts.clear();
    Database& db = *m_database;
    if (!db.sqlStatus())
        return false;

    m_reached = 0;
    if (m_progress)
        m_progress(0, progressScale);

    // Nothing is written until the reading is done. A cancel, or a statement refused, leaves
    // the database as it was; inside a caller's transaction it rolls that back.
    const auto stopped = [&]() {
        alerts.clear();
        if (db.inTransaction())
            db.setSqlStatus(false);
        else
            db.resetSqlStatus();
        return false;
    };

    // Every candidate is read before the first comparison: the reading keeps no statement open
    // while the comparisons run theirs.
    QVector<Candidate> candidates;
    Marks stored;
    if (!readCandidates(candidates, stored))
        return stopped();

    Marks found;
    const int total = candidates.size();
    int previousId = 0;
    int previousAssetId = 0;
    for (int i = 0; i < total;) {
        // Between batches no statement and no transaction is open: the progress is told and
        // Cancel heard there, and another copy's write that waits for the file commits.
        if (!step(selectionShare + int(qint64(i) * compareShare / total)))
            return stopped();
        const int end = qMin(total, i + comparisonsPerRead);
        ReadBatch batch(db);
        for (; i < end; ++i) {
            const Candidate& candidate = candidates.at(i);
            if (candidate.assetId == previousAssetId) {
                ResultSetComparison comparison(previousId, candidate.id, db, ResultSetComparison::CompareOnly);
                if (!db.sqlStatus())
                    return stopped();
                if (comparison.status() == alertSearchStatusAlert) {
                    alerts.append(comparison);
                    found.sets.append(candidate.id);
                    for (int testId : comparison.alertTestIds())
                        found.tests.append(markKey(candidate.id, testId));
                }
            }
            previousId = candidate.id;
            previousAssetId = candidate.assetId;
        }
    }

    // Against the marks read with the candidates: when the search found just those, there is
    // nothing to write and no write lock is taken.
    if (!step(selectionShare + compareShare))
        return stopped();
    const Changes changes = changesOf(std::move(found), std::move(stored));
    if (!step(selectionShare + compareShare + changesShare) || (changes.size() > 0 && !writeMarks(changes)))
        return stopped();
    // Done: the marks are committed, and a Cancel pressed now comes too late to undo them.
    if (m_progress)
        m_progress(progressScale, progressScale);
    return true;
}
