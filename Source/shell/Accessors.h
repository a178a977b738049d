#pragma once

#include <QString>

class QWidget;

// Process-wide accessors of the shell. They live below every subsystem so that the lower
// layers can parent their dialogs on the main window and find the data folder without
// depending on the window itself.

// The main window (parent of every dialog); null before the first one exists.
QWidget* mainWindow();
void setMainWindow(QWidget* window);

// "<application-data folder>/Halvern/Orvalis V2"; built on the first call. Creates nothing.
QString dataFolderPath();
