/*
 * Runs script files as a job driven by idle calls, with one transaction around all of them.
 * start() opens the connection, the first script and the transaction, then switches the idle timer
 * on. Each onIdle() runs one statement, moving to the next file when one is used up; after the
 * last file it runs the optional last step and commits. Every failure in start() or onIdle() goes
 * through fail(), which rolls back and emits abort(), whereas success ends with done().
 */
#include "database/ExecSqlScript.h"

#include "database/Database.h"
#include "database/SqlQuery.h"
#include "database/ThreadDatabaseConnection.h"

#include "support/MessageHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

ExecSqlScript::Reader::Reader(const QString& path)
    : m_path(path)
{
}

ExecSqlScript::Reader::~Reader() = default;

bool ExecSqlScript::Reader::open()
{
    m_file = std::make_unique<QFile>(m_path);
    if (!m_file->open(QIODevice::ReadOnly | QIODevice::Text)) {
        //: Error report shown when a database script file cannot be opened; %1 is the file, %2 the reason
        Zv::showCritical(513, tr("The database script %1 cannot be opened: %2")
                                  .arg(QDir::toNativeSeparators(m_path), m_file->errorString()),
                         __FILE__, __LINE__);
        return false;
    }
    // The stream keeps only a plain pointer to the file, so the file must outlive it; m_stream is
    // declared after m_file and is therefore destroyed first.
    m_stream = std::make_unique<QTextStream>(m_file.get());
    m_stream->setCodec("UTF-8");
    return true;
}

bool ExecSqlScript::Reader::next(QString& statement)
{
    statement.clear();
    while (!m_stream->atEnd()) {
        const QString line = m_stream->readLine();
        if (line.isEmpty())
            continue;
        // readLine() strips the line end, so it is put back; without it a "--" comment would
        // swallow the line after it. The lines "CREATE TABLE T(" and "A INT);" come out as one
        // statement, while a ";" followed by a blank does not end one.
        statement += line + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';')))
            return true;
    }
    // A last statement without its ";" is not run.
    return false;
}

qint64 ExecSqlScript::Reader::size() const
{
    return QFileInfo(m_path).size();
}

bool ExecSqlScript::runStatement(Database& database, const QString& statement)
{
    QSqlQuery query(database.connection());
    if (query.exec(statement))
        return true;
    // A full disk, a file that cannot be written or another program holding it is no fault of the
    // script's nor of the database's.
    const QSqlDriver* driver = database.connection().driver();
    if (StoreRefusal::refusesEveryChange(StoreRefusal::kindOf(query.lastError(), driver))) {
        SqlQuery::reportError(statement, query.lastError(), driver);
        return false;
    }
    //: Error report shown when a statement of a database script fails; %1 is the statement, %2 the database error
    Zv::showCritical(3, tr("command: %1, error: %2").arg(statement, query.lastError().text()), __FILE__, __LINE__);
    return false;
}

ExecSqlScript::ExecSqlScript(const QStringList& scriptPaths, Database* database)
    : m_database(database)
    , m_scriptPaths(scriptPaths)
    , m_scriptIndex(0)
    , m_charactersDone(0)
    , m_totalSize(0)
{
}

ExecSqlScript::ExecSqlScript(const QString& scriptPath, Database* database)
    : ExecSqlScript(QStringList{scriptPath}, database)
{
}

ExecSqlScript::~ExecSqlScript()
{
    m_reader.reset();
    // Whatever did not run to its end leaves nothing behind.
    if (m_connection && m_connection->inTransaction())
        m_connection->rollback();
}

std::unique_ptr<StoreRefusal::Gathering> ExecSqlScript::endGathering()
{
    if (m_gathering)
        m_gathering->stop();
    // Ownership leaves the job here, so a second call returns null and the destructor finds
    // nothing left to report.
    return std::move(m_gathering);
}

void ExecSqlScript::setLastStep(LastStep step, const QString& label)
{
    m_lastStep = std::move(step);
    m_lastStepLabel = label;
}

bool ExecSqlScript::start()
{
    // Made before the connection, so that a refusal met while opening it is gathered too.
    m_gathering = std::make_unique<StoreRefusal::Gathering>();
    m_connection = std::make_unique<ThreadDatabaseConnection>(*m_database, QStringLiteral("ExecSqlScript"));
    if (!m_connection->isOpen()) {
        //: Error report shown when the database cannot be opened to run a script; %1 is the database error
        Zv::showCritical(513, tr("The database cannot be opened to run its scripts: %1").arg(m_connection->openError()),
                         __FILE__, __LINE__);
        fail();
        return false;
    }
    for (const QString& path : qAsConst(m_scriptPaths))
        m_totalSize += QFileInfo(path).size();
    // The script is opened first; when that fails no transaction has begun, and fail() has nothing
    // to roll back.
    if (!openNextScript() || !m_connection->transaction()) {
        fail();
        return false;
    }
    setIdleTimerActive(true);
    return true;
}

bool ExecSqlScript::openNextScript()
{
    m_reader.reset();
    // True with m_reader left null means that no script remains, which is what ends the loop in
    // onIdle(); false means a script could not be opened.
    if (m_scriptIndex == m_scriptPaths.size())
        return true;
    m_reader = std::make_unique<Reader>(m_scriptPaths.at(m_scriptIndex++));
    return m_reader->open();
}

// True asks for another call, false ends the job. The loop goes round only to step over the end of
// a file, so a call runs at most one statement.
bool ExecSqlScript::onIdle()
{
    QString statement;
    while (m_reader) {
        if (m_reader->next(statement)) {
            if (!runStatement(*m_connection, statement)) {
                fail();
                return false;
            }
            // Characters are counted against a total in bytes and skipped lines are left out, so
            // the progress is an estimate. With a last step set, 50 of 200 gives 0.5 * 0.25 =
            // 0.125.
            m_charactersDone += statement.length();
            emit updateProgress(scriptsShare() * (m_totalSize > 0 ? float(m_charactersDone) / float(m_totalSize) : 1.0f));
            return true;
        }
        if (!openNextScript()) {
            fail();
            return false;
        }
    }
    // The last step must come before the commit, so that its failure still undoes the scripts'
    // work.
    if ((m_lastStep && !runLastStep()) || !m_connection->commit()) {
        fail();
        return false;
    }
    emit done();
    return false;
}

float ExecSqlScript::scriptsShare() const
{
    return m_lastStep ? 0.5f : 1.0f;
}

bool ExecSqlScript::runLastStep()
{
    const float start = scriptsShare();
    emit setInfo(1, m_lastStepLabel);
    emit updateProgress(start);
    return m_lastStep(*m_connection, [this, start](float fraction) {
        // Maps the step's own 0 to 1 onto the rest of the bar: starting at 0.5, a fraction of 0.4
        // shows 0.7, and 1.3 is cut to 1.
        emit updateProgress(start + (1.0f - start) * qBound(0.0f, fraction, 1.0f));
    });
}

// Also serves failures before the connection opened or the transaction began, hence both checks.
// The rollback precedes the signal, so whoever hears abort() finds the changes undone.
void ExecSqlScript::fail()
{
    if (m_connection && m_connection->inTransaction())
        m_connection->rollback();
    // The host stops on abort().
    emit abort();
}
