#include "support/DialogProgress.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>

namespace Zv {

DialogProgress::DialogProgress(QObject* parent)
    : QThread(parent)
    , m_loop(nullptr)
    , m_canceled(false)
    , m_cursorRestoreAsked(false)
    , m_cursorPushed(true)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dialog = new QProgressDialog(qobject_cast<QWidget*>(parent), Qt::WindowFlags());
    m_dialog->setRange(0, 100);
    m_dialog->setWindowModality(Qt::WindowModal);
    connect(this, &QThread::finished, this, &DialogProgress::cancel);
    connect(m_dialog.data(), &QProgressDialog::canceled, this, &DialogProgress::cancel);
}

DialogProgress::~DialogProgress()
{
    wait();
    restoreCursorOnce();
    delete m_dialog.data();
}

void DialogProgress::setWindowTitle(const QString& title)
{
    m_dialog->setWindowTitle(title);
}

void DialogProgress::setLabelText(const QString& text)
{
    m_dialog->setLabelText(text);
}

void DialogProgress::setCancelText(const QString& text)
{
    m_cancelText = text;
}

void DialogProgress::updateProgress(int percent)
{
    if (m_canceled)
        return;
    emit progressUpdated(percent);
    // The wait cursor ends with the first report; the cursor belongs to the GUI thread.
    if (!m_cursorRestoreAsked.exchange(true))
        QMetaObject::invokeMethod(this, [this]() { restoreCursorOnce(); }, Qt::QueuedConnection);
}

bool DialogProgress::wasCanceled() const
{
    return m_canceled;
}

int DialogProgress::exec(int minimumDuration)
{
    m_dialog->setMinimumDuration(minimumDuration);
    m_dialog->setValue(0);
    if (!isRunning() && !isFinished())
        start(QThread::InheritPriority);
    QEventLoop loop;
    m_loop = &loop;
    const int result = loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    m_dialog->cancel();
    restoreCursorOnce();
    m_dialog->close();
    return result;
}

int DialogProgress::exec()
{
    return exec(2000);
}

void DialogProgress::cancel()
{
    if (!wait(100)) {
        // The user cancelled while the work runs: a busy box without Cancel button until the
        // work has noticed and returned.
        if (m_canceled.exchange(true))
            return;
        m_dialog->cancel();
        if (!m_cancelText.isEmpty())
            m_dialog->setLabelText(m_cancelText);
        m_dialog->setRange(0, 0);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        m_dialog->show();
        return;
    }
    if (m_loop && m_loop->isRunning())
        m_loop->exit(m_canceled ? 0 : 1);
}

void DialogProgress::run()
{
    connect(this, &DialogProgress::progressUpdated, m_dialog.data(), &QProgressDialog::setValue,
            Qt::QueuedConnection);
    work();
}

void DialogProgress::restoreCursorOnce()
{
    if (!m_cursorPushed)
        return;
    m_cursorPushed = false;
    QApplication::restoreOverrideCursor();
}

} // namespace Zv
