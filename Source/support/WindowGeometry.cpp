#include "support/WindowGeometry.h"

#include "support/SavedWindowGeometry.h"
#include "support/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Zv {

namespace {
// Coordinates far beyond any screen (from damaged stored bytes) are brought to its origin
// first, so that no arithmetic below runs out of range.
QRect nearTheScreens(const QRect& client)
{
    const int far = 1 << 24;
    if (client.left() > -far && client.top() > -far && client.right() < far && client.bottom() < far)
        return client;
    return QRect(0, 0, int(qMin<qint64>(qint64(client.right()) - client.left() + 1, far)),
                 int(qMin<qint64>(qint64(client.bottom()) - client.top() + 1, far)));
}

QScreen* openingScreen(const QWidget* window, const QRect& frame)
{
    if (QScreen* screen = QGuiApplication::screenAt(frame.center()))
        return screen;
    if (const QWidget* parent = window->parentWidget())
        return parent->window()->screen();
    return QGuiApplication::primaryScreen();
}
} // namespace

void fitWindowIntoScreen(QWidget* window, const QMargins& estimatedFrame)
{
    if (!window || !window->isWindow())
        return;
    const QRect shownFrame = window->frameGeometry();
    const QRect shownClient = window->geometry();
    // A shown window's frame is the one its window manager drew; before that, the estimate.
    const QMargins margins = window->isVisible() && shownFrame != shownClient
        ? QMargins(shownClient.left() - shownFrame.left(), shownClient.top() - shownFrame.top(),
                   shownFrame.right() - shownClient.right(), shownFrame.bottom() - shownClient.bottom())
        : estimatedFrame;

    const Qt::WindowStates states = window->windowState();
    const Qt::WindowStates enlarged = states & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QRect restored = enlarged ? window->normalGeometry() : shownClient;
    if (!restored.isValid())
        return;
    const QRect client = nearTheScreens(restored);
    const QRect frame = client.marginsAdded(margins);
    QScreen* screen = openingScreen(window, frame);
    if (!screen)
        return;
    // The layout's minimum counts as well: it is applied when the window is shown.
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
    const QRect fitted = fitFrameIntoArea(frame, screen->availableGeometry(), minimum.grownBy(margins));
    if (fitted == frame && client == restored)
        return;
    const QRect fittedClient = fitted.marginsRemoved(margins);
    if (enlarged) {
        // The normal geometry is the one a maximised window keeps for when it is restored.
        window->setWindowState(states & ~enlarged);
        window->setGeometry(fittedClient);
        window->setWindowState(states);
    } else {
        window->setGeometry(fittedClient);
    }
}

bool restoreWindowGeometry(QWidget* window, const QByteArray& geometry)
{
    if (!window)
        return false;
    const QSize before = window->size();
    if (!window->restoreGeometry(geometry))
        return false;
    // A stored size of nothing (damaged bytes the framework took): the window keeps its own.
    if (window->geometry().isEmpty() && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        window->resize(before);
    const std::optional<SavedWindowGeometry> saved = SavedWindowGeometry::read(geometry);
    fitWindowIntoScreen(window, saved ? saved->frameMargins() : QMargins());
    return true;
}

} // namespace Zv
