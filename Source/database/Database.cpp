#include "database/Database.h"

#include "database/AssetTreeListener.h"
#include "database/DatabaseSchema.h"
#include "database/KeptStatement.h"
#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteStatementRun.h"
#include "database/SqliteTableDump.h"
#include "database/SqliteWriteTrace.h"
#include "database/StoreRefusal.h"

#include "core/Accessors.h"
#include "core/MainWindowObject.h"
#include "support/MessageHandler.h"
#include "support/UserQuestion.h"
#include "support/OrvalisMsg.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDebug>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>

namespace {
Database* g_currentDatabase = nullptr;
QAtomicInt g_nextSerial;

void logTrace(const QString& text, const char* file, int line)
{
    OrvalisMsg::instance()->trace(0, text, file, line);
}

// "<operation> : status=<0|1>" at debug level; the text is made only when debug messages are on,
// as transactions begin and end once a row of an import.
void logStatus(const char* operation, bool status, const char* file, int line)
{
    OrvalisMsg* log = OrvalisMsg::instance();
    if (log->debugMessagesEnabled())
        log->debug(1, QStringLiteral("%1 : status=%2").arg(QLatin1String(operation)).arg(status ? 1 : 0), file, line);
}

// How a transaction statement ran when it could run straight through SQLite's handle.
enum class TransactionRun { NotDirect, Ran, Failed };

// Runs BEGIN, COMMIT or ROLLBACK on a SQLite connection through a statement the database keeps
// for it, as the driver runs it (which prepares it anew each time); a failure is told as the
// driver tells it. NotDirect for any other database, which the connection runs as usual.
TransactionRun runTransactionStatement(Database& database, const KeptStatement& statement, const char* failure,
                                       QSqlError& error)
{
    if (database.type() != SqliteDatabaseType)
        return TransactionRun::NotDirect;
    SqliteStatementRun run(database.reusableQuery(statement));
    if (!run.isValid())
        return TransactionRun::NotDirect;
    if (run.execute())
        return TransactionRun::Ran;
    error = QSqlError(QCoreApplication::translate("QSQLiteDriver", failure), run.error().databaseText(),
                      QSqlError::TransactionError, run.error().nativeErrorCode());
    return TransactionRun::Failed;
}

// False when SQLite has no transaction open on the connection: a failure (a full disk, an
// input/output error) may roll the whole transaction back itself, after which a ROLLBACK only
// fails. True for any other database, and while one is open.
bool transactionOpen(Database& database)
{
    if (database.type() != SqliteDatabaseType)
        return true;
    sqlite3* handle = SqliteTableDump::handleOf(database.connection());
    return !handle || sqlite3_get_autocommit(handle) == 0;
}

// A write SQLite could not make to the database's own file (a full disk met while the
// transaction's changes spilled into it) leaves part of the transaction in the file and the
// journal that undoes it beside the file, which SQLite plays back only when the file is next read.
// Once the transaction has ended, the file is read at once: the file alone is then as it was
// before the user is told, whatever happens to the journal afterwards.
void playBackLeftJournal(Database& database)
{
    if (database.type() != SqliteDatabaseType || !SqliteWriteTrace::takeRefusedDatabaseFileWrite())
        return;
    QSqlQuery read(database.connection());
    read.setForwardOnly(true);
    read.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

// Notes and reports a BEGIN or COMMIT the database refused: as the database held by another
// program when it was, as a database that cannot be written when it cannot, otherwise with the
// text given; a refusal of every change is handed to the thread's StoreRefusal::Gathering.
void reportTransactionRefusal(const QSqlError& refusal, const QSqlDriver* driver, const QString& statement,
                              const QString& text)
{
    const StoreRefusal::Kind kind = StoreRefusal::note(refusal, driver);
    if (StoreRefusal::gather(kind, statement, refusal))
        return;
    // A refusal of every change (held, full, read-only, failing) is told as a statement's is,
    // in the program's own sentence; any other failure in the text given.
    if (StoreRefusal::refusesEveryChange(kind))
        SqlQuery::reportError(kind, statement, refusal);
    else
        Zv::showCritical(768, text, __FILE__, __LINE__);
}

// A write transaction on SQLite takes the file's write lock at once: the wait for another
// program happens here, before any read lock is taken. (SQLite does not wait for a connection
// that holds a read lock and asks to write, so a transaction that read first would be refused
// at once.)
const KeptStatement& beginStatement()
{
    static const KeptStatement statement(QStringLiteral("BEGIN IMMEDIATE"));
    return statement;
}

// A transaction without any lock, which nothing refuses: the work of a scope whose write
// transaction was refused runs in it and is rolled back.
const KeptStatement& beginToDiscardStatement()
{
    static const KeptStatement statement(QStringLiteral("BEGIN DEFERRED"));
    return statement;
}

const KeptStatement& commitStatement()
{
    static const KeptStatement statement(QStringLiteral("COMMIT"));
    return statement;
}

const KeptStatement& rollbackStatement()
{
    static const KeptStatement statement(QStringLiteral("ROLLBACK"));
    return statement;
}

// The columns of each program table that the schema check reads.
QString checkStatement(const QString& table)
{
    static const QMap<QString, QString> columns = {
        {QStringLiteral("AppliedPart"), QStringLiteral("Id,AssetId,Name,ConnectionClass,Connection,NumConnections")},
        {QStringLiteral("Asset"), QStringLiteral("Id,Name,Description,ServiceCode,SerialNo,LocationId,EquipmentId,"
                                                 "LatestResultSetId,RetestPeriod,RetestDate,DeletedLocation")},
        {QStringLiteral("Client"), QStringLiteral("Id,Name")},
        {QStringLiteral("Equipment"), QStringLiteral("Id,Manufacturer,Model,SerialNo,EquipmentClass")},
        {QStringLiteral("GlobalTestSequence"), QStringLiteral("Id,Name,EquipmentClass,Data")},
        {QStringLiteral("Instrument"), QStringLiteral("Id,InstrumentType,SerialNo,CalibrationDate,FirmwareVersion,"
                                                      "BaudRate,DataBits,Parity,StopBits")},
        {QStringLiteral("Location"), QStringLiteral("Id,SiteId,Name")},
        {QStringLiteral("Result"), QStringLiteral("Id,ResultSetId,TestId,Status,ResultLimit,Result,ResultACDC,"
                                                  "ResultGreaterThan,SingleFaultCondition,MainsPolarity,"
                                                  "PatientConnection,PatientAuxConnection,CustomName,CustomUnits")},
        {QStringLiteral("ResultSet"), QStringLiteral("Id,OverallResult,Date,RetestPeriod,TestType,TestMode,AssetId,"
                                                     "SiteName,UserName,TestCode,ServiceCode,LocationName,AssetMake,"
                                                     "AssetModel,AssetDescription,AssetSerialNo,ClientName,Comments,"
                                                     "APModulesData,TestSequenceName,TestSequenceData,TesterType,"
                                                     "TesterSerialNo,CalibrationDate,FirmwareVersion,BaudRate,"
                                                     "DataBits,Parity,StopBits")},
        {QStringLiteral("Site"), QStringLiteral("Id,ClientId,Name")},
        {QStringLiteral("TestSequence"), QStringLiteral("Id,Name,AssetId,Data")},
    };
    return QStringLiteral("SELECT %1 FROM %2 WHERE Id=0").arg(columns.value(table), table);
}
} // namespace

Database* currentDatabase()
{
    // The current database's connection belongs to the GUI thread; a worker that reached for it
    // would run its statements on that connection. Stopped in every build.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        qFatal("currentDatabase() called off the GUI thread: a worker uses a database connection of its own");
    return g_currentDatabase;
}

void setCurrentDatabase(Database* database)
{
    if (database == g_currentDatabase)
        return; // making the current database current again must not delete it
    delete g_currentDatabase;
    g_currentDatabase = database;
}

Database::Database(int type)
    : QObject(nullptr)
    , m_sqlStatus(true)
    , m_ownerThread(QThread::currentThread())
    , m_type(type)
    , m_inTransaction(false)
    , m_serial(g_nextSerial.fetchAndAddOrdered(1) + 1)
{
}

Database::~Database()
{
    m_reusableByNumber.clear();
    m_reusable.clear();
    m_unprepared.reset();
    const QString name = m_connection.connectionName();
    m_connection = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
    if (g_currentDatabase == this)
        g_currentDatabase = nullptr;
}

QString Database::connectionNameFor(const QString& base) const
{
    return QStringLiteral("%1#%2").arg(base).arg(m_serial);
}

QSqlDatabase& Database::connection()
{
    Q_ASSERT_X(QThread::currentThread() == m_ownerThread, "Database::connection",
               qPrintable(QStringLiteral("the connection \"%1\" is used from a thread that did not make it")
                              .arg(m_connectionName)));
    return m_connection;
}

void Database::setConnection(const QSqlDatabase& connection)
{
    Q_ASSERT(QThread::currentThread() == m_ownerThread);
    m_reusableByNumber.clear();
    m_reusable.clear();
    m_unprepared.reset();
    m_connection = connection;
    m_connectionName = connection.connectionName();
}

SqlQuery& Database::reusableQuery(const QString& statement)
{
    const auto found = m_reusable.find(statement);
    if (found != m_reusable.end()) {
        found->second->finish();
        return *found->second;
    }
    auto query = std::make_unique<SqlQuery>(connection());
    query->setForwardOnly(true);
    if (!query->prepare(statement)) {
        // Not kept, so that it is prepared again next time; running it shows the failure.
        m_unprepared = std::move(query);
        return *m_unprepared;
    }
    return *m_reusable.emplace(statement, std::move(query)).first->second;
}

SqlQuery& Database::reusableQuery(const KeptStatement& statement)
{
    const size_t number = size_t(statement.number());
    if (number < m_reusableByNumber.size() && m_reusableByNumber[number]) {
        SqlQuery& query = *m_reusableByNumber[number];
        query.finish();
        return query;
    }
    SqlQuery& query = reusableQuery(statement.text());
    if (&query != m_unprepared.get()) {
        if (number >= m_reusableByNumber.size())
            m_reusableByNumber.resize(number + 1, nullptr);
        m_reusableByNumber[number] = &query;
    }
    return query;
}

SqlQuery& Database::reusableInsert(const QString& table, const QStringList& columns)
{
    return reusableQuery(SqlQuery::insertStatement(table, columns, type()));
}

QString Database::connectionName() const
{
    return m_connectionName;
}

int Database::type() const
{
    return m_type;
}

bool Database::sqlStatus() const
{
    if (m_inTransaction)
        return m_sqlStatus;
    return !m_badActions.contains(WindowAction::current());
}

void Database::storeSqlStatus(bool good)
{
    if (m_inTransaction) {
        m_sqlStatus = good;
        return;
    }
    // What actions over, or those of the same depth before this one, left bad is gone with them.
    const WindowAction::Id action = WindowAction::current();
    m_badActions.erase(std::remove_if(m_badActions.begin(), m_badActions.end(),
                                      [&action](const WindowAction::Id& bad) {
                                          return bad.depth == action.depth || !WindowAction::isRunning(bad);
                                      }),
                       m_badActions.end());
    if (!good)
        m_badActions.append(action);
}

void Database::setSqlStatus(bool good)
{
    storeSqlStatus(good);
}

void Database::resetSqlStatus()
{
    logTrace(QStringLiteral("Database::resetSqlStatus"), __FILE__, __LINE__);
    m_sqlStatus = true;
    const bool inTransaction = m_inTransaction;
    m_inTransaction = false;
    storeSqlStatus(true);
    m_inTransaction = inTransaction;
}

bool Database::inTransaction() const
{
    return m_inTransaction;
}

bool Database::transaction()
{
    logTrace(QStringLiteral("Database::transaction"), __FILE__, __LINE__);
    // A full disk met from here on is told from this transaction's own writes.
    SqliteWriteTrace::clear();
    QSqlError error;
    TransactionRun direct = TransactionRun::NotDirect;
    // On the window's thread the wait for another program happens outside SQLite, between tries.
    const bool began = SqliteBusyWait::runWaitingForHolder(
        [this, &error, &direct]() {
            error = QSqlError();
            direct = runTransactionStatement(*this, beginStatement(), "Unable to begin transaction", error);
            bool began = false;
            if (direct == TransactionRun::NotDirect && type() == SqliteDatabaseType) {
                QSqlQuery begin(connection());
                began = begin.exec(beginStatement().text());
                error = begin.lastError();
            } else {
                began = direct == TransactionRun::NotDirect ? connection().transaction() : direct == TransactionRun::Ran;
            }
            // Each try's outcome is the status of this action, never of one that runs while it
            // waits.
            storeSqlStatus(began);
            return began;
        },
        [this, &error, &direct]() {
            return SqlQuery::isHeldByAnother(
                direct == TransactionRun::NotDirect && type() != SqliteDatabaseType ? connection().lastError() : error,
                connection().driver());
        });
    if (began) {
        m_inTransaction = true;
        m_sqlStatus = true;
    } else {
        const QSqlError refusal =
            direct == TransactionRun::NotDirect && type() != SqliteDatabaseType ? connection().lastError() : error;
        reportTransactionRefusal(refusal, connection().driver(), beginStatement().text(),
                                 //: Error report shown when the database refuses to start a transaction; %1 is the database error
                                 tr("Failed to start database transaction: %1").arg(refusal.text()));
    }
    logStatus("Database::transaction", began, __FILE__, __LINE__);
    return began;
}

bool Database::commit()
{
    logTrace(QStringLiteral("Database::commit"), __FILE__, __LINE__);
    QSqlError error;
    const TransactionRun direct =
        runTransactionStatement(*this, commitStatement(), "Unable to commit transaction", error);
    storeSqlStatus(direct == TransactionRun::NotDirect ? connection().commit() : direct == TransactionRun::Ran);
    const bool outcome = sqlStatus();
    if (!outcome) {
        const QSqlError refusal = direct == TransactionRun::NotDirect ? connection().lastError() : error;
        // A refused commit can leave the transaction open (SQLite keeps it when another program
        // holds the file); end it before the user is told, so that nothing of it is stored
        // later, by another commit or by a statement caught in it, and the file is let go while
        // the report is shown. One SQLite rolled back itself is ended already.
        if (transactionOpen(*this)
            && (direct == TransactionRun::NotDirect
                || runTransactionStatement(*this, rollbackStatement(), "Unable to rollback transaction", error)
                    == TransactionRun::NotDirect))
            connection().rollback();
        m_inTransaction = false;
        playBackLeftJournal(*this);
        reportTransactionRefusal(refusal, connection().driver(), QStringLiteral("COMMIT"),
                                 //: Error report shown when the database refuses to commit a transaction; %1 is the database error
                                 tr("Failed to commit database transaction: %1").arg(refusal.text()));
    }
    logStatus("Database::commit", outcome, __FILE__, __LINE__);
    m_inTransaction = false;
    resetSqlStatus();
    logStatus("Database::commit", sqlStatus(), __FILE__, __LINE__);
    return outcome;
}

bool Database::beginToDiscard()
{
    if (type() != SqliteDatabaseType || m_inTransaction)
        return false;
    QSqlError error;
    if (runTransactionStatement(*this, beginToDiscardStatement(), "Unable to begin transaction", error)
        != TransactionRun::Ran)
        return false;
    m_inTransaction = true;
    m_sqlStatus = true;
    return true;
}

bool Database::rollback()
{
    logTrace(QStringLiteral("Database::rollback"), __FILE__, __LINE__);
    if (!transactionOpen(*this)) {
        // SQLite rolled the transaction back itself when a statement failed: nothing is left
        // to roll back but what it left for the file's next read.
        m_inTransaction = false;
        playBackLeftJournal(*this);
        resetSqlStatus();
        logStatus("Database::rollback", sqlStatus(), __FILE__, __LINE__);
        return true;
    }
    QSqlError error;
    const TransactionRun direct =
        runTransactionStatement(*this, rollbackStatement(), "Unable to rollback transaction", error);
    const bool outcome = direct == TransactionRun::NotDirect ? connection().rollback() : direct == TransactionRun::Ran;
    if (!outcome)
        //: Error report shown when the database refuses to roll back a transaction; %1 is the database error
        Zv::showCritical(768, tr("Failed to rollback database transaction: %1")
                                  .arg((direct == TransactionRun::NotDirect ? connection().lastError() : error).text()),
                         __FILE__, __LINE__);
    m_inTransaction = false;
    playBackLeftJournal(*this);
    resetSqlStatus();
    logStatus("Database::rollback", sqlStatus(), __FILE__, __LINE__);
    return outcome;
}

bool Database::checkSchema()
{
    for (const QString& table : DatabaseSchema::programTables()) {
        QSqlQuery query(connection());
        if (!query.prepare(checkStatement(table)) || !query.exec())
            return false;
    }
    return true;
}

bool Database::version(int& major, int& minor, int& patch)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    const bool ran = query.exec(QStringLiteral("SELECT VersionMajor,VersionMinor,VersionPatch FROM MetaInfo ORDER BY "
                                               "((VersionMajor*1000)+(VersionMinor*100)+VersionPatch) DESC"));
    if (ran && query.next()) {
        major = query.value(0).toInt();
        minor = query.value(1).toInt();
        patch = query.value(2).toInt();
    }
    return ran;
}

