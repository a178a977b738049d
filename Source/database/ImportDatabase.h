#pragma once

#include "database/ImportDatabaseOptions.h"
#include "database/StoreRefusal.h"
#include "database/ThreadObject.h"

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QVariant>
#include <QList>
#include <QHash>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

class Database;
class ThreadDatabaseConnection;
class QSqlQuery;
class SqlQuery;
class SqliteStatementRun;
class V1TestSequence;
struct sqlite3_stmt;

// The import of a version-1 database: walks its tables one row per step and writes clients,
// sites, locations, equipment, assets, applied parts, instruments, result sets, results and
// (on request) test sequences into the target database.
//
// The job is made, stepped and deleted on a worker thread. It works on connections of its own,
// cloned from the source's and the target's, and tells the target's asset tree about new assets
// once the step that made them has been committed. Every step runs in a transaction of its own,
// ended with DatabaseTransaction::end(). A step that fails reports why and asks the host to stop;
// a row whose row operation failed or whose commit the database refused is rolled back (the
// database reports it), the ids remembered from the rows before are forgotten, and the import
// goes on with the next row. A refusal of every later row as well (a full disk, a file that
// cannot be written, another program holding it) stops the import at that row with one report:
// why, how many rows of each table were imported before it, and that importing again completes
// it (rows imported are found again, never added twice). Constraint checking, switched off for
// the import, is switched on again however the job ends.
class ImportDatabase : public ThreadObject
{
    Q_OBJECT
public:
    explicit ImportDatabase(const ImportDatabaseOptions& options);
    ~ImportDatabase() override;

    bool start() override;
    bool onIdle() override;

    static QDateTime parseDateTime(const QString& text);
    static int statusFromText(const QString& text);

    // The target asset whose name is exactly the identifier; -1 when there is none.
    int getAssetIdFromName(const QString& identifier);
    // The result set of the asset at the date; -1 when there is none.
    int getResultSetId(int assetId, const QDateTime& date);

private:
    // One walk over a version-1 table. On SQLite its rows are stepped straight through the
    // driver's statement and only the columns asked for are read, as the driver reads them.
    struct Step
    {
        bool active = false;
        std::unique_ptr<QSqlQuery> query;
        std::unique_ptr<SqliteStatementRun> direct;
        bool firstRowWaiting = false;
        int index = 0;
        int count = -1;
        // Rows whose step was committed.
        int stored = 0;
        // Moves to the next row; false at the end (or when reading failed, as the query's next).
        bool next();
        // A column of the row as the driver gives it; invalid for a column below 0.
        QVariant value(int column) const;
        // The column of that name as V1Conversions::columnText reads it.
        QString text(const char* name, bool trimmed = true) const;
        // The walk's columns, looked up by name without regard to case, each name once.
        QSqlRecord columns;
        mutable QHash<const char*, int> found;
        int column(const char* name) const
        {
            auto at = found.constFind(name);
            if (at == found.constEnd())
                at = found.insert(name, columns.indexOf(QLatin1String(name)));
            return at.value();
        }
    };
    // The details of the instrument of the last stored result row.
    struct InstrumentDetails
    {
        int id = -1;
        QDate calibrationDate;
        QString firmwareVersion;
        int baudRate = 57600;
        int dataBits = 8;
        int parity = 0;
        int stopBits = 0;
    };

    // The next row of the active step, or the next sequence to store; false when the step failed.
    bool runStep();
    bool importNextAsset();
    bool importNextAppliedPart();
    bool importNextResult();
    bool importNextUserResult();
    bool importNextTestSequence();
    bool storeTestSequences();
    // The target asset of the version-1 identifier: the one of the row before, or found by name.
    int v1AssetId(const QString& identifier);

