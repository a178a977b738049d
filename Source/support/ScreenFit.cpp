#include "support/ScreenFit.h"

#include <QtGlobal>

namespace Zv {

QRect fitFrameIntoArea(const QRect& frame, const QRect& area, const QSize& minimumFrame)
{
    if (area.isEmpty() || frame.isEmpty())
        return frame;
    // In 64 bits: a window restored from stored bytes may lie anywhere.
    // A window smaller than its minimum grows to it when shown: it is placed at that size.
    const qint64 width = qMax<qint64>(qint64(frame.right()) - frame.left() + 1, minimumFrame.width());
    const qint64 height = qMax<qint64>(qint64(frame.bottom()) - frame.top() + 1, minimumFrame.height());
    // Moved: the right and bottom edges back into the area, then the left and top edges, which
    // win when the window is larger than the area.
    const qint64 left = qMax<qint64>(qMin<qint64>(frame.left(), qint64(area.right()) - width + 1), area.left());
    const qint64 top = qMax<qint64>(qMin<qint64>(frame.top(), qint64(area.bottom()) - height + 1), area.top());
    // Shrunk where it still runs out of the area, from its right and bottom edges, but never
    // below the minimum nor above the size it had.
    const qint64 fittedWidth = qMin<qint64>(width, qMax(area.width(), minimumFrame.width()));
    const qint64 fittedHeight = qMin<qint64>(height, qMax(area.height(), minimumFrame.height()));
    return QRect(int(left), int(top), int(fittedWidth), int(fittedHeight));
}

} // namespace Zv
