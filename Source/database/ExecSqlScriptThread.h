#pragma once

#include "database/ExecSqlScript.h"
#include "database/ProgressThread.h"

#include <QStringList>

#include <memory>

class Database;

// Runs schema or update scripts on a database behind the progress dialog, in one transaction on
// the worker's own connection.
class ExecSqlScriptThread : public ProgressThread
{
    Q_OBJECT
public:
    ExecSqlScriptThread(Database* database, const QString& scriptPath, QObject* parent);
    ExecSqlScriptThread(Database* database, const QStringList& scriptPaths, QObject* parent);

    // Work done after the scripts inside their transaction (ExecSqlScript::setLastStep); set
    // before exec().
    void setLastStep(ExecSqlScript::LastStep step, const QString& label);
    // The refusals of every change the job met (ExecSqlScript::endGathering), once exec() has
    // returned; null when the job did not start. Not taken, they are reported when the thread
    // object is deleted.
    StoreRefusal::Gathering* refusals() const;

protected:
    ThreadObject* createJob() override;
    void deleteJob(ThreadObject* job) override;

private:
    Database* m_database;
    QStringList m_scriptPaths;
    ExecSqlScript::LastStep m_lastStep;
    QString m_lastStepLabel;
    std::unique_ptr<StoreRefusal::Gathering> m_refusals;
};
