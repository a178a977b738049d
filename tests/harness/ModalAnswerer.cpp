/*
 * Watches for the active modal widget on a 10 ms timer and hands it to the next queued handler,
 * first in, first out. The timer keeps firing inside a dialog's own event loop, so answers are
 * queued before the call that opens the dialog and blocks.
 */
#include "ModalAnswerer.h"

#include "support/ProgramRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDebug>

ModalAnswerer::ModalAnswerer(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start(10);
    m_passOver = &ModalAnswerer::isProgramBusyDialog;
}

bool ModalAnswerer::isProgramBusyDialog(QWidget* widget)
{
    return widget && widget->objectName() == QLatin1String(Zv::ProgramRunner::busyDialogName());
}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::answer(QMessageBox::StandardButton button)
{
    m_queue.enqueue([button](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // Clicking, rather than closing, makes the box report this button as its result.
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

void ModalAnswerer::poll()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || (m_passOver && m_passOver(w)))
        return;
    // A widget seen over several polls is noted once. Titles and texts grow together, with an
    // empty text for other widgets, so equal indexes belong together.
    if (w != m_current) {
        m_current = w;
        m_seenAt = QDateTime::currentMSecsSinceEpoch();
        m_titles << w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            m_texts << box->text();
        else
            m_texts << QString();
    }
    if (!m_queue.isEmpty()) {
        // The handler is taken off the queue and m_current cleared before it runs, because it may
        // open another dialog whose event loop calls poll() again; that one then gets the next
        // handler.
        auto handler = m_queue.dequeue();
        ++m_answered;
        m_current = nullptr;
        handler(w);
        return;
    }
    // A dialog nobody answers is dismissed after the grace time, so the blocked test goes on and
    // can see the count.
    if (QDateTime::currentMSecsSinceEpoch() - m_seenAt > m_graceMs) {
        ++m_unanswered;
        qWarning() << "ModalAnswerer: no answer queued for" << w->metaObject()->className() << w->windowTitle();
        m_current = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }
}
