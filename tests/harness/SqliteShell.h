#pragma once

#include <QProcess>
#include <QString>

// Another program on a SQLite file: the sqlite3 command-line shell in a process of its own, fed
// statements on its input. A test holds the file with it ("BEGIN IMMEDIATE", "BEGIN
// EXCLUSIVE") as a second program would, and lets go ("ROLLBACK") when the test says so, from
// any point of the code under test (a hook of the code's own), never after a time.
class SqliteShell
{
public:
    // False where no sqlite3 shell is installed (the test then skips).
    static bool available();

    explicit SqliteShell(const QString& file);
    ~SqliteShell();
    SqliteShell(const SqliteShell&) = delete;
    SqliteShell& operator=(const SqliteShell&) = delete;

    bool isRunning() const;
    // Runs the statements (each ending with ';') and returns once the shell has run them: what
    // the shell wrote meanwhile (its errors), empty when they ran.
    QString run(const QString& statements);

private:
    QProcess m_process;
    int m_marks = 0;
};
