/*
 * Hosts the script job in a progress thread. Scripts and last step are kept here until createJob()
 * passes them to a new job, and deleteJob() takes the gathered refusals back before the job is
 * destroyed, so they outlive it.
 */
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

// Has to be called before createJob(), which copies the step; a later call does not reach a job
// already made.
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

// Null until deleteJob() has run, and also when the job never started. The thread object keeps
// ownership.
StoreRefusal::Gathering* ExecSqlScriptThread::refusals() const
{
    return m_refusals.get();
}

void ExecSqlScriptThread::deleteJob(ThreadObject* job)
{
    // On the job's thread, where it gathered them.
    m_refusals = static_cast<ExecSqlScript*>(job)->endGathering();
    delete job;
}
