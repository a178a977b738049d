#include "support/WindowGeometry.h"

#include "support/SavedWindowGeometry.h"
#include "support/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Zv {

namespace {
// A side of a frame wider than this is not a window manager's decoration.
const int kWidestFrameSide = 200;
// The side of a frame assumed where no window manager's frame is known yet.
const int kAssumedFrameSide = 8;
// The name of the object that fits a window again once it is framed.
const char kFramedFitName[] = "zvFramedFit";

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

// The frame the window manager drew around a shown window, as the window system reports it;
// none before it has drawn one, and none where the widths are no frame's or the window is not
// yet in its place within the frame.
QMargins drawnFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle)
        return QMargins();
    const QMargins margins = handle->frameMargins();
    for (int side : {margins.left(), margins.top(), margins.right(), margins.bottom()}) {
        if (side < 0 || side > kWidestFrameSide)
            return QMargins();
    }
    // While the window manager puts the window into its frame, the window sits for a moment at
    // the frame's corner, and the whole frame reads as its right and bottom sides: a window
    // fitted with that frame would end with its title bar above the screen once it is in place.
    if (margins.left() == 0 && margins.top() == 0)
        return QMargins();
    return margins;
}

// The frame of another window on the screen (its parent's window first), drawn by the same
// window manager: the best estimate of a window's own before it is framed.
QMargins frameOfAnotherWindow(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget()) {
        const QMargins margins = drawnFrame(parent->window());
        if (!margins.isNull())
            return margins;
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->windowType() != Qt::Popup && other->windowType() != Qt::ToolTip) {
            const QMargins margins = drawnFrame(other);
            if (!margins.isNull())
                return margins;
        }
    }
    return QMargins();
}

// Fits a window once more when its window manager has framed it (its frame was only estimated
// before), then goes. It watches the widget's moves and resizes and its window's exposure, the
// events that follow the framing. The window system reports the sizes the window had on its way
// to the screen (the one it was made at among them) after the program has set another, the last
// one coming last: the window is fitted only once it is framed at the size the program last gave
// it, as a fit of a passing size would keep (a size grown to the minimum) or miss (a size that
// fits) what the window is shown at. Likewise, while the manager puts a window the program placed
// into its frame, the window is reported for a moment at the screen's corner with its frame's
// widths already given: a window the program placed is fitted only once it is reported within a
// frame's width of that place, as a fit of the passing place would move it to the corner.
class FramedFit : public QObject
{
public:
    explicit FramedFit(QWidget* window)
        : QObject(window)
        , m_window(window)
        , m_asked(window->size())
        , m_placed(window->geometry().topLeft())
    {
        setObjectName(QLatin1String(kFramedFitName));
        window->installEventFilter(this);
        watchHandle();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            watchHandle();
            Q_FALLTHROUGH();
        case QEvent::Resize:
            // The program's own resizes come unprompted by the window system.
            if (watched == m_window && event->type() == QEvent::Resize && !event->spontaneous())
                m_asked = m_window->size();
            Q_FALLTHROUGH();
        case QEvent::Move:
        case QEvent::Expose:
            if (watched == m_window && event->type() == QEvent::Move && !event->spontaneous())
                m_placed = m_window->geometry().topLeft();
            if (!m_done && !drawnFrame(m_window).isNull() && atAskedSize() && atPlace()) {
                m_done = true;
                fitWindowIntoScreen(m_window, QMargins());
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A maximised or full-screen window is as large as the window manager makes it: its normal
    // geometry is the one fitted.
    bool atAskedSize() const
    {
        return (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || m_window->size() == m_asked;
    }

    // Where the window manager keeps a window the program placed: at that place, give or take
    // the widths of its frame. A window the manager places is wherever it put it.
    bool atPlace() const
    {
        if (!m_window->testAttribute(Qt::WA_Moved) || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return true;
        const QMargins frame = drawnFrame(m_window);
        const QPoint off = m_window->geometry().topLeft() - m_placed;
        return qAbs(off.x()) <= frame.left() + frame.right() && qAbs(off.y()) <= frame.top() + frame.bottom();
    }

    void watchHandle()
    {
        QWindow* handle = m_window->windowHandle();
        if (handle && handle != m_handle) {
            handle->installEventFilter(this);
            m_handle = handle;
        }
    }

    QWidget* m_window;
    QPointer<QWindow> m_handle;
    QSize m_asked;
    QPoint m_placed;
    bool m_done = false;
};

// The window a window opening belongs to, over which it opens: its parent's window, or the
// nearest one above that is on the screen (a dialog that shows its progress before it shows
// itself), else, for a dialog or box made without one, the window the user works in. None for a
// window of its own (the main window) or while no such window is on the screen.
QWidget* windowBelongedTo(const QWidget* window)
{
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    while (owner && !owner->isVisible())
        owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    if (!owner && window->windowType() == Qt::Dialog)
        owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    return owner && owner != window && owner->isVisible() ? owner : nullptr;
}

// Places a window about to be shown the first time over the middle of the window it belongs to,
// as a dialog is placed when nothing else moves it, its frame taken as estimated: the fitting
// that follows moves the window, and a window moved is left where it is by the framework's own
// placement (which would otherwise centre a dialog on its parent). A window the program has
// placed itself (a restored geometry) keeps its place.
void placeOverItsWindow(QWidget* window, const QMargins& estimatedFrame)
{
    if (window->testAttribute(Qt::WA_Moved))
        return;
    const QWidget* owner = windowBelongedTo(window);
    if (!owner)
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect over = owner->geometry().marginsAdded(drawnFrame(owner));
    QRect frame = window->rect().marginsAdded(estimatedFrame);
    frame.moveCenter(over.center());
    window->setGeometry(frame.marginsRemoved(estimatedFrame));
}

// Fits every window and dialog when it is first shown.
class FirstShowFit : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog)
            || widget->property(kFirstShowFitName).toBool())
            return false;
        widget->setProperty(kFirstShowFitName, true);
        fitShownWindowIntoScreen(widget);
        return false;
    }

