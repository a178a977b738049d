// A window geometry the settings keep under a "win/" key (the framework's saveGeometry() bytes),
// read for its frame, fitted into a screen's free area, and restored onto two dialogs on the
// offscreen screen: one not shown yet and one already shown. Bytes not read whole are not
// restored and leave a dialog as it was. After the fitting a window lies in the free area
// whenever its size allows, is never below its minimum, and no saved bytes make the arithmetic
// overflow (the sanitizers watch that).

#include "FuzzSupport.h"

#include "support/SavedWindowGeometry.h"
#include "support/ScreenFit.h"
#include "support/WindowGeometry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The widest frame side the fitting takes from saved bytes or a window manager.
const int kWidestFrameSide = 200;

// A dialog whose layout needs more than a small saved size: it grows to that when shown.
QDialog* dialogWithMinimum()
{
    auto* dialog = new QDialog;
    auto* layout = new QVBoxLayout(dialog);
    auto* content = new QWidget(dialog);
    content->setMinimumSize(150, 100);
    layout->addWidget(content);
    return dialog;
}

// The rectangle the fitting leaves a dialog at (its normal one when maximised), with the frame
// the window system drew around it (none before it is shown): never below the dialog's minimum,
// and inside the free area when the minimum with the widest frame fits there.
void checkFitted(const QDialog* dialog, const QRect& client, const QMargins& frame)
{
    const QRect area = dialog->screen()->availableGeometry();
    const QSize minimum = dialog->minimumSize().expandedTo(dialog->minimumSizeHint());
    FUZZ_CHECK(client.width() >= minimum.width() && client.height() >= minimum.height());
    const QMargins widest(kWidestFrameSide, kWidestFrameSide, kWidestFrameSide, kWidestFrameSide);
    const QSize largest = minimum.grownBy(widest);
    if (largest.width() <= area.width() && largest.height() <= area.height())
        FUZZ_CHECK(area.contains(client.marginsAdded(frame)));
}

// Only bytes read whole are restored; others (cut short anywhere, which the framework would
// take with zeros for what is missing) leave the dialog as it was.
void restoreOnto(QDialog* dialog, const QByteArray& bytes, bool whole)
{
    dialog->setWindowState(Qt::WindowNoState);
    const QRect before(10, 30, 200, 160);
    dialog->setGeometry(before);
    if (!Zv::restoreWindowGeometry(dialog, bytes)) {
        FUZZ_CHECK(dialog->geometry() == before && dialog->windowState() == Qt::WindowNoState);
        return;
    }
    FUZZ_CHECK(whole);
    const Qt::WindowStates state = dialog->windowState();
    if (state & Qt::WindowFullScreen)
        return;
    const QMargins frame = dialog->isVisible() && dialog->windowHandle() ? dialog->windowHandle()->frameMargins() : QMargins();
    const QRect client = state & Qt::WindowMaximized ? dialog->normalGeometry() : dialog->geometry();
    if (client.isValid())
        checkFitted(dialog, client, frame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    const QByteArray bytes = Fuzz::bytes(data, size);
    const QRect area(0, 28, 1024, 740);
    const std::optional<Zv::SavedWindowGeometry> saved = Zv::SavedWindowGeometry::read(bytes);
    if (saved) {
        const QMargins margins = saved->frameMargins();
        for (int side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
            FUZZ_CHECK(side >= 0 && side <= kWidestFrameSide);
        // Whatever the frame, one no larger than the area ends up inside it, at its minimum at
        // least; one whose minimum is larger than the area keeps its top left corner there.
        for (const QSize& minimum : {QSize(0, 0), QSize(322, 242), QSize(1100, 300)}) {
            const QRect fitted = Zv::fitFrameIntoArea(saved->frame, area, minimum);
            if (saved->frame.isEmpty())
                continue;
            FUZZ_CHECK(fitted.width() >= minimum.width() && fitted.height() >= minimum.height());
            if (minimum.width() <= area.width() && minimum.height() <= area.height())
                FUZZ_CHECK(area.contains(fitted));
            else
                FUZZ_CHECK(area.contains(fitted.topLeft()));
        }
    }

    // The restore itself, with the framework's own reading first.
    static QDialog* hidden = nullptr;
    static QDialog* shown = nullptr;
    if (!hidden) {
        Fuzz::guiApplication();
        hidden = dialogWithMinimum();
        shown = dialogWithMinimum();
        shown->show();
    }
    restoreOnto(hidden, bytes, saved.has_value());
    // Hidden again by the framework's restore only through a window state it refuses.
    if (!shown->isVisible())
        shown->show();
    restoreOnto(shown, bytes, saved.has_value());
    // What the restores posted (layouts, repaints, objects to delete) is handled now, as the
    // program's event loop would, instead of piling up from one input to the next.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
