#include "VirtualXServer.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

namespace {
VirtualXServer* g_programServer = nullptr;

void stopProgramServer()
{
    delete g_programServer;
    g_programServer = nullptr;
}
} // namespace

VirtualXServer::~VirtualXServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool VirtualXServer::start(const QString& screen)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return false;
    m_process.start(program, QStringList() << QStringLiteral("-displayfd") << QStringLiteral("1") << QStringLiteral("-screen")
                                           << QStringLiteral("0") << screen << QStringLiteral("-nolisten")
                                           << QStringLiteral("tcp") << QStringLiteral("-br"));
    if (!m_process.waitForStarted(30000))
        return false;
    QByteArray number;
    while (!number.contains('\n')) {
        if (!m_process.waitForReadyRead(60000))
            return false;
        number += m_process.readAllStandardOutput();
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool VirtualXServer::startForTestProgram(const QString& screen)
{
    g_programServer = new VirtualXServer;
    qAddPostRoutine(stopProgramServer);
    if (!g_programServer->start(screen)) {
        std::fprintf(stderr, "Xvfb could not be started\n");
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
