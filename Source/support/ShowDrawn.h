#pragma once

class QWidget;

namespace Zv {

// Shows the window and draws it, with everything in it, once the window system has put it on
// the screen (a window manager shows a window only some time after the program asked), waiting
// for that at most the given time without taking the user's input: work that then runs in the
// event loop's thread would otherwise leave it a frame with nothing in it until its first redraw.
void showDrawn(QWidget* window, int waitMs = 2000);

} // namespace Zv
