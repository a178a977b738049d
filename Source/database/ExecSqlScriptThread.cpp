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

void ExecSqlScriptThread::setLastStep(ExecSqlScript::LastStep step, const QString& label)
{
    m_lastStep = std::move(step);
    m_lastStepLabel = label;
}

ThreadObject* ExecSqlScriptThread::createJob()
{
    auto* job = new ExecSqlScript(m_scriptPaths, m_database);
    job->setLastStep(m_lastStep, m_lastStepLabel);
    return job;
}

void ExecSqlScriptThread::deleteJob(ThreadObject* job)
{
    delete job;
}
