#pragma once

#include "database/StoreRefusal.h"
#include "database/ThreadObject.h"

#include <QStringList>

#include <functional>
#include <memory>

class Database;
class ThreadDatabaseConnection;
class QFile;
class QTextStream;

// Runs SQL script files, one after the other, statement by statement inside one transaction on
// a connection of its own, cloned from the database's on the thread that starts the job. A
// statement ends on a line whose last character is ";"; empty lines are skipped. The
// transaction is committed when the last statement of the last script has run and the last
// step, when there is one, has done its work; a statement or a last step that fails ends the job
// (reported), and an ended or aborted job rolls everything back. A refusal of every change (a full
// disk, a file that cannot be written, another program holding it) is gathered from the job's
// start (StoreRefusal::Gathering) for whoever runs the job to tell in its own words.
class ExecSqlScript : public ThreadObject
{
    Q_OBJECT
public:
    ExecSqlScript(const QStringList& scriptPaths, Database* database);
    ExecSqlScript(const QString& scriptPath, Database* database);
    ~ExecSqlScript() override;

    // Work done on the job's connection after the scripts, inside their transaction, telling how
    // far it has come (0 to 1); false (reported by the step) rolls everything back. While it
    // runs, the progress shows the label on its information line and the second half of the
    // bar, the scripts having filled the first.
    using StepProgress = std::function<void(float)>;
    using LastStep = std::function<bool(Database&, const StepProgress&)>;
    void setLastStep(LastStep step, const QString& label);

    bool start() override;
    bool onIdle() override;

    // Stops gathering the refusals the job met and hands them over (null when the job never
    // started); called on the job's thread once it has ended. Not taken, they are reported when
    // the job is deleted.
    std::unique_ptr<StoreRefusal::Gathering> endGathering();

    // Reads the statements of a script file in order.
    class Reader
    {
    public:
        explicit Reader(const QString& path);
        ~Reader();
        // False (reported, code 513) when the file cannot be read.
        bool open();
        // The next statement; false at the end of the file.
        bool next(QString& statement);
        qint64 size() const;

    private:
        QString m_path;
        std::unique_ptr<QFile> m_file;
        std::unique_ptr<QTextStream> m_stream;
    };

    // Runs one statement of a script on the connection; a failure is reported (code 3), a
    // refusal of every change as SqlQuery::reportError reports it.
    static bool runStatement(Database& database, const QString& statement);

private:
    bool openNextScript();
    // The part of the progress the scripts fill: all of it, half with a last step.
    float scriptsShare() const;
    bool runLastStep();
    void fail();

    Database* m_database;
    QStringList m_scriptPaths;
    LastStep m_lastStep;
    QString m_lastStepLabel;
    int m_scriptIndex;
    std::unique_ptr<ThreadDatabaseConnection> m_connection;
    std::unique_ptr<Reader> m_reader;
    qint64 m_charactersDone;
    qint64 m_totalSize;
    std::unique_ptr<StoreRefusal::Gathering> m_gathering;
};