    void advanceProgress(int n);
    // Tells the user once that the import stopped at a refusal of every change gathered, with
    // what was imported before it.
    void reportStop(const StoreRefusal::Gathered& refusal);
    // Opens the step's walk when its table holds rows; false when a statement failed.
    bool openStep(Step& step, const QString& table, const QString& walk);
    // Opens the walks of the steps chosen; false when a statement failed or there are no assets
    // to hang anything else on.
    bool openSteps();
    // The step has handled one more row; its flag clears after the last.
    void finishRow(Step& step);
    void forgetLookups();
    void forgetPlacesBelowClient();
    void switchConstraints(bool on);
    // Column values of a row to store, by column name.
    using Columns = QList<QPair<QString, QVariant>>;
    // Finds the row of the table that meets the condition (its placeholders bound from
    // `match`; the oldest such row) and sets the `values` columns on it; without such a row inserts one with the
    // `insertOnly` and `values` columns. False when a statement failed (reported; a failed
    // store as critical or as a warning).
    bool storeRow(const QString& table, const QString& condition, const Columns& match, const Columns& insertOnly,
                  const Columns& values, bool critical);
    // A statement that failed: the report names the driver's text.
    void reportStatementFailure(const QSqlQuery& query, bool critical);
    // A statement that did not prepare is reported by the refusal of its preparing.
    void reportStatementFailure(const SqlQuery& query, bool critical);
    void reportStatementFailure(const QString& statement, const QSqlError& error, bool critical);
    bool targetExec(SqlQuery& query, bool critical);
    // Runs a statement of the target whose rows are not read, or of which only the first column
    // of the first row is (given in *first, invalid when there is no row), on SQLite straight
    // through the driver's statement; a failure is reported as targetExec reports it.
    bool targetRun(SqlQuery& query, bool critical, QVariant* first = nullptr);
    // The version-1 date text as a date, the last one parsed kept: the rows of a result set
    // share their date.
    QDateTime rowDate(const QString& text);

    // A statement of the target prepared once for the whole import under a key of the job's
    // own, its text made only then; on SQLite it runs straight through the driver's statement
    // with its values bound by position, so that a row makes no statement text and looks
    // nothing up by name.
    struct KeptStatement
    {
        SqlQuery* query = nullptr;
        sqlite3_stmt* statement = nullptr;
    };
    // The statement kept under the key; null when the target is not SQLite or the statement
    // could not be prepared (the row then takes the way every database takes).
    KeptStatement* keptStatement(int key, const std::function<QString()>& text);
    // Runs the kept statement with the values bound by position, as targetRun runs a query.
    bool runKept(const KeptStatement& kept, const QVariant* values, int count, bool critical,
                 QVariant* first = nullptr);
    // The result row of the result set, test and conditions: found and updated with the values,
    // or inserted. False when a statement failed (reported).
    bool storeResultRow(int resultSetId, int testId, int singleFault, int mainsPolarity, int patientConnection,
                        const Columns& values);

    Database* m_target;
    std::unique_ptr<ThreadDatabaseConnection> m_sourceDb;
    std::unique_ptr<ThreadDatabaseConnection> m_targetDb;
    bool m_connectionsOpen;
    bool m_constraintsOff;

    int m_processed;
    int m_total;

    Step m_assets;
    Step m_appliedParts;
    Step m_results;
    Step m_userResults;
    Step m_sequences;
    bool m_storeSequences;

    // The lookups of the row stored before.
    QString m_clientName;
    int m_clientId;
    QString m_siteName;
    int m_siteId;
    QString m_locationName;
    int m_locationId;
    QString m_v1AssetIdentifier;
    int m_v1AssetId;
    int m_resultSetAssetId;
    QDateTime m_resultSetDate;
    QString m_parsedDateText;
    QDateTime m_parsedDate;
    int m_resultSetId;
    int m_instrumentType;
    QString m_instrumentSerialNo;
    InstrumentDetails m_instrument;

    std::map<int, std::unique_ptr<V1TestSequence>> m_collectedSequences;
    std::map<int, std::unique_ptr<V1TestSequence>>::const_iterator m_storePosition;

    // Assets made by the running step; the asset tree hears of them after the commit.
    QList<int> m_newAssets;

    std::unordered_map<int, KeptStatement> m_kept;

    // The refusals of every change met on the job's thread from its start, told by reportStop.
    std::unique_ptr<StoreRefusal::Gathering> m_gathering;
    int m_storedSequences = 0;
};