int Database::schemaState()
{
    const int tables = tableCount();
    if (tables == 0)
        return SchemaNone;
    if (tables == DatabaseSchema::programTables().size())
        return SchemaComplete;
    return SchemaPartial;
}

bool Database::isSchemaUpToDate(int major, int minor, int patch, const QString& updatePattern)
{
    if (DatabaseSchema::scriptsFolder().isEmpty()) {
        DatabaseSchema::reportMissingScriptsFolder();
        return false;
    }
    for (const QFileInfo& script : DatabaseSchema::updateScripts(updatePattern)) {
        int scriptMajor = 0, scriptMinor = 0, scriptPatch = 0;
        DatabaseSchema::scriptVersion(script.fileName(), scriptMajor, scriptMinor, scriptPatch);
        if (DatabaseSchema::isLater(scriptMajor, scriptMinor, scriptPatch, major, minor, patch))
            return false;
    }
    return true;
}

void Database::setAssetTreeModel(QObject* model)
{
    if (AssetTreeListener* listener = qobject_cast<AssetTreeListener*>(model))
        listener->populate();
    m_assetTreeModel = model;
}

namespace {
// Calls the tree on its own thread: from a worker thread the call is queued to it, and it is
// dropped when the tree is gone by then.
void tellTree(QObject* model, std::function<void(AssetTreeListener&)> tell)
{
    if (!model)
        return;
    QMetaObject::invokeMethod(
        model,
        [model, tell]() {
            if (AssetTreeListener* listener = qobject_cast<AssetTreeListener*>(model))
                tell(*listener);
        },
        Qt::AutoConnection);
}
} // namespace

