#include "shell/StartUp.h"

#include "assets/AppliedPartsModel.h"
#include "transfer/DialogProgress.h"

#include "shell/Accessors.h"
#include "shell/App.h"
#include "shell/MainWindow.h"
#include "shell/QtMessageHandler.h"
#include "shell/ShellResources.h"
#include "shell/TaskbarButton.h"
#include "support/OrvalisMsg.h"

#include <QDir>
#include <QPixmap>
#include <QSplashScreen>
#include <QTranslator>

#include <exception>
#include <memory>

int runApplication(int& argc, char** argv)
{
    // The log lives in the data folder; an installed program finds it made by the installer,
    // a program started from its build folder makes it here before the first log line.
    QDir().mkpath(dataFolderPath());
    qInstallMessageHandler(qtMessageHandler);
    return runGuarded([&argc, argv]() {
        App app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Halvern"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("halvern.example"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvalis V2"));
        QCoreApplication::installTranslator(applicationTranslator());
        installDatabaseServices();
        QCoreApplication::processEvents();
        runRestartLoop();
    });
}

void installDatabaseServices()
{
    // The database layer shows its jobs in the transfer's progress dialog and writes the
    // applied-parts blobs of the 2.0 migration through the asset model.
    DialogProgress::useForDatabaseJobs();
    AppliedPartsModel::useForDatabaseMigration();
}

void runRestartLoop()
{
    initShellResources();
    bool restart = true;
    while (restart) {
        auto picture = std::make_unique<QPixmap>(QStringLiteral(":/images/images/splash.jpg"));
        auto splash = std::make_unique<QSplashScreen>(*picture);
        TaskbarButton::giveTo(splash.get());
        QCoreApplication::processEvents();
        splash->show();
        QCoreApplication::processEvents();

        auto window = std::make_unique<MainWindow>();
        window->show();
        splash->finish(window.get());

        QCoreApplication::exec();

        restart = window->isRestartRequested();
        window.reset();
        splash.reset();
        picture.reset();
    }
}

int runGuarded(const std::function<void()>& body)
{
    try {
        body();
        return 0;
    } catch (const std::exception&) {
        OrvalisMsg::instance()->critical(1, QStringLiteral("Caught std::exception!"), __FILE__, __LINE__);
    } catch (...) {
        OrvalisMsg::instance()->critical(1, QStringLiteral("Caught unknown excpetion!"), __FILE__, __LINE__);
    }
    // Unlike a normal end, a start-up or restart that failed must not read as success.
    return 1;
}
