#pragma once

#include <QString>
#include <QStringList>

// Runs the statements of a script file through the sqlite3 command-line tool on a database
// file (batch mode, stopping at the first error). False with the tool's error text on failure.
// The tool is started as runProgram starts a peer; *ms, when given, is the time it took, and
// *cpuMs its own CPU time. What the tool prints goes to the output file when one is named, else
// to the null device.
bool runSqlite(const QString& sqlite, const QString& dbFile, const QString& scriptFile, QString* error,
               double* ms = nullptr, double* cpuMs = nullptr, const QString& outputFile = QString());

// Removes the database file and makes it anew from the schema script, as a run into a new file of
// the schema needs before its clock starts; false, with the tool's error printed, on failure.
bool freshSchemaFile(const QString& sqlite, const QString& dbFile, const QString& schemaFile);

// Runs the script as runSqlite does and gives its time in milliseconds, its CPU time added to the
// samples; -1, with the tool's error printed, on failure.
class Samples;
double timedSqlite(const QString& sqlite, const QString& dbFile, const QString& scriptFile, Samples* cpu);

// Writes a script file whole; false when it cannot be written.
bool writeScript(const QString& file, const QString& text);

// Every row of each statement run on the database file, one line per row with its values
// joined by '|'; what two files must hold alike after a run.
QStringList queryLines(const QString& dbFile, const QStringList& statements);

// True when the two files' contents (one line per row) are the same; otherwise both are
// printed to stderr.
bool sameContents(const QStringList& ours, const QStringList& peer);
