#include "shell/Accessors.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvern"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalis V2"));
    QDir().mkpath(dataFolderPath());

    QMainWindow window;
    setMainWindow(&window);
    Zv::installMessageHandler(OrvalisMsg::instance(), &window);
    window.setWindowTitle(QStringLiteral("Halvern Orvalis V%1").arg(QStringLiteral(ORVALIS_VERSION)));
    OrvalisMsg::instance()->info(1, QStringLiteral("Starting Orvalis"), __FILE__, __LINE__);
    window.show();
    const int rc = app.exec();
    Zv::removeMessageHandler();
    setMainWindow(nullptr);
    return rc;
}
