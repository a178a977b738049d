#pragma once

#include <QRect>
#include <QSize>

namespace Zv {

// Where a window goes in the free area of a screen (the screen less its panels and docks), all
// in frame coordinates (the window with its title bar and borders): moved into the area first,
// then, where it is still larger than the area, shrunk to it, but never below minimumFrame. A
// window smaller than minimumFrame is placed at that size, the one it gets when shown. A window
// that cannot get that small keeps its top left corner, and with it its title bar, in the area. A
// window that fits is returned unchanged, and so is any window for an empty area.
QRect fitFrameIntoArea(const QRect& frame, const QRect& area, const QSize& minimumFrame = QSize(0, 0));

} // namespace Zv
