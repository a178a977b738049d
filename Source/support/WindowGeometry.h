#pragma once

#include <QByteArray>
#include <QMargins>

class QWidget;

namespace Zv {

// Restores a geometry that QWidget::saveGeometry() made (the windows and dialogs keep theirs
// under "win/" keys of the settings), then fits the window into the screen it opens on
// (fitWindowIntoScreen): a layout saved on a larger screen would otherwise run off this one and
// hide the window's buttons. The frame is taken as wide as it was saved (else as another shown
// window's), and the window is fitted once more with its own frame when the window manager has
// drawn it. Every window and dialog restores its geometry through this. False, with the window
// left as it was, when the bytes are no geometry read whole (cut short anywhere, as in a settings
// file cut short, though the framework would take them), the framework does not take them, or
// they place the window beyond any desktop (damaged bytes).
bool restoreWindowGeometry(QWidget* window, const QByteArray& geometry);

// Fits a top-level window with its frame into the available geometry (the screen less its
// panels) of the screen it opens on: the screen under its middle, else its parent's, else the
// primary one. Moved first, then shrunk where it is still larger, at the size it has when shown:
// never below its minimum nor the size its layout needs (see fitFrameIntoArea). A maximised or
// full-screen window keeps its state and gets its normal geometry fitted. Where the window
// manager has not framed the window yet (before it is first shown) the frame is taken as
// `estimatedFrame` wide on each side.
void fitWindowIntoScreen(QWidget* window, const QMargins& estimatedFrame);

// For a window about to be shown the first time (from its showEvent): places it over the middle
// of the window it belongs to (its parent's window, else, for a dialog without a parent, the
// active window) unless the program has placed it already, then fits it into the screen with the
// frame of another window on the screen (its parent's first) as the estimate of its own, and once
// more with its own frame when the window manager has drawn it and the window system reports the
// window at the size the program last gave it.
void fitShownWindowIntoScreen(QWidget* window);

// Gives the window, with its frame, the free area of its screen (the screen less its panels):
// its frame estimated as another window's until the window manager has drawn its own.
void fillScreenArea(QWidget* window);

// From now on every window and dialog of the application is fitted into its screen when it is
// first shown (fitShownWindowIntoScreen), whatever made it and however large its desktop font
// makes it: one that fits already stays where it is. Menus, tool tips, tool windows and the
// splash are left alone. Installed once, at start-up.
void fitWindowsWhenFirstShown();

// Whether a window as wide as `width` (without its frame) would be wider, with a frame like
// another shown window's, than the free area of the screen it opens on (its parent's, else the
// primary one): for a window that arranges its content in less width on a small screen or
// under a large desktop font.
bool widerThanScreen(const QWidget* window, int width);

} // namespace Zv
