/*
 * Reads rows of the ResultSet table and an asset's pointer to its latest set, and stores edited
 * comments. Functions given a bare connection build their own query at each call and answer with
 * an empty or zero value, or false, when nothing is found. Those given the Database use its kept
 * statements, or its own edit inside a transaction. The searches by date all go through RowKey, so
 * they share one rule for missing values.
 */
#include "database/ResultSetRows.h"

#include "database/Database.h"
#include "database/KeptStatement.h"
#include "database/RowKey.h"
#include "database/RowStatements.h"
#include "database/DatabaseTransaction.h"
#include "database/SqlQuery.h"

#include <QVariant>

namespace ResultSetRows {

bool header(const QSqlDatabase& connection, int resultSetId, Header& header)
{
    SqlQuery query(QStringLiteral("SELECT AssetId, Date, TestMode, OverallResult, UserName, Comments, TesterType, "
                                  "TesterSerialNo FROM ResultSet WHERE Id = :ResultSetId"),
                   connection);
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    // On false the caller's header is left as it was, and a failed statement is not told apart
    // from a missing set.
    if (!query.execOrReport() || !query.next())
        return false;
    header.assetId = query.value(0).toInt();
    header.date = query.value(1).toDateTime();
    header.testMode = query.value(2).toInt();
    header.overallResult = query.value(3).toInt();
    header.userName = query.value(4).toString();
    header.comments = query.value(5).toString();
    header.testerType = query.value(6).toInt();
    header.testerSerialNo = query.value(7).toString();
    return true;
}

int latestResultSetId(Database& database, int assetId, bool* ran)
{
    static const KeptStatement latest(QStringLiteral("SELECT LatestResultSetId FROM Asset WHERE Id=:AssetId"));
    bool ok = false;
    const int id = RowStatements::firstId(database.reusableQuery(latest), ok, {assetId});
    if (ran)
        *ran = ok;
    return id;
}

Database::EditOutcome saveComments(Database& database, int resultSetId, const QString& comments)
{
    Database::EditOutcome outcome = Database::EditOutcome::Failed;
    const bool stands = DatabaseTransaction::runAndEnd(&database, [&]() {
        outcome = database.updateResultSetComments(resultSetId, comments);
        // Gone counts as success here, so the transaction ends normally although nothing was
        // stored; only Failed makes it give up.
        return outcome != Database::EditOutcome::Failed;
    });
    // The outcome was set before the transaction ended, so a Stored whose commit then failed must
    // still be returned as Failed.
    return stands ? outcome : Database::EditOutcome::Failed;
}

int testerType(const QSqlDatabase& connection, int resultSetId)
{
    SqlQuery query(QStringLiteral("SELECT TesterType FROM ResultSet WHERE Id=:ResultSetId"), connection);
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    // A failed statement also gives 0, as does a stored NULL through toInt.
    if (!query.execOrReport() || !query.next())
        return 0;
    return query.value(0).toInt();
}

QList<int> idsOfAsset(const QSqlDatabase& connection, int assetId)
{
    SqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Id FROM ResultSet WHERE AssetId=:AssetId ORDER BY Id"));
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    QList<int> ids;
    // A failed statement leaves the list empty, just like an asset without sets.
    if (query.execOrReport())
        while (query.next())
            ids << query.value(0).toInt();
    return ids;
}

QByteArray appliedPartsData(const QSqlDatabase& connection, int resultSetId)
{
    SqlQuery query(QStringLiteral("SELECT APModulesData FROM ResultSet WHERE Id=:ResultSetId"), connection);
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    QByteArray data;
    if (query.execOrReport() && query.next())
        data = query.value(0).toByteArray();
    return data;
}

namespace {
// One key, built at first use, serves both findByDate and idByDate, so they cannot differ in what
// they match. Values must be passed in the order of its columns, asset and then date.
const RowKey& byDate()
{
    static const RowKey find(QStringLiteral("SELECT Id FROM ResultSet"),
                             {{"AssetId", RowKey::Value}, {"Date", RowKey::DateTime}}, QStringLiteral("ORDER BY Id"));
    return find;
}
} // namespace

SqlQuery& findByDate(Database& database, int assetId, const QDateTime& date)
{
    // The statement is bound but not run: the caller executes it, steps to the row and finishes
    // it, whereas idByDate does all this itself.
    return byDate().prepared(database, {assetId, date});
}

int idByDate(Database& database, int assetId, const QDateTime& date)
{
    return byDate().firstId(database, {assetId, date});
}

bool findByDateAndSerial(Database& database, int assetId, const QDateTime& dateTime, const QString& assetSerialNo,
                         Found& found)
{
    // A set made without a serial number takes the asset's: the empty text, or no value for an
    // asset an older version made. Both are the missing serial number.
    static const RowKey key(QStringLiteral("SELECT Id, OverallResult FROM ResultSet"),
                            {{"AssetId", RowKey::Value}, {"Date", RowKey::DateTime}, {"AssetSerialNo", RowKey::Text}});
    SqlQuery& find = key.prepared(database, {assetId, dateTime, assetSerialNo});
    if (!find.execOrReport())
        return false;
    // Cleared only once the statement has run: after a failure the caller's values stay untouched,
    // and after a search without a match no id of an earlier search remains.
    found = Found();
    // The key asks for no order, so among several matching sets the one the database returns first
    // is taken.
    if (find.next()) {
        found.id = find.value(0).toInt();
        // NULL would read as 0 through toInt; -1 keeps it apart from a stored 0, which header()
        // does not do.
        found.overallResult = find.value(1).isNull() ? -1 : find.value(1).toInt();
    }
    // A statement still reading would keep the file locked for other connections.
    find.finish();
    return true;
}

} // namespace ResultSetRows
