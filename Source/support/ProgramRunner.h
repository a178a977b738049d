#pragma once

#include <QString>
#include <QStringList>

class QProcess;
class QWidget;

namespace Zv {

// Runs an outside program that lies beside this program or on the search path: started with
// a list of arguments, each passed to it as it is (never through a shell), then waited for
// without a time limit. On the GUI thread the wait runs the event loop behind a modal busy
// dialog whose Cancel ends the program; elsewhere it blocks the calling thread. The start and
// the outcome are logged; an argument that holds one of the given secrets is logged as "***".
//
//     Zv::ProgramRunner runner(QStringLiteral("Tool.exe"));
//     runner.setSecrets({password});
//     const int code = runner.run({QStringLiteral("/check"), QStringLiteral("/key:") + password});
//     if (code == Zv::ProgramRunner::FailedToStart) ...
class ProgramRunner
{
public:
    // run() results that are no exit code.
    enum { FailedToStart = -1, Crashed = -2, Cancelled = -3 };

    // The object name of the busy dialog shown while run() waits on the GUI thread.
    static const char* busyDialogName();

    explicit ProgramRunner(const QString& programName);

    // The program's full path: beside this program's executable first, then on the search
    // path; empty when it is in neither place. A path with a folder is taken as it is.
    QString programPath() const;

    // Texts that must not reach the log; empty texts are ignored.
    void setSecrets(const QStringList& secrets);

    // The text of the busy dialog (a text naming the program when none is set) and the window
    // it belongs to.
    void setBusyText(const QString& text);
    void setBusyParent(QWidget* parent);

    // Starts the program and waits until it ends: its exit code, FailedToStart when it is
    // missing or could not be started, Crashed when it ended by a signal, Cancelled when the
    // user ended it from the busy dialog.
    int run(const QStringList& arguments);

    // Starts the program without waiting for it; false when it could not be started.
    bool startDetached(const QStringList& arguments = QStringList());

    // The arguments as they are logged.
    QString loggedArguments(const QStringList& arguments) const;

    // The folder looked in before the search path: this program's executable's folder unless
    // another is set (tests set one of their own).
    QString programFolder() const;
    void setProgramFolder(const QString& folder);

private:
    // programPath(), logging when there is none.
    QString locate() const;
    // Waits for the started program to end; true when the user ended it.
    bool waitWithBusyDialog(QProcess& process);

    QString m_name;
    QStringList m_secrets;
    QString m_busyText;
    QWidget* m_busyParent = nullptr;
    QString m_programFolder;
};

} // namespace Zv
