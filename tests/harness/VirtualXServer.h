#pragma once

#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb), on a display number it picks itself; ended with the object.
class VirtualXServer
{
public:
    ~VirtualXServer();

    // False when Xvfb is missing or does not come up.
    bool start(const QString& screen = QStringLiteral("1024x768x24"));
    // ":N" once started.
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};
