#pragma once

#include <QtGlobal>

class QString;

// Routes the framework's own messages: debug and warning messages go to the log, critical
// and fatal ones become user reports (a fatal report then ends the program).
void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Exit status of a start without a display: the framework could not open one.
const int NoDisplayExitStatus = 3;

// While true (the application object is being built), a fatal framework message ends the
// program at once with NoDisplayExitStatus after saying on standard error that no display could
// be opened: there is nothing yet to show a report with.
void setStartingApplication(bool starting);
