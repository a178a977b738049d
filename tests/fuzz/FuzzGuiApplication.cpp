/*
 * Makes the widget application once per process; later calls change nothing.
 */
#include "FuzzSupport.h"

#include <QApplication>

namespace Fuzz {

void guiApplication()
{
    int* argc = nullptr;
    char** argv = nullptr;
    if (!prepareApplication(argc, argv))
        return;
    // Must precede the constructor, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, argv);
}

} // namespace Fuzz
