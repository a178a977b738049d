#pragma once

#include "database/SqliteBusyWait.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The small window the program shows while a statement on the window's thread waits for
// another program that holds the database (outside SQLite, between the statement's tries):
// after a short moment it says so, counts the whole seconds waited against the wait, and offers
// to stop waiting. Meanwhile the windows go on painting and the user can act in this window only
// (it is application modal; before it shows, input waits); no timer runs. It goes once the
// statement has its lock or is refused.
class DatabaseWaitWindow : public QDialog, public SqliteBusyWait::Window
{
    Q_OBJECT
public:
    explicit DatabaseWaitWindow(QWidget* parent = nullptr);
    ~DatabaseWaitWindow() override;

    // Makes a window of this kind the one every wait on the window's thread is shown in.
    static void useForWaits();

    bool wait(int waitedMs, int allowedMs) override;

    // The object name tests find it by.
    static const char* objectNameOfWindow();
    // How long a wait lasts before the window shows.
    static const int ShowAfterMs = 300;

protected:
    void reject() override;

private:
    void stopWaiting();

    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_stop;
    QTimer* m_ended;
    bool m_stopped;
};
