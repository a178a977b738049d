#pragma once

// Another program holding a SQLite database: the sqlite3 shell (SqliteShell) started on the file,
// holding it in a transaction of its own until told to let go. "BEGIN IMMEDIATE" keeps every
// other writer out and lets readers in; "BEGIN EXCLUSIVE" keeps readers out as well.

#include "SqliteShell.h"

#include <QString>

class HoldingProgram
{
public:
    // Starts the shell on the file and begins the transaction with the statement given; error()
    // tells whether it holds the file.
    HoldingProgram(const QString& file, const QString& begin)
        : m_shell(file)
    {
        if (!SqliteShell::available())
            m_error = QStringLiteral("no sqlite3 tool on the PATH");
        else if (!m_shell.isRunning())
            m_error = QStringLiteral("the sqlite3 shell did not start");
        else
            m_error = m_shell.run(begin + QLatin1Char(';'));
    }
    ~HoldingProgram() { letGo(); }
    HoldingProgram(const HoldingProgram&) = delete;
    HoldingProgram& operator=(const HoldingProgram&) = delete;

    // Empty when the program holds the file, else why not.
    QString error() const { return m_error; }

    // Ends its transaction.
    void letGo()
    {
        if (m_error.isEmpty() && !m_letGo && m_shell.isRunning())
            m_shell.run(QStringLiteral("ROLLBACK;"));
        m_letGo = true;
    }

private:
    SqliteShell m_shell;
    QString m_error;
    bool m_letGo = false;
};
