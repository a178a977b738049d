#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMenu;

// Answers modal dialogs for a test: each queued answer is used, in order, for the next modal
// widget that comes up. A message box is answered by clicking a standard button; any other
// dialog is handed to a function. A modal widget is handed over once the window system has
// shown it and made it the active window, as a user meets it: its focus widget has the
// keyboard focus (or had it, where a box shown over the window has gone again and the platform
// made no window active). A modal widget with no answer queued, or never made the active
// window, is rejected after a grace period, and counted as unanswered.
// It also records every window shown while it lives (when it is shown, however briefly), and
// answers popup menus: each one is handed to the menu handler, or closed.
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit ModalAnswerer(QObject* parent = nullptr);
    ~ModalAnswerer() override;

    void answer(QMessageBox::StandardButton button);
    void answerWith(std::function<void(QWidget*)> handler);

    int answered() const { return m_answered; }
    int unanswered() const { return m_unanswered; }
    // Window titles and texts of the widgets seen, in order.
    QStringList seenTitles() const { return m_titles; }
    QStringList seenTexts() const { return m_texts; }
    bool queueEmpty() const { return m_queue.isEmpty(); }

    void setGraceMs(int ms) { m_graceMs = ms; }
    // Modal widgets the filter picks are left alone, neither answered nor counted: progress
    // dialogs that close by themselves, which must not take an answer meant for what follows.
    // By default the busy dialog shown while an outside program runs, and the window shown
    // while the program waits for another program that holds the database, are passed over.
    void passOver(std::function<bool(QWidget*)> filter) { m_passOver = std::move(filter); }
    static bool isProgramBusyDialog(QWidget* widget);
    // Answers by kind rather than by order: each new modal widget is first offered to the
    // handler, which returns true when it has answered it (counted as answered).
    void answerEvery(std::function<bool(QWidget*)> handler) { m_every = std::move(handler); }

    // A window shown while the answerer lives.
    struct Shown
    {
        QString className;
        QString objectName;
        QString title;
        QString text; // a message box's text
        QString informativeText;
        int icon = 0; // a message box's QMessageBox::Icon
    };
    QList<Shown> shown() const { return m_shown; }
    // How many windows of the class (or derived from it) were shown.
    int shownCount(const char* className) const;
    // The message boxes shown, each as "text | informative text".
    QStringList boxesShown() const;
    // Each window (other than a popup menu) is handed to the handler as it is shown, once it has
    // been recorded: for windows that must be acted on at once (a progress dialog cancelled
    // before its work ends, a wait in another thread released). A handler that answers the
    // window should do so through a queued call, once the window's own loop runs.
    void onShown(std::function<void(QWidget*)> handler) { m_onShown = std::move(handler); }

    // Each popup menu shown is handed to the handler once its own loop runs (the handler closes
    // it or triggers an entry); without a handler menus are left alone. The entries of every
    // menu shown are recorded either way.
    void answerMenusWith(std::function<void(QMenu*)> handler) { m_menuHandler = std::move(handler); }
    QList<QStringList> menusShown() const { return m_menus; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private slots:
    void poll();

private:
    // Shown and made the active window by the window system since its show.
    bool isSettled(QWidget* widget) const;

    QQueue<std::function<void(QWidget*)>> m_queue;
    std::function<bool(QWidget*)> m_passOver;
    std::function<bool(QWidget*)> m_every;
    std::function<void(QWidget*)> m_onShown;
    QPointer<QWidget> m_offered;
    QTimer m_timer;
    QPointer<QWidget> m_current;
    qint64 m_seenAt = 0;
    int m_answered = 0;
    int m_unanswered = 0;
    int m_graceMs = 5000;
    QStringList m_titles;
    QStringList m_texts;
    QList<Shown> m_shown;
    QList<QString> m_shownInherits;
    std::function<void(QMenu*)> m_menuHandler;
    QList<QStringList> m_menus;
    QList<QPointer<QWidget>> m_beenActive;
};
