#pragma once

#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>

class QEventLoop;
class QProgressDialog;

namespace Zv {

// Runs one long operation on a worker thread while the GUI thread shows a window-modal
// progress dialog with a Cancel button. A subclass puts the operation into work(), reports
// from it with updateProgress() and polls wasCanceled(); exec() returns 1 when the work ran to
// its end and 0 when the user cancelled it.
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

    QPointer<QProgressDialog> m_dialog;
    QEventLoop* m_loop;
    QString m_cancelText;
    std::atomic<bool> m_canceled;
    std::atomic<bool> m_cursorRestoreAsked;
    bool m_cursorPushed;
};

} // namespace Zv
