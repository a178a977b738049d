#pragma once

#include "database/ThreadObject.h"

#include <QSqlRecord>
#include <QStringList>

class QTextStream;
class SqlQuery;

// Writes the current database to a text stream as one SQL script: a header comment, the back
// end's full schema script, then every row of the program tables as INSERT lines inside one
// transaction. One table start, one row or one table end per step, so that the progress dialog
// shows progress and an abort stops the job between two rows; an aborted script has no COMMIT
// line. The caller owns the stream and its device.
class ExportDatabase : public ThreadObject
{
    Q_OBJECT
public:
    explicit ExportDatabase(QTextStream* stream);
    ~ExportDatabase() override;

    // False, with nothing written, when no database is open.
    bool start() override;
    bool onIdle() override;

    // The exported tables, parents before the rows that refer to them.
    static QStringList tableOrder();
    // Sets the script's encoding (UTF-8) and writes the header comment naming the database.
    static void beginScript(QTextStream* stream, const QString& databaseName);
    // The text as it may stand inside a /* */ comment: it can neither end one nor open a
    // nested one.
    static QString commentText(const QString& text);

private:
    void reportProgress();

    QTextStream* m_stream;
    int m_tableIndex;
    QString m_table;
    SqlQuery* m_query;
    QSqlRecord m_record;
    int m_rowsWritten;
    int m_totalRows;
    int m_lastPercent;
};
