#include "database/ExecSqlScript.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"

#include "support/MessageHandler.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

ExecSqlScript::ExecSqlScript(const QString& scriptPath, Database* database)
    : m_database(database)
    , m_scriptPath(scriptPath)
    , m_file(nullptr)
    , m_stream(nullptr)
    , m_charactersDone(0)
    , m_fileSize(0)
    , m_transaction(new DatabaseTransaction(database))
{
}

ExecSqlScript::~ExecSqlScript()
{
    delete m_stream;
    delete m_file;
    delete m_transaction;
}

bool ExecSqlScript::start()
{
    m_file = new QFile(m_scriptPath);
    if (!m_file->open(QIODevice::ReadOnly | QIODevice::Text)) {
        //: Error report shown when a database script file cannot be opened; %1 is the file, %2 the reason
        fail(tr("The database script %1 cannot be opened: %2")
                 .arg(QDir::toNativeSeparators(m_scriptPath), m_file->errorString()),
             513);
        return false;
    }
    m_stream = new QTextStream(m_file);
    m_stream->setCodec("UTF-8");
    m_charactersDone = 0;
    m_fileSize = m_file->size();
    setIdleTimerActive(true);
    return true;
}

bool ExecSqlScript::onIdle()
{
    QString statement;
    while (!m_stream->atEnd()) {
        const QString line = m_stream->readLine();
        if (line.isEmpty())
            continue;
        statement += line + QLatin1Char('\n');
        if (!line.endsWith(QLatin1Char(';')))
            continue;
        QSqlQuery query(m_database->connection());
        if (!query.exec(statement)) {
            //: Error report shown when a statement of a database script fails; %1 is the statement, %2 the database
            //: error
            fail(tr("command: %1, error: %2").arg(statement, query.lastError().text()), 3);
            return false;
        }
        m_charactersDone += statement.length();
        emit updateProgress(m_fileSize > 0 ? float(m_charactersDone) / float(m_fileSize) : 1.0f);
        return true;
    }
    emit done();
    return false;
}

void ExecSqlScript::fail(const QString& text, int code)
{
    // The transaction rolls back when the job is deleted; the host stops on abort().
    m_database->setSqlStatus(false);
    Zv::showCritical(code, text, __FILE__, __LINE__);
    emit abort();
}
