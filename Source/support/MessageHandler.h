#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace Zv {

class Message;

// The process-wide user-report handler: logs a report and shows it to the user on the GUI
// thread; a fatal report ends the program with its code once the user has closed it.
void installMessageHandler(Message* logger, QObject* parent);
void removeMessageHandler();

void showMessage(int level, int code, const QString& text, const char* file, int line);
void showWarning(int code, const QString& text, const char* file, int line);
void showCritical(int code, const QString& text, const char* file, int line);
void showFatal(int code, const QString& text, const char* file, int line);

// The logger the handler uses (null while none is installed).
Message* messageLogger();
// The widget that parents the report dialogs.
QWidget* messageParent();
// The parent for a dialog that should belong to the given window: its top-level window when
// that is shown, otherwise none (a window still being built is not what the user sees, and a
// dialog parented to it would open on its own anyway).
QWidget* dialogParent(QWidget* preferred);
// True once a fatal report has asked for the program to end.
bool isExitPending();

// The process exit status after a fatal report of the code. Exit statuses here hold 8 bits, so
// a code outside 1..254 (768 for a failed statement, 0 for Qt's own fatal messages) ends the
// program with 255 instead of wrapping round to a status that would read as success.
int exitStatusForCode(int code);

// Shows an already-logged report on the GUI thread: the dialog, then the exit of a fatal report.
void presentMessage(int level, int code, const QString& text, const char* file, int line);

// A report presenter replaces the dialog and the exit: it receives every report after it was
// logged, on the thread that made it. Used where no person is there to close a dialog
// (automated checks); null restores the dialog.
using ReportPresenter = std::function<void(int level, int code, const QString& text, const char* file, int line)>;
void setReportPresenter(ReportPresenter presenter);

} // namespace Zv

#define ZV_WARNING(code, text) Zv::showWarning((code), (text), __FILE__, __LINE__)
#define ZV_CRITICAL(code, text) Zv::showCritical((code), (text), __FILE__, __LINE__)
#define ZV_FATAL(code, text) Zv::showFatal((code), (text), __FILE__, __LINE__)
