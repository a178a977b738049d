/*
 * Packs creating the application and installing the report handler into callbacks, so neither
 * happens until they are called.
 */
#include "WidgetsApplication.h"

#include "support/DialogMessage.h"
#include "support/OrvalisMsg.h"

#include <QApplication>

namespace TestHarness {

Application widgetsApplication()
{
    Application application;
    // QApplication keeps the reference to argc, so a by-value parameter here would dangle.
    application.make = [](int& argc, char** argv) { return std::make_unique<QApplication>(argc, argv); };
    application.installReportHandler = []() { Zv::installMessageHandler(OrvalisMsg::instance(), nullptr); };
    return application;
}

} // namespace TestHarness