void Database::notifyAssetAdded(const AssetPlace& place)
{
    tellTree(m_assetTreeModel.data(), [place](AssetTreeListener& listener) { listener.addAssetPlace(place); });
}

void Database::notifyAssetAdded(int assetId)
{
    tellTree(m_assetTreeModel.data(), [assetId](AssetTreeListener& listener) { listener.addAssetLocation(assetId); });
}

void Database::notifyCurrentAssetAdded(const AssetPlace& place)
{
    if (Database* database = currentDatabase())
        database->notifyAssetAdded(place);
}

// The modal warning box of the version questions, on the main window.
int Database::runVersionBox(const QString& objectName, const QString& text, int buttons)
{
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    box.objectName = objectName;
    //: Title of the warning boxes that ask or tell the user about the opened database
    box.title = tr("Orvalis Warning");
    box.text = text;
    box.answers = buttons;
    return Zv::askUser(box);
}

bool Database::showVersionTooNewMessage(int major, int minor, int patch)
{
    runVersionBox(QStringLiteral("updateDB2MsgBox"),
                  //: Message box shown when the database is newer than the program; %1.%2.%3 is the database version
                  tr("Your Orvalis database is at version %1.%2.%3. This version of Orvalis is not compatible with "
                     "your database. Please update Orvalis to latest version!")
                      .arg(major)
                      .arg(minor)
                      .arg(patch),
                  Zv::UserQuestion::Ok);
    return false;
}

bool Database::askToUpdateSchema(int major, int minor, int patch)
{
    const int answer = runVersionBox(QStringLiteral("updateDBMsgBox"),
                                     //: Question shown when the database has an older layout that must be updated
                                     //: before it can be opened; %1.%2.%3 is the database version
                                     tr("Your Orvalis database is at version %1.%2.%3. To open the database it will need "
                                        "to be updated. Would you like to update it now?")
                                         .arg(major)
                                         .arg(minor)
                                         .arg(patch),
                                     Zv::UserQuestion::Yes | Zv::UserQuestion::No);
    if (answer == Zv::UserQuestion::Yes)
        return true;
    qDebug() << "User chose not to update database";
    return false;
}
