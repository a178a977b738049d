#pragma once

#include "database/ProgressThread.h"

class Database;

// Runs one schema or update script on a database behind the progress dialog.
class ExecSqlScriptThread : public ProgressThread
{
    Q_OBJECT
public:
    ExecSqlScriptThread(Database* database, const QString& scriptPath, QWidget* parent);

protected:
    ThreadObject* createJob() override;
    void deleteJob(ThreadObject* job) override;

private:
    Database* m_database;
    QString m_scriptPath;
};
