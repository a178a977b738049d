#include "database/ExecSqlScriptThread.h"

#include "database/ExecSqlScript.h"

#include <QCoreApplication>

ExecSqlScriptThread::ExecSqlScriptThread(Database* database, const QString& scriptPath, QObject* parent)
    : ExecSqlScriptThread(database, QStringList{scriptPath}, parent)
{
}

ExecSqlScriptThread::ExecSqlScriptThread(Database* database, const QStringList& scriptPaths, QObject* parent)
    : ProgressThread(QCoreApplication::translate("ExecSqlScriptThread", "Creating New Database ...",
                                                 "Title of the progress dialog when creating a new database"),
                     parent)
    , m_database(database)
    , m_scriptPaths(scriptPaths)
{
}

void ExecSqlScriptThread::setLastStep(ExecSqlScript::LastStep step)
{
    m_lastStep = std::move(step);
}

ThreadObject* ExecSqlScriptThread::createJob()
{
    auto* job = new ExecSqlScript(m_scriptPaths, m_database);
    job->setLastStep(m_lastStep);
    return job;
}

void ExecSqlScriptThread::deleteJob(ThreadObject* job)
{
    delete job;
}
