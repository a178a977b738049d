#pragma once

#include <QByteArray>
#include <QMargins>

class QWidget;

namespace Zv {

// Restores a geometry that QWidget::saveGeometry() made (the windows and dialogs keep theirs
// under "win/" keys of the settings), then fits the window into the screen it opens on
// (fitWindowIntoScreen): a layout saved on a larger screen would otherwise run off this one and
// hide the window's buttons. Every window and dialog restores its geometry through this. False,
// with the window left as it was, when the framework does not take the bytes.
bool restoreWindowGeometry(QWidget* window, const QByteArray& geometry);

// Fits a top-level window with its frame into the available geometry (the screen less its
// panels) of the screen it opens on: the screen under its middle, else its parent's, else the
// primary one. Moved first, then shrunk where it is still larger, never below the size its
// layout needs (see fitFrameIntoArea). A maximised or full-screen window keeps its state and gets
// its normal geometry fitted. Where the window has no frame yet (before it is first shown) the
// frame is taken as `estimatedFrame` wide on each side.
void fitWindowIntoScreen(QWidget* window, const QMargins& estimatedFrame);

} // namespace Zv
