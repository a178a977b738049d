#pragma once

class QWidget;

// Gives a window that the desktop would otherwise keep off its task bar (a splash screen)
// an entry there, so that the starting program can be found while its main window is built.
class TaskbarButton
{
public:
    // Call before the window is shown.
    static void giveTo(QWidget* window);
};
