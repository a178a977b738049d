#pragma once

#include "TestHarness.h"

#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb), on a display number it picks itself; ended with the object.
class VirtualXServer
{
public:
    ~VirtualXServer();

    // False when Xvfb is missing or does not come up.
    bool start(const QString& screen = QStringLiteral("1024x768x24"));
    // For a test program's preparation: starts a server of the program's own, ended with the
    // application, and points the program's window system at it; false, with the reason
    // printed, when it does not come up.
    static bool startForTestProgram(const QString& screen = QStringLiteral("1024x768x24"));

    // ":N" once started.
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

// The preparation of a test program whose window system is an X server of its own (the xcb
// platform), ended with the application: ORVALIS_TEST_MAIN_PREPARED(TestClass, startVirtualXServer).
// False, with a line on standard error, when Xvfb cannot be started.
bool startVirtualXServer();
