// A window geometry the settings keep under a "win/" key (the framework's saveGeometry() bytes),
// read for its frame and restored onto a dialog fitted into the offscreen screen.

#include "FuzzSupport.h"

#include "support/SavedWindowGeometry.h"
#include "support/ScreenFit.h"
#include "support/WindowGeometry.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    const QByteArray bytes = Fuzz::bytes(data, size);
    const QRect area(0, 28, 1024, 740);
    if (const std::optional<Zv::SavedWindowGeometry> saved = Zv::SavedWindowGeometry::read(bytes)) {
        const QMargins margins = saved->frameMargins();
        for (int side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
            FUZZ_CHECK(side >= 0 && side <= 200);
        // Whatever the frame, one no larger than the area ends up inside it.
        const QRect fitted = Zv::fitFrameIntoArea(saved->frame, area);
        if (!saved->frame.isEmpty())
            FUZZ_CHECK(area.contains(fitted));
    }
#ifndef ORVALIS_FUZZING
    // The restore itself, with the framework's own reading first: only when replaying.
    static QDialog* dialog = nullptr;
    if (!dialog) {
        Fuzz::guiApplication();
        dialog = new QDialog;
    }
    dialog->setWindowState(Qt::WindowNoState);
    dialog->setGeometry(10, 10, 200, 100);
    if (Zv::restoreWindowGeometry(dialog, bytes) && !(dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        FUZZ_CHECK(QGuiApplication::primaryScreen()->availableGeometry().intersects(dialog->geometry()));
#endif
    return 0;
}