    static constexpr const char* kFirstShowFitName = "zvFittedWhenShown";
};

// Fits the window now, its frame taken as estimated unless the window manager has drawn it,
// and once more when it has.
void fitNowAndWhenFramed(QWidget* window, const QMargins& estimatedFrame)
{
    fitWindowIntoScreen(window, estimatedFrame);
    if (drawnFrame(window).isNull() && !window->findChild<QObject*>(QLatin1String(kFramedFitName), Qt::FindDirectChildrenOnly))
        new FramedFit(window);
}
} // namespace

void fitWindowIntoScreen(QWidget* window, const QMargins& estimatedFrame)
{
    if (!window || !window->isWindow())
        return;
    // Layouts changed since they last ran (at a first show, or by a change the window made to
    // itself before it) run first: until then the window keeps the minimum they set before, and
    // may grow to the one they set now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // A shown window's frame is the one its window manager drew; before that, the estimate.
    const QMargins drawn = drawnFrame(window);
    const QMargins margins = drawn.isNull() ? estimatedFrame : drawn;

    const Qt::WindowStates states = window->windowState();
    const Qt::WindowStates enlarged = states & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QRect restored = enlarged ? window->normalGeometry() : window->geometry();
    if (!restored.isValid())
        return;
    const QRect client = nearTheScreens(restored);
    const QRect frame = client.marginsAdded(margins);
    QScreen* screen = openingScreen(window, frame);
    if (!screen)
        return;
    // The window's minimum and its layout's count as well: the window grows to them when shown.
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

void fitShownWindowIntoScreen(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    const QMargins estimate = frameOfAnotherWindow(window);
    placeOverItsWindow(window, estimate);
    fitNowAndWhenFramed(window, estimate);
}

void fillScreenArea(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins estimate = frameOfAnotherWindow(window);
    window->setGeometry(screen->availableGeometry().marginsRemoved(estimate));
    fitNowAndWhenFramed(window, estimate);
}

void fitWindowsWhenFirstShown()
{
    static QPointer<FirstShowFit> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new FirstShowFit(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

bool widerThanScreen(const QWidget* window, int width)
{
    const QWidget* parent = window && window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // Before any window is framed, a frame as wide as most window managers draw is assumed: a
    // window that would only just fit takes the narrower arrangement.
    QMargins frame = window ? frameOfAnotherWindow(window) : QMargins();
    if (frame.isNull())
        frame = QMargins(kAssumedFrameSide, kAssumedFrameSide, kAssumedFrameSide, kAssumedFrameSide);
    return width + frame.left() + frame.right() > screen->availableGeometry().width();
}

bool restoreWindowGeometry(QWidget* window, const QByteArray& geometry)
{
    if (!window)
        return false;
    // Only a geometry read whole is one: the framework also takes bytes cut short anywhere after
    // their header (a settings file cut short), with zeros for the fields that are missing.
    // Rectangles beyond any desktop are damaged bytes: the framework would size the window to
    // them (a shown one at once) before it could be fitted.
    const std::optional<SavedWindowGeometry> saved = SavedWindowGeometry::read(geometry);
    if (!saved || !saved->withinReach())
        return false;
    const QSize before = window->size();
    if (!window->restoreGeometry(geometry))
        return false;
    // A stored size of nothing (damaged bytes the framework took): the window keeps its own.
    if (window->geometry().isEmpty() && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        window->resize(before);
    const QMargins savedFrame = saved->frameMargins();
    fitNowAndWhenFramed(window, savedFrame.isNull() ? frameOfAnotherWindow(window) : savedFrame);
    return true;
}

} // namespace Zv
