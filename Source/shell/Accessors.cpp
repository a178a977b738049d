/*
 * Keeps the process-wide main window pointer and the data folder path.
 */
#include "shell/Accessors.h"

#include "support/SpecialFolders.h"

#include <QPointer>
#include <QWidget>

namespace {
// Becomes null by itself when the window is destroyed, so mainWindow() never returns a dangling
// pointer.
QPointer<QWidget> g_mainWindow;
} // namespace

QWidget* mainWindow()
{
    return g_mainWindow.data();
}

void setMainWindow(QWidget* window)
{
    g_mainWindow = window;
}

QString dataFolderPath()
{
    static const QString path = Zv::productDataFolder();
    return path;
}
