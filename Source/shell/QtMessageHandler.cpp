#include "shell/QtMessageHandler.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QString>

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
        Zv::showFatal(0, message, __FILE__, __LINE__);
        break;
    }
}
