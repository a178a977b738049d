/*
 * Finds an outside program, starts it and logs each stage through OrvalisMsg. run() waits and
 * returns the exit code or one of the special results FailedToStart, Cancelled and Crashed, while
 * startDetached() reports just whether the start worked. Both go through locate() and log the
 * arguments through loggedArguments(), so setSecrets() has to be called before them for passwords
 * to be masked. On the GUI thread the wait runs an event loop under a busy dialog, so other events
 * are handled while run() has not yet returned.
 */
#include "support/ProgramRunner.h"

#include "support/OrvalisMsg.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QThread>

namespace Zv {

namespace {
void logInfo(const QString& text)
{
    // Code 0 has no text in OrvalisMsg::codeText, so the report carries just the text given here.
    OrvalisMsg::instance()->info(0, text, __FILE__, __LINE__);
}

void programRunnerLogWarning(const QString& text)
{
    OrvalisMsg::instance()->warning(0, text, __FILE__, __LINE__);
}

bool isRunnable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}
} // namespace

ProgramRunner::ProgramRunner(const QString& programName)
    : m_name(programName)
{
}

QString ProgramRunner::programPath() const
{
    if (m_name.isEmpty())
        return QString();
    // A name with a separator is taken as a path and checked there alone; a relative one counts
    // from the current directory. A bare name is tried in the program folder first and then on the
    // search path, so a copy beside the program wins.
    if (m_name.contains(QLatin1Char('/')) || m_name.contains(QDir::separator()))
        return isRunnable(m_name) ? QFileInfo(m_name).absoluteFilePath() : QString();
    const QString folder = programFolder();
    if (!folder.isEmpty()) {
        const QString beside = folder + QLatin1Char('/') + m_name;
        if (isRunnable(beside))
            return beside;
    }
    return QStandardPaths::findExecutable(m_name);
}

QString ProgramRunner::programFolder() const
{
    if (!m_programFolder.isEmpty())
        return m_programFolder;
    // Qt knows the program's directory only once an application object exists.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void ProgramRunner::setProgramFolder(const QString& folder)
{
    m_programFolder = folder;
}

QString ProgramRunner::locate() const
{
    const QString path = programPath();
    if (path.isEmpty())
        programRunnerLogWarning(QStringLiteral("ProgramRunner: %1 was found neither beside the program nor on the search path").arg(m_name));
    return path;
}

void ProgramRunner::setSecrets(const QStringList& secrets)
{
    m_secrets.clear();
    for (const QString& secret : secrets) {
        // Each string contains the empty one, so an empty secret would mask every argument in the
        // log.
        if (!secret.isEmpty())
            m_secrets << secret;
    }
}

QString ProgramRunner::loggedArguments(const QStringList& arguments) const
{
    QStringList shown;
    for (const QString& argument : arguments) {
        bool secret = false;
        for (const QString& s : m_secrets) {
            if (argument.contains(s)) {
                secret = true;
                break;
            }
        }
        // The whole argument is masked, not just the secret part: with the secret "pw", the
        // arguments -U, sa and -Ppw are logged as "[-U] [sa] ***".
        shown << (secret ? QStringLiteral("***") : QLatin1Char('[') + argument + QLatin1Char(']'));
    }
    return shown.join(QLatin1Char(' '));
}

int ProgramRunner::run(const QStringList& arguments)
{
    const QString path = locate();
    if (path.isEmpty())
        return FailedToStart;
    // Passing both strings in one arg call replaces the markers in a single pass, so a "%2" inside
    // the path is left as it is.
    logInfo(QStringLiteral("ProgramRunner: starting %1 %2").arg(path, loggedArguments(arguments)));
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // The program writes where this one does; nothing is collected.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QIODevice::WriteOnly);
    if (!process.waitForStarted(-1)) {
        programRunnerLogWarning(QStringLiteral("ProgramRunner: %1 failed to start: %2").arg(path, process.errorString()));
        return FailedToStart;
    }
    // Closing the pipe at once gives a program that reads its standard input an end of file
    // instead of an endless wait.
    process.closeWriteChannel();
    // Tested before the exit status, because a killed program can also show up as a crash and
    // would then be reported as Crashed.
    if (waitWithBusyDialog(process)) {
        programRunnerLogWarning(QStringLiteral("ProgramRunner: %1 was ended by the user").arg(path));
        return Cancelled;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        programRunnerLogWarning(QStringLiteral("ProgramRunner: %1 ended abnormally: %2").arg(path, process.errorString()));
        return Crashed;
    }
    const int code = process.exitCode();
    logInfo(QStringLiteral("ProgramRunner: %1 ended with exit code %2").arg(path).arg(code));
    return code;
}

const char* ProgramRunner::busyDialogName()
{
    return "programBusyDialog";
}

void ProgramRunner::setBusyText(const QString& text)
{
    m_busyText = text;
}

void ProgramRunner::setBusyParent(QWidget* parent)
{
    m_busyParent = parent;
}

bool ProgramRunner::waitWithBusyDialog(QProcess& process)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a GUI, or on another thread, no dialog can be shown: the wait blocks without a time
    // limit and cannot be cancelled.
    if (!app || QThread::currentThread() != app->thread()) {
        process.waitForFinished(-1);
        return false;
    }
    bool finished = false;
    bool cancelled = false;
    QEventLoop loop;
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, [&]() {
        finished = true;
        loop.quit();
    });
    const QString text = m_busyText.isEmpty()
        ? QCoreApplication::translate("ProgramRunner", "Waiting for %1 to finish...",
                                      "Busy dialog while an outside program runs; %1 is the program")
              .arg(m_name)
        : m_busyText;
    // A range of 0 to 0 makes the bar show activity without a percentage, as the program reports
    // no progress.
    QProgressDialog busy(text,
                         QCoreApplication::translate("ProgramRunner", "Cancel", "Button that ends the outside program"),
                         0, 0, m_busyParent);
    busy.setObjectName(QLatin1String(busyDialogName()));
    busy.setWindowTitle(QCoreApplication::applicationName());
    busy.setWindowModality(Qt::ApplicationModal);
    busy.setAutoClose(false);
    busy.setAutoReset(false);
    busy.setMinimumDuration(0);
    // Cancelling does not leave the loop itself; the wait goes on until the killed process has
    // reported its end, so run() does not destroy a process that is still running.
    QObject::connect(&busy, &QProgressDialog::canceled, &loop, [&]() {
        cancelled = true;
        // The finished signal ends the loop once the program is gone.
        process.kill();
    });
    busy.show();
    // A quit() made before exec() has no effect, so entering the loop after the program had
    // already finished would wait forever.
    if (!finished)
        loop.exec();
    busy.hide();
    return cancelled;
}

bool ProgramRunner::startDetached(const QStringList& arguments)
{
    const QString path = locate();
    if (path.isEmpty())
        return false;
    logInfo(QStringLiteral("ProgramRunner: starting %1 %2 without waiting").arg(path, loggedArguments(arguments)));
    // True means just that the program was started; its exit code is not seen here.
    if (!QProcess::startDetached(path, arguments)) {
        programRunnerLogWarning(QStringLiteral("ProgramRunner: %1 failed to start").arg(path));
        return false;
    }
    return true;
}

} // namespace Zv
