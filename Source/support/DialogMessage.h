#pragma once

#include <QDialog>

namespace Ui {
class DialogMessage;
}

namespace Zv {

class Message;

// Installs the process-wide report handler (support/MessageHandler.h) with the report dialog as
// its presenter: a report is logged and shown to the user on the GUI thread; a fatal report ends
// the program with its code once the user has closed it. The questions of the lower libraries
// (support/UserQuestion.h) are asked in message boxes on the same parent from then on, and a
// DialogProgress (support/DialogProgress.h) shows a progress dialog.
void installMessageHandler(Message* logger, QObject* parent);

// The widget that parents the report dialogs.
QWidget* messageParent();
// The parent for a dialog that should belong to the given window: its top-level window when
// that is shown, otherwise none (a window still being built is not what the user sees, and a
// dialog parented to it would open on its own anyway).
QWidget* dialogParent(QWidget* preferred);
// The window a report opens over: the one the user works in (the active modal window, else the
// active window), else the main window (messageParent); none while none of them is shown. A
// window marked with the property named by notAReportParent() (a window that goes by itself,
// such as the one shown while the program waits for another) is passed over.
QWidget* reportParent();
const char* notAReportParent();

// The modal dialog that shows one user report: title and icon by level, the code's text and,
// behind "Show Details", the report's own text. A code without a text of its own shows the
// report's text as its message; a report made with a message of its own (reportWithDetails,
// support/ReportDetails.h) shows that message, its details behind "Show Details". The message scrolls where it is longer than half the screen
// (MessageTextArea), and the dialog is fitted into the screen when it is shown: a report of any
// length leaves the dialog and its button on the screen.
class DialogMessage : public QDialog
{
    Q_OBJECT
public:
    explicit DialogMessage(QWidget* parent = nullptr);
    ~DialogMessage() override;

    // Fills the dialog for the report, runs it, and ends the program after a fatal report when
    // the handler has an exit pending.
    void showMessage(int level, int code, const QString& text, const char* file, int line);

    // Fills the dialog without running it.
    void prepare(int level, int code, const QString& text);

public slots:
    void showDetails(bool show);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::DialogMessage* ui;
    bool m_fittedIntoScreen = false;
};

} // namespace Zv
