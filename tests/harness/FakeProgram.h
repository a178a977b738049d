#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A stand-in for an outside program: a shell script of the given name in a folder of its own,
// put first on this process's search path (PATH) while the object lives. Each run records its
// arguments, exactly as received, and ends with the exit code the test chose.
class FakeProgram
{
public:
    explicit FakeProgram(const QString& name);
    ~FakeProgram();
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

    bool isValid() const { return m_valid; }
    QString folder() const { return m_dir.path(); }
    QString path() const;

    // Run n (from 0) ends with codes[n], a run past the list with its last code; 0 when empty.
    void setExitCodes(const QList<int>& codes);
    void setExitCode(int code) { setExitCodes({code}); }
    // Shell commands run before the exit; "$n" is the number of the run (from 0), "$dir" the
    // folder, "$@" the arguments.
    void setExtraCommands(const QString& commands);
    // Deletes the script: the program is missing.
    void remove();

    // The runs so far, each the list of its arguments.
    QList<QStringList> calls() const;
    int callCount() const { return calls().size(); }

private:
    bool writeScript();

    QTemporaryDir m_dir;
    QString m_name;
    QString m_extra;
    QByteArray m_oldPath;
    bool m_valid = false;
};
