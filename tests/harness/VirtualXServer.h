#pragma once

#include "TestHarness.h"

#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb), on a display number it picks itself; ended with the object.
// With a window manager (openbox) the windows get frames, title bars and placement as on a
// desktop, and the manager publishes their frame extents and the screen's work area.
class VirtualXServer
{
public:
    enum WindowManager { NoWindowManager, WithWindowManager };

    ~VirtualXServer();

    // False when Xvfb (or the window manager asked for) is missing or does not come up. With a
    // window manager it returns once the manager manages the screen.
    bool start(const QString& screen = QStringLiteral("1024x768x24"), WindowManager manager = NoWindowManager);
    // For a test program's preparation: starts a server of the program's own, ended with the
    // application, and points the program's window system at it; false, with the reason
    // printed, when it does not come up.
    static bool startForTestProgram(const QString& screen = QStringLiteral("1024x768x24"),
                                    WindowManager manager = NoWindowManager);

    // ":N" once started.
    QString display() const { return m_display; }

private:
    bool startWindowManager();
    static void stop(QProcess& process);

    QProcess m_process;
    QProcess m_windowManager;
    QString m_display;
};

// The preparation of a test program whose window system is an X server of its own (the xcb
// platform), ended with the application: ORVALIS_TEST_MAIN_PREPARED(TestClass, startVirtualXServer).
// False, with a line on standard error, when Xvfb cannot be started.
bool startVirtualXServer();
// The same with a window manager on the server (1024 by 768).
bool startVirtualXServerWithWindowManager();
