#pragma once

#include <QIcon>
#include <QString>

class QTabWidget;

// The pictures of the infusion analyser's remote control, built into its static library.
namespace RemoteResources {

// Registers them with the resource system (once; needed before first use).
void init();

// Test tab icons by kind: 0 not run, 1 running, 2 passed, 3 failed.
QString testTabIconPath(int kind);
QIcon testTabIcon(int kind);
// The running test's icons, index 0 to 7.
QString progressIconPath(int index);
QString exclamationIconPath();

// Puts the icon on the tab and keeps its path as the tab's data, where iconPath finds it.
void setTabIcon(QTabWidget* tabs, int index, const QString& path);
QString iconPath(const QTabWidget* tabs, int index);

} // namespace RemoteResources
