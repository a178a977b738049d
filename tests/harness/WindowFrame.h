#pragma once

// A window as a person sees it under a window manager: with the frame the manager drew around it.

#include <QRect>
#include <QString>
#include <QWidget>
#include <QWindow>

// The window with the frame the window manager drew around it; its client area alone while
// there is none yet.
inline QRect framed(const QWidget* window)
{
    return window->windowHandle() ? window->geometry().marginsAdded(window->windowHandle()->frameMargins())
                                  : window->geometry();
}

// Whether the window manager has drawn a frame around the window.
inline bool isFramed(const QWidget* window)
{
    return window->windowHandle() && !window->windowHandle()->frameMargins().isNull();
}

// "x,y wxh", for a failing check to say where a window lies.
inline QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}
