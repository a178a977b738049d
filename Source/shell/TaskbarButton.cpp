#include "shell/TaskbarButton.h"

#include <QWidget>

void TaskbarButton::giveTo(QWidget* window)
{
    // Desktops leave splash-type windows off the task bar; an undecorated ordinary window that
    // stays on top looks the same and gets its entry.
    const Qt::WindowFlags flags = window->windowFlags();
    window->setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Window | Qt::FramelessWindowHint
                           | Qt::WindowStaysOnTopHint);
}
