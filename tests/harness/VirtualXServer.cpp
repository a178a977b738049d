/*
 * Runs Xvfb as a child process and, when asked, openbox on it. start() reads the display number
 * from Xvfb's output, and startWindowManager() passes it on through DISPLAY and waits for the
 * manager's ready line. startForTestProgram() keeps one such server in a file-level pointer until
 * the application ends. It sets variables that Qt reads while the application object is
 * constructed, so it has to run before that.
 */
#include "VirtualXServer.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

namespace {
// Owned here from startForTestProgram() until the application's post routine deletes it.
VirtualXServer* g_programServer = nullptr;

void stopProgramServer()
{
    delete g_programServer;
    g_programServer = nullptr;
}

// What the window manager prints once it has taken the screen over (its start-up command).
const char kManagerReady[] = "window-manager-ready";
} // namespace

VirtualXServer::~VirtualXServer()
{
    // The manager first: it would otherwise report the server's end.
    stop(m_windowManager);
    stop(m_process);
}

void VirtualXServer::stop(QProcess& process)
{
    // A manager that was never asked for is in this state too.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    // Collects the process after a kill; when it has already ended, this returns at once.
    process.waitForFinished(10000);
}

bool VirtualXServer::start(const QString& screen, WindowManager manager)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return false;
    // With -displayfd 1 the server picks a free display and writes its number and a newline to
    // standard output once it is ready.
    m_process.start(program, QStringList() << QStringLiteral("-displayfd") << QStringLiteral("1") << QStringLiteral("-screen")
                                           << QStringLiteral("0") << screen << QStringLiteral("-nolisten")
                                           << QStringLiteral("tcp") << QStringLiteral("-br"));
    if (!m_process.waitForStarted(30000))
        return false;
    QByteArray number;
    // The output can arrive in pieces, and only the newline shows that the number is complete: "1"
    // may be the start of "12". The time limit applies to each read.
    while (!number.contains('\n')) {
        if (!m_process.waitForReadyRead(60000))
            return false;
        number += m_process.readAllStandardOutput();
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return manager == NoWindowManager || startWindowManager();
}

bool VirtualXServer::startWindowManager()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (program.isEmpty())
        return false;
    // Only the manager's copy of the environment gets the new DISPLAY here; the test's own is left
    // as it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::SeparateChannels);
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    // Its start-up command runs once it manages the screen: frames drawn, extents and work area
    // published.
    m_windowManager.start(program, QStringList() << QStringLiteral("--sm-disable") << QStringLiteral("--startup")
                                                 << QStringLiteral("echo ") + QLatin1String(kManagerReady));
    if (!m_windowManager.waitForStarted(30000))
        return false;
    // Output is gathered because the ready line may be split between two reads.
    QByteArray output;
    while (!output.contains(kManagerReady)) {
        if (!m_windowManager.waitForReadyRead(60000))
            return false;
        output += m_windowManager.readAllStandardOutput();
    }
    return true;
}

bool VirtualXServer::startForTestProgram(const QString& screen, WindowManager manager)
{
    g_programServer = new VirtualXServer;
    // Registered before the start, so that a server that fails to come up is deleted as well.
    qAddPostRoutine(stopProgramServer);
    if (!g_programServer->start(screen, manager)) {
        std::fprintf(stderr, manager == NoWindowManager ? "Xvfb could not be started\n"
                                                        : "Xvfb with openbox could not be started\n");
        return false;
    }
    qputenv("DISPLAY", g_programServer->display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

bool startVirtualXServer()
{
    return VirtualXServer::startForTestProgram();
}

bool startVirtualXServerWithWindowManager()
{
    return VirtualXServer::startForTestProgram(QStringLiteral("1024x768x24"), VirtualXServer::WithWindowManager);
}
