#include "ModalAnswerer.h"

#include "support/ProgramRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDebug>
#include <QEvent>
#include <QMenu>
#include <QWindow>

ModalAnswerer::ModalAnswerer(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start(10);
    qApp->installEventFilter(this);
    m_passOver = &ModalAnswerer::isProgramBusyDialog;
}

bool ModalAnswerer::isProgramBusyDialog(QWidget* widget)
{
    // The window shown while a statement waits for another program that holds the database
    // (DatabaseWaitWindow, a library above the harness) goes by itself too.
    return widget
        && (widget->objectName() == QLatin1String(Zv::ProgramRunner::busyDialogName())
            || widget->objectName() == QLatin1String("databaseWaitWindow"));
}

ModalAnswerer::~ModalAnswerer()
{
    qApp->removeEventFilter(this);
}

int ModalAnswerer::shownCount(const char* className) const
{
    int count = 0;
    for (const QString& classes : m_shownInherits) {
        if (classes.split(QLatin1Char(' ')).contains(QLatin1String(className)))
            ++count;
    }
    return count;
}

bool ModalAnswerer::eventFilter(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate
         && type != QEvent::WindowDeactivate)
        || !object->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow())
        return false;
    // A window deactivated was active before: both say that the window system has made it the
    // active window since it was shown.
    m_beenActive.removeAll(nullptr);
    m_beenActive.removeAll(widget);
    if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)
        m_beenActive << widget;
    if (type != QEvent::Show)
        return false;
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        m_menus << entries;
        if (!m_menuHandler)
            return false;
        QPointer<QMenu> shownMenu(menu);
        auto handler = m_menuHandler;
        QTimer::singleShot(0, menu, [shownMenu, handler]() {
            if (shownMenu && shownMenu->isVisible())
                handler(shownMenu);
        });
        return false;
    }
    Shown shown;
    shown.className = QString::fromLatin1(widget->metaObject()->className());
    shown.objectName = widget->objectName();
    shown.title = widget->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        shown.text = box->text();
        shown.informativeText = box->informativeText();
        shown.icon = int(box->icon());
    }
    m_shown << shown;
    QStringList classes;
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass())
        classes << QString::fromLatin1(meta->className());
    m_shownInherits << classes.join(QLatin1Char(' '));
    if (m_onShown)
        m_onShown(widget);
    return false;
}

QStringList ModalAnswerer::boxesShown() const
{
    QStringList boxes;
    for (const Shown& shown : m_shown) {
        if (shown.className == QLatin1String("QMessageBox"))
            boxes << shown.text + QStringLiteral(" | ") + shown.informativeText;
    }
    return boxes;
}

void ModalAnswerer::answer(QMessageBox::StandardButton button)
{
    m_queue.enqueue([button](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (QAbstractButton* b = box->button(button)) {
                b->click();
                return;
            }
            qWarning("ModalAnswerer: message box has no such button");
            box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
            if (button == QMessageBox::Yes || button == QMessageBox::Ok)
                dialog->accept();
            else
                dialog->reject();
        }
    });
}

void ModalAnswerer::answerWith(std::function<void(QWidget*)> handler)
{
    m_queue.enqueue(std::move(handler));
}

bool ModalAnswerer::isSettled(QWidget* widget) const
{
    const QWindow* window = widget->windowHandle();
    if (!window || !window->isExposed())
        return false;
    // Once active, a window stays settled when a box shown over it has gone and left no window
    // active, as a platform without a window manager does.
    return widget->isActiveWindow() || m_beenActive.contains(widget);
}

void ModalAnswerer::poll()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || (m_passOver && m_passOver(w)))
        return;
    if (w != m_current) {
        m_current = w;
        m_seenAt = QDateTime::currentMSecsSinceEpoch();
        m_titles << w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            m_texts << box->text();
        else
            m_texts << QString();
    }
    // A window shown is not yet the window a user meets: the window system shows and activates
    // it by events of its own, and only then does its focus widget take the keyboard focus. An
    // answer handed over before those events would find it in a state that hangs on how far
    // they had come when this timer fired (a file dialog whose name box has no focus yet takes
    // QFileDialog::selectFile's name, a focused one does not), so it waits for them.
    const bool ready = isSettled(w);
    if (ready && m_every && w != m_offered) {
        m_offered = w;
        if (m_every(w)) {
            ++m_answered;
            m_current = nullptr;
            return;
        }
    }
    if (ready && !m_queue.isEmpty()) {
        auto handler = m_queue.dequeue();
        ++m_answered;
        m_current = nullptr;
        handler(w);
        return;
    }
    if (QDateTime::currentMSecsSinceEpoch() - m_seenAt > m_graceMs) {
        ++m_unanswered;
        if (ready)
            qWarning() << "ModalAnswerer: no answer queued for" << w->metaObject()->className() << w->windowTitle();
        else
            qWarning() << "ModalAnswerer: never shown as the active window:" << w->metaObject()->className()
                       << w->windowTitle();
        m_current = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }
}
