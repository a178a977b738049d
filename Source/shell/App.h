#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler is caught here and
// shown to the user; the program carries on.
class App : public QApplication
{
    Q_OBJECT
public:
    App(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
