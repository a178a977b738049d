/*
 * Reads stored results by result set, in four selections that each bind the set's id and report
 * separately whether the statement ran, so that an empty list can simply mean no match. The
 * selections for display and for certificates choose their date comparison by the kind of database
 * and leave the rows to ResultRow, which finds columns by name. The other two read by position, so
 * their select lists and value indexes must change together.
 */
#include "database/ResultRows.h"

#include "database/Database.h"
#include "database/DatabaseType.h"
#include "database/SqlQuery.h"

#include <QVariant>

namespace ResultRows {

QVector<ResultRow> shownWith(Database& database, int resultSetId, bool* ran)
{
    if (ran)
        *ran = false;
    // Only the shown asset's sets: other assets may have been tested in the same second.
    QString sameDate;
    if (database.type() == SqliteDatabaseType) {
        // Two sets of type 256 tested at 09:10 and 15:30 on one day both reduce to that day and
        // match. Sets of other types compare their whole stored value, so those two times would
        // stay apart.
        sameDate = QStringLiteral("(CASE WHEN rs.TesterType = 256 THEN date(rs.Date) ELSE rs.Date END) = "
                                  "(CASE WHEN shown.TesterType = 256 THEN date(shown.Date) ELSE shown.Date END)");
    } else if (database.type() == MsSqlDatabaseType) {
        sameDate = QStringLiteral("rs.Date = shown.Date");
    } else {
        return {};
    }
    SqlQuery query(database.connection());
    // ResultSet is joined twice: shown is the chosen set, rs the owner of each result. The chosen
    // set matches itself and so brings its own results, except when its date is NULL: NULL never
    // equals NULL in SQL, and no rows come back at all.
    query.prepare(QStringLiteral("SELECT Result.* FROM Result JOIN ResultSet rs ON Result.ResultSetId = rs.Id "
                                 "JOIN ResultSet shown ON shown.Id = :ResultSetId AND rs.AssetId = shown.AssetId "
                                 "WHERE %1 ORDER BY Result.Id")
                      .arg(sameDate));
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    if (!query.execOrReport())
        return {};
    if (ran)
        *ran = true;
    return ResultRow::allFrom(query);
}

QVector<ResultRow> forCertificate(Database& database, int resultSetId, int testerType, bool* ran)
{
    if (ran)
        *ran = false;
    if (database.type() != SqliteDatabaseType && database.type() != MsSqlDatabaseType)
        return {};
    const QString columns = QStringLiteral(
        "SELECT r.Id, r.TestId, r.Status, r.ResultLimit, r.Result, r.ResultACDC, r.ResultGreaterThan, "
        "r.SingleFaultCondition, r.MainsPolarity, r.PatientConnection, r.PatientAuxConnection, r.CustomName, "
        "r.CustomUnits, r.Data FROM Result r ");
    SqlQuery query(database.connection());
    // The caller's tester type alone picks the statement; the chosen set's stored type is not
    // compared with it, so the two must agree.
    if (testerType == 256) {
        // One certificate of the older defibrillator analyser lists the sets of its asset from
        // the chosen set's day, as the asset view lists them together, whichever assets are
        // chosen in the table.
        const auto day = [&database](const QString& alias) {
            // On SQLite date() drops the time, so sets of 09:10 and 15:30 on one day are listed
            // together. A cast to DATETIME keeps the time of day, so on SQL Server those two stay
            // apart.
            return database.type() == SqliteDatabaseType ? QStringLiteral("date(%1.Date)").arg(alias)
                                                         : QStringLiteral("CAST(%1.Date AS DATETIME)").arg(alias);
        };
        query.prepare(columns + QStringLiteral(
            "WHERE r.ResultSetId IN (SELECT t.Id FROM ResultSet t, ResultSet chosen WHERE chosen.Id=:ResultSetId "
            "AND t.AssetId=chosen.AssetId AND %1=%2 AND t.TesterType=256) ORDER BY r.Id")
                          .arg(day(QStringLiteral("t")), day(QStringLiteral("chosen"))));
    } else {
        query.prepare(columns + QStringLiteral("WHERE r.ResultSetId=:ResultSetId ORDER BY r.Id"));
    }
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    if (!query.execOrReport())
        return {};
    if (ran)
        *ran = true;
    return ResultRow::allFrom(query);
}

QVector<StoredTest> storedTestsLike(Database& database, int resultSetId, int testId, int status, bool* ran)
{
    SqlQuery& find = database.reusableQuery(QStringLiteral(
        "SELECT Id, Data FROM Result WHERE ResultSetId = :ResultSetId  AND TestID = :TestType  AND Status = :TestStatus"));
    find.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    find.bindValue(QStringLiteral(":TestType"), testId);
    find.bindValue(QStringLiteral(":TestStatus"), status);
    QVector<StoredTest> tests;
    const bool ok = find.execOrReport();
    if (ran)
        *ran = ok;
    while (ok && find.next()) {
        // Results with NULL data are left out here, while testsOfSet keeps them with an empty byte
        // array. The test id comes from the argument, as the condition already fixes it.
        if (!find.value(1).isNull())
            tests.append({find.value(0).toInt(), testId, find.value(1).toByteArray()});
    }
    // The statement is kept beyond this call, so no destructor ends its read; finishing releases
    // it for the next use.
    find.finish();
    return tests;
}

SetTests testsOfSet(const QSqlDatabase& connection, int resultSetId)
{
    SqlQuery query(connection);
    query.setForwardOnly(true);
    // The inner join gives no row for a set without results, so a missing set and an empty one
    // look alike: ran is true, the type 0 and the list empty. Otherwise the type repeats on every
    // row.
    query.prepare(QStringLiteral("SELECT r.Id, r.TestId, r.Data, rs.TesterType FROM ResultSet rs "
                                 "INNER JOIN Result r ON r.ResultSetId=rs.Id WHERE rs.Id=:Id ORDER BY r.Id"));
    query.bindValue(QStringLiteral(":Id"), resultSetId);
    SetTests set;
    set.ran = query.execOrReport();
    while (set.ran && query.next()) {
        set.testerType = query.value(3).toInt();
        set.tests.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toByteArray()});
    }
    return set;
}

} // namespace ResultRows
