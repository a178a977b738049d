#pragma once

#include <QString>
#include <QStringList>

// Runs the statements of a script file through the sqlite3 command-line tool on a database
// file (batch mode, stopping at the first error). False with the tool's error text on failure.
bool runSqlite(const QString& sqlite, const QString& dbFile, const QString& scriptFile, QString* error);

// True when the two files' contents (one line per row) are the same; otherwise both are
// printed to stderr.
bool sameContents(const QStringList& ours, const QStringList& peer);
