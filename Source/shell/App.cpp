#include "shell/App.h"

#include <QMessageBox>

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
    if (text.isEmpty())
        text = QStringLiteral("Exception thrown");
    QMessageBox::information(nullptr, QString(), text, QMessageBox::Ok);
    return false;
}
