/*
 * Drives the sqlite3 command-line tool with script files and reads database contents back through
 * Qt for comparison. runSqlite() is the common path to runProgram(); freshSchemaFile() and
 * timedSqlite() add the error output, and the latter also the CPU sample. queryLines() turns
 * results into text lines that sameContents() can compare.
 */
#include "SqliteTool.h"

#include "ProgramRun.h"
#include "Samples.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cstdio>

bool runSqlite(const QString& sqlite, const QString& dbFile, const QString& scriptFile, QString* error, double* ms,
               double* cpuMs, const QString& outputFile)
{
    // The script is fed on standard input; -bail stops the tool at the first error, so a failed
    // statement ends the run with a nonzero status.
    const double taken = runProgram(sqlite, {QStringLiteral("-batch"), QStringLiteral("-bail"), dbFile}, scriptFile,
                                    outputFile, error, cpuMs);
    if (ms)
        *ms = taken;
    return taken >= 0;
}

bool freshSchemaFile(const QString& sqlite, const QString& dbFile, const QString& schemaFile)
{
    // sqlite3 would open an existing file and run the schema on top of its old tables.
    QFile::remove(dbFile);
    QString error;
    if (runSqlite(sqlite, dbFile, schemaFile, &error))
        return true;
    std::fprintf(stderr, "schema: %s\n", qPrintable(error));
    return false;
}

double timedSqlite(const QString& sqlite, const QString& dbFile, const QString& scriptFile, Samples* cpu)
{
    QString error;
    double ms = -1;
    double cpuMs = 0;
    if (!runSqlite(sqlite, dbFile, scriptFile, &error, &ms, &cpuMs)) {
        std::fprintf(stderr, "sqlite3: %s\n", qPrintable(error));
        return -1;
    }
    cpu->add(cpuMs);
    return ms;
}

bool sameContents(const QStringList& ours, const QStringList& peer)
{
    if (ours == peer)
        return true;
    std::fprintf(stderr, "the two files differ:\n%s\n--\n%s\n", qPrintable(ours.join(QLatin1Char('\n'))),
                 qPrintable(peer.join(QLatin1Char('\n'))));
    return false;
}

bool writeScript(const QString& file, const QString& text)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // write() counts bytes, so the comparison is with the UTF-8 size, not the number of
    // characters.
    return out.write(text.toUtf8()) == text.toUtf8().size();
}

QStringList queryLines(const QString& dbFile, const QStringList& statements)
{
    QStringList out;
    {
        // The inner scope destroys the query and the connection before removeDatabase(), which
        // warns and breaks queries when the connection is still in use.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        connection.setDatabaseName(dbFile);
        connection.open();
        QSqlQuery query(connection);
        for (const QString& statement : statements) {
            query.exec(statement);
            while (query.next()) {
                QStringList row;
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i).toString();
                out << row.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return out;
}
