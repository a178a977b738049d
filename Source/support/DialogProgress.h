#pragma once

#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class QEventLoop;

namespace Zv {

// Runs one long operation on a worker thread while the GUI thread shows a window-modal
// progress dialog with a Cancel button. A subclass puts the operation into work(), reports
// from it with updateProgress() and polls wasCanceled(); exec() returns 1 when the work ran to
// its end and 0 when the user cancelled it.
//
// The dialog is made by the progress dialog maker the widgets library sets (support/
// DialogMessage.h installMessageHandler); this class drives it through its slots
// setWindowTitle(QString), setLabelText(QString), setMinimumDuration(int), setValue(int),
// cancel(), close() and showBusy(QString) (no Cancel button any more, the text and an endless
// bar), and hears its signal canceled(). Without a maker the work runs without a dialog.
class DialogProgress : public QThread
{
    Q_OBJECT
public:
    explicit DialogProgress(QObject* parent = nullptr);
    ~DialogProgress() override;

    void setWindowTitle(const QString& title);
    void setLabelText(const QString& text);
    // The label shown while a cancelled work is finishing.
    void setCancelText(const QString& text);

    // From work(): the percentage done. Ignored once the user has cancelled.
    void updateProgress(int percent);
    // From work(): true once the user has cancelled.
    bool wasCanceled() const;

signals:
    void progressUpdated(int percent);

public slots:
    // GUI thread: runs the work; the dialog shows when it lasts longer than minimumDuration ms.
    int exec(int minimumDuration);
    int exec();
    void cancel();

protected:
    void run() override;
    virtual void work() = 0;

private:
    void restoreCursorOnce();

    QPointer<QObject> m_dialog;
    QEventLoop* m_loop;
    QString m_cancelText;
    std::atomic<bool> m_canceled;
    std::atomic<bool> m_cursorRestoreAsked;
    bool m_cursorPushed;
};

// Makes the progress dialog of a DialogProgress on the parent (a widget, or null); null to run
// without dialogs.
using ProgressDialogMaker = std::function<QObject*(QObject* parent)>;
void setProgressDialogMaker(ProgressDialogMaker maker);

} // namespace Zv
