#include "support/MessageTextArea.h"

#include <QScreen>
#include <QStyle>

namespace Zv {

MessageTextArea::MessageTextArea(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

QSize MessageTextArea::sizeHint() const
{
    // Measured afresh each time: the text changes after the area was first asked.
    const QWidget* text = widget();
    if (!text)
        return QScrollArea::sizeHint();
    const QScreen* shownOn = screen();
    const QSize room = (shownOn ? shownOn->availableGeometry().size() : QSize(1024, 768)) / 2;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize wanted = text->sizeHint();
    int width = qMin(wanted.width(), room.width());
    int height = text->hasHeightForWidth() ? text->heightForWidth(width) : wanted.height();
    // A word wider than the area scrolls sideways, its bar under the text.
    if (text->minimumSizeHint().width() > width)
        height += bar;
    // A text taller than the room scrolls, its bar beside the text.
    if (height > room.height()) {
        height = room.height();
        width += bar;
    }
    const int frame = 2 * frameWidth();
    return QSize(width + frame, height + frame);
}

} // namespace Zv
