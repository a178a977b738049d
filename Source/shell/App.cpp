/*
 * Puts a catch around Qt's event delivery, so that a failing handler leads to a message box and an
 * event reported as not handled.
 */
#include "shell/App.h"

#include "core/ExceptionBox.h"

#include <exception>

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool App::notify(QObject* receiver, QEvent* event)
{
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    // Reached only after an exception; the text is still empty when it was not a std::exception.
    showExceptionBox(text);
    return false;
}
