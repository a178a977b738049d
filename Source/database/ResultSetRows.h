#pragma once

#include "database/Database.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class Database;
class QSqlDatabase;
class SqlQuery;

// Statements on the ResultSet table (and an asset's pointer to its latest set). Each runs on the
// connection given; a failing statement is the query's report.
namespace ResultSetRows {

// What the result viewers show of a result set.
struct Header
{
    int assetId = 0;
    QDateTime date;
    int testMode = 0;
    int overallResult = 0; // 0 also when none is stored
    QString userName;
    QString comments;
    int testerType = 0;
    QString testerSerialNo;
};

// The header of the result set; false when there is no such set or the statement failed.
bool header(const QSqlDatabase& connection, int resultSetId, Header& header);

// LatestResultSetId of the asset, 0 when it points at none; -1 when there is no such asset or
// the statement failed, which ran tells apart. Prepared once on the database's connection.
int latestResultSetId(Database& database, int assetId, bool* ran = nullptr);

// Stores the comments of the result set (cut to the column's 128 characters) in a transaction of
// its own, or in the one the database is in: Stored when they stand, Gone when the result set is
// no longer stored (another copy of the program deleted it; nothing is stored), Failed when the
// database refused them (reported) and nothing of them is stored.
Database::EditOutcome saveComments(Database& database, int resultSetId, const QString& comments);

// TesterType of the result set (an instrument-family mask); 0 when there is no such set.
int testerType(const QSqlDatabase& connection, int resultSetId);

// The ids of the asset's result sets, oldest Id first.
QList<int> idsOfAsset(const QSqlDatabase& connection, int assetId);

// APModulesData of the result set; empty when there is none.
QByteArray appliedPartsData(const QSqlDatabase& connection, int resultSetId);

// The statement that finds the Id of the asset's set of the date-time (by the rule of RowKey: an
// invalid date-time finds a set stored without one; the oldest set first), kept prepared by the
// database and bound; the caller runs it and reports a failure its own way.
SqlQuery& findByDate(Database& database, int assetId, const QDateTime& date);
// The same find run: the Id, -1 when there is none; the outcome is left in the SQL status
// (RowKey::firstId).
int idByDate(Database& database, int assetId, const QDateTime& date);

// A set found by its asset, date-time and asset serial number.
struct Found
{
    int id = -1;
    int overallResult = -1; // -1 also when none is stored
};
// The first set of the asset with the date-time and the asset serial number, by the rule of
// RowKey (an invalid date-time finds no value, an absent, empty or blank serial number '' and no
// value alike); found.id stays -1 when there is none.
// False when the statement failed. The statement is kept prepared by the database for the
// next set filed.
bool findByDateAndSerial(Database& database, int assetId, const QDateTime& dateTime,
                         const QString& assetSerialNo, Found& found);

} // namespace ResultSetRows
