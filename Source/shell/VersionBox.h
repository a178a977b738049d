#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// True when the text is one of the version options "-version", "-v", "--version", "--v"
// (case ignored).
bool isVersionOption(const QString& argument);

// True when the first argument after the program name is a version option.
bool versionOptionGiven(const QStringList& arguments);

// "Orvalis Version: <version> Build number: <number>", as the version box shows it.
QString versionText();
// Writes the version text and a line end to standard output.
void printVersion();

// Shows "Orvalis Version: <version>" with the build number and ends the process with exit
// code 0 once the box is closed.
[[noreturn]] void showVersionBoxAndExit(QWidget* parent);
