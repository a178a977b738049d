#pragma once

#include "database/ThreadObject.h"

class Database;
class DatabaseTransaction;
class QFile;
class QTextStream;

// Runs one SQL script file statement by statement inside one transaction. A statement ends on
// a line whose last character is ";"; empty lines are skipped. A statement that fails ends the
// job: it is reported, and the transaction is rolled back.
class ExecSqlScript : public ThreadObject
{
    Q_OBJECT
public:
    ExecSqlScript(const QString& scriptPath, Database* database);
    ~ExecSqlScript() override;

    bool start() override;
    bool onIdle() override;

private:
    void fail(const QString& text, int code);

    Database* m_database;
    QString m_scriptPath;
    QFile* m_file;
    QTextStream* m_stream;
    qint64 m_charactersDone;
    qint64 m_fileSize;
    DatabaseTransaction* m_transaction;
};
