#pragma once

#include <QString>
#include <QStringList>

namespace Zv {

// Runs an outside program that lies beside this program or on the search path: started with
// a list of arguments, each passed to it as it is (never through a shell), then waited for on
// the calling thread without a time limit and without processing events. The start and the
// outcome are logged; an argument that holds one of the given secrets is logged as "***".
//
//     Zv::ProgramRunner runner(QStringLiteral("Tool.exe"));
//     runner.setSecrets({password});
//     const int code = runner.run({QStringLiteral("/check"), QStringLiteral("/key:") + password});
//     if (code == Zv::ProgramRunner::FailedToStart) ...
class ProgramRunner
{
public:
    // run() results that are no exit code.
    enum { FailedToStart = -1, Crashed = -2 };

    explicit ProgramRunner(const QString& programName);

    // The program's full path: beside this program's executable first, then on the search
    // path; empty when it is in neither place. A path with a folder is taken as it is.
    QString programPath() const;

    // Texts that must not reach the log; empty texts are ignored.
    void setSecrets(const QStringList& secrets);

    // Starts the program and waits until it ends: its exit code, FailedToStart when it is
    // missing or could not be started, Crashed when it ended by a signal.
    int run(const QStringList& arguments);

    // Starts the program without waiting for it; false when it could not be started.
    bool startDetached(const QStringList& arguments = QStringList());

    // The arguments as they are logged.
    QString loggedArguments(const QStringList& arguments) const;

private:
    // programPath(), logging when there is none.
    QString locate() const;

    QString m_name;
    QStringList m_secrets;
};

} // namespace Zv
