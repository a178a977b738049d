#pragma once

#include <QString>

#include <functional>

class QObject;

namespace Zv {

class Message;

// A report presenter receives a report after it was logged.
using ReportPresenter = std::function<void(int level, int code, const QString& text, const char* file, int line)>;

// The process-wide user-report handler: logs a report and hands it to the dialog presenter on
// the GUI thread (the thread that installs the handler; reports of other threads are posted to
// it). Without a dialog presenter a report is only logged, and a fatal one ends the program with
// its code. The widgets library's installMessageHandler (support/DialogMessage.h) installs the
// handler with the report dialog as its presenter.
void installReportHandler(Message* logger, QObject* parent, ReportPresenter dialogPresenter = nullptr);
void removeMessageHandler();

void showMessage(int level, int code, const QString& text, const char* file, int line);
void showWarning(int code, const QString& text, const char* file, int line);
void showCritical(int code, const QString& text, const char* file, int line);
void showFatal(int code, const QString& text, const char* file, int line);

// The logger the handler uses (null while none is installed).
Message* messageLogger();
// The object the handler was installed with (the parent of the report dialogs).
QObject* messageParentObject();
// True once a fatal report has asked for the program to end.
bool isExitPending();

// The process exit status after a fatal report of the code. Exit statuses here hold 8 bits, so
// a code outside 1..254 (768 for a failed statement, 0 for Qt's own fatal messages) ends the
// program with 255 instead of wrapping round to a status that would read as success.
int exitStatusForCode(int code);

// Shows an already-logged report on the GUI thread: the dialog, then the exit of a fatal report.
void presentMessage(int level, int code, const QString& text, const char* file, int line);

// A report presenter set here replaces the dialog and the exit: it receives every report after it
// was logged, on the thread that made it. Used where no person is there to close a dialog
// (automated checks); null restores the dialog.
void setReportPresenter(ReportPresenter presenter);

} // namespace Zv

#define ZV_WARNING(code, text) Zv::showWarning((code), (text), __FILE__, __LINE__)
#define ZV_CRITICAL(code, text) Zv::showCritical((code), (text), __FILE__, __LINE__)
#define ZV_FATAL(code, text) Zv::showFatal((code), (text), __FILE__, __LINE__)
