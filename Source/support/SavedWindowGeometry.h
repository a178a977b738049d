#pragma once

#include <QByteArray>
#include <QMargins>
#include <QRect>

#include <optional>

namespace Zv {

// What QWidget::saveGeometry() keeps of a top-level window (the framework's stream, versions 1
// to 3): the window with its frame, its client area, its normal (not maximised) client area,
// the screen it was on and that screen's width when it was saved.
struct SavedWindowGeometry
{
    QRect frame;
    // The client area; a stream before version 3 has only the normal one, taken for it.
    QRect client;
    QRect normal;
    int screen = 0;
    bool maximized = false;
    bool fullScreen = false;
    // 0 in a stream of version 1.
    int screenWidth = 0;

    // The geometry read whole from saved bytes; nothing when they are not such a stream, are cut
    // short anywhere (the framework would take the missing fields as zeros), or come from a major
    // version the framework never wrote (0) or a later one.
    static std::optional<SavedWindowGeometry> read(const QByteArray& bytes);

    // How far the frame the window manager drew stood out of the client area on each side when
    // the geometry was saved; 0 on a side where the stored rectangles are not a frame around a
    // client area (no window manager, or damaged values), and at most 200 on any side.
    QMargins frameMargins() const;

    // Whether every coordinate of the valid rectangles (those the framework uses) lies within
    // 65536 pixels of the origin, as on any real desktop; farther ones are damaged bytes, which
    // the framework would size a window to.
    bool withinReach() const;
};

} // namespace Zv
