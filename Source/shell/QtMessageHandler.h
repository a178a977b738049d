#pragma once

#include <QtGlobal>

class QString;

// Routes the framework's own messages: debug and warning messages go to the log, critical
// and fatal ones become user reports (a fatal report then ends the program).
void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
