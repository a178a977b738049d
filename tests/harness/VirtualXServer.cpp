#include "VirtualXServer.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>
#include <QStringList>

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

namespace {
VirtualXServer* g_virtualXServer = nullptr;

void stopVirtualXServer()
{
    delete g_virtualXServer;
    g_virtualXServer = nullptr;
}
} // namespace

bool startVirtualXServer()
{
    g_virtualXServer = new VirtualXServer;
    qAddPostRoutine(stopVirtualXServer);
    if (!g_virtualXServer->start()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return false;
    }
    qputenv("DISPLAY", g_virtualXServer->display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}
