/*
 * Sorts Qt's messages by severity into log entries and user reports, all with code 0. The source
 * position passed on is the one in this file, because the context is not used.
 */
#include "shell/QtMessageHandler.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QString>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
// Atomic because Qt calls the handler on whichever thread issues a message.
std::atomic<bool> g_startingApplication{false};
} // namespace

void setStartingApplication(bool starting)
{
    g_startingApplication = starting;
}

void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context)
    switch (type) {
    case QtDebugMsg:
        OrvalisMsg::instance()->debug(0, message, __FILE__, __LINE__);
        break;
    case QtInfoMsg:
        OrvalisMsg::instance()->info(0, message, __FILE__, __LINE__);
        break;
    case QtWarningMsg:
        OrvalisMsg::instance()->warning(0, message, __FILE__, __LINE__);
        break;
    case QtCriticalMsg:
        Zv::showCritical(0, message, __FILE__, __LINE__);
        break;
    case QtFatalMsg:
        if (g_startingApplication) {
            OrvalisMsg::instance()->critical(0, message, __FILE__, __LINE__);
            // Only the text before the first line break is printed here; the log entry above has
            // the whole message.
            std::fprintf(stderr, "Orvalis: no display could be opened (%s)\n",
                         qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
            std::fflush(stderr);
            // _Exit runs no destructors or exit handlers and need not flush streams, hence the
            // explicit flush before it.
            std::_Exit(NoDisplayExitStatus);
        }
        Zv::showFatal(0, message, __FILE__, __LINE__);
        break;
    }
}
