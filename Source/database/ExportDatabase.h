#pragma once

#include "database/ThreadObject.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class Database;
class ThreadDatabaseConnection;
class QIODevice;
class QTextStream;
class SqlQuery;
class SqliteTableDump;

// Writes a database to a device as one SQL script in UTF-8: a header comment, the back end's
// full schema script, then every row of the program tables as INSERT lines inside one
// transaction. One table start, the rows of a few milliseconds or one table end per step, so
// that the progress dialog shows progress and an abort stops the job between two rows; an
// aborted script has no COMMIT line. The job reads through a connection of its own, cloned on
// the thread that starts it, and writes in blocks of 64 KB; a failed write ends the job. The
// caller owns the device for the whole run.
class ExportDatabase : public ThreadObject
{
    Q_OBJECT
public:
    // The database to export (see start() for none).
    ExportDatabase(QIODevice* output, Database* database);
    ~ExportDatabase() override;

    // False, with nothing written, when there is no database or it cannot be read.
    bool start() override;
    bool onIdle() override;

    // The exported tables, parents before the rows that refer to them.
    static QStringList tableOrder();
    // Writes the header comment naming the database.
    static void beginScript(QTextStream* stream, const QString& databaseName);
    // The text as it may stand inside a /* */ comment: it can neither end one nor open a
    // nested one.
    static QString commentText(const QString& text);

private:
    bool beginTable();
    bool writeRows();
    void endTable();
    void failTable(const QString& error);
    // Passes the buffered script on once it holds a block, or all of it; false when the
    // device refused it (the job then has ended).
    bool flushOutput(bool all);
    void reportProgress();

    Database* m_source;
    QIODevice* m_output;
    std::unique_ptr<ThreadDatabaseConnection> m_connection;
    QByteArray m_buffer;
    // The lines each table's rows stand between, made by the back end at the start.
    QStringList m_tableStarts;
    QStringList m_tableEnds;
    int m_tableIndex;
    QString m_table;
    bool m_inTable;
    std::unique_ptr<SqliteTableDump> m_dump;
    std::unique_ptr<SqlQuery> m_query;
    int m_rowsWritten;
    int m_totalRows;
    int m_lastPercent;
};
