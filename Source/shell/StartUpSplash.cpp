/*
 * Shows a splash picture while the main window is built and takes it away early when a dialog
 * appears. The object watches the events of the whole application from construction to
 * destruction, so dialogs need not know about it.
 */
#include "shell/StartUpSplash.h"

#include "shell/TaskbarButton.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPixmap>
#include <QSplashScreen>

// The picture is declared before the splash and so is loaded before the splash is built from it.
StartUpSplash::StartUpSplash()
    : m_picture(std::make_unique<QPixmap>(QStringLiteral(":/images/images/splash.jpg")))
    , m_splash(std::make_unique<QSplashScreen>(*m_picture))
{
    TaskbarButton::giveTo(m_splash.get());
    qApp->installEventFilter(this);
}

StartUpSplash::~StartUpSplash()
{
    qApp->removeEventFilter(this);
}

void StartUpSplash::show()
{
    // The event loop is not running yet at start-up, so pending events are handled by hand, and
    // again after show() so that the splash gets painted.
    QCoreApplication::processEvents();
    m_splash->show();
    QCoreApplication::processEvents();
}

void StartUpSplash::finish(QWidget* window)
{
    // A dialog may already have closed the splash; then nothing is left to finish.
    if (m_splash->isVisible())
        m_splash->finish(window);
}

QSplashScreen* StartUpSplash::splash() const
{
    return m_splash.get();
}

bool StartUpSplash::eventFilter(QObject* watched, QEvent* event)
{
    // A window's show event comes before it is mapped, so the splash is gone first.
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) && m_splash->isVisible())
        m_splash->close();
    // The event is only observed; the base class returns false, so it still reaches its receiver.
    return QObject::eventFilter(watched, event);
}
