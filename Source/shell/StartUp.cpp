#include "shell/StartUp.h"

#include "assets/AppliedPartsModel.h"
#include "certificates/CertificateStartingTemplates.h"
#include "database/DatabaseWaitWindow.h"
#include "transfer/DialogProgress.h"
#include "transfer/TransferCommands.h"

#include "core/Accessors.h"
#include "shell/App.h"
#include "shell/MainWindow.h"
#include "shell/QtMessageHandler.h"
#include "shell/ShellResources.h"
#include "shell/StartUpSplash.h"
#include "shell/VersionBox.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/ScratchFolder.h"
#include "support/WindowGeometry.h"

#include <QDir>
#include <QStringList>
#include <QTranslator>

#include <exception>
#include <memory>
#include <utility>

namespace {

// The starting templates this start placed: what could not be written is told with the first
// window.
CertificateStartingTemplates::Placing& startingTemplatesPlacing()
{
    static CertificateStartingTemplates::Placing placing;
    return placing;
}

} // namespace

int runApplication(int& argc, char** argv)
{
    // The log lives in the data folder; an installed program finds it made by the installer,
    // a program started from its build folder makes it here before the first log line.
    QDir().mkpath(dataFolderPath());
    qInstallMessageHandler(qtMessageHandler);
    // The version goes to standard output whether or not a display can be opened.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (versionOptionGiven(arguments))
        printVersion();
    return runGuarded([&argc, argv]() {
        // Until the application stands, a fatal framework message means no display could be
        // opened: it is said on standard error and the program ends with its own status.
        setStartingApplication(true);
        // No window of the program draws with OpenGL. Without this every native window, the
        // splash first, would be made through the OpenGL driver, whose loading (hundreds of
        // milliseconds for a software renderer) came before anything was on screen.
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
        App app(argc, argv);
        setStartingApplication(false);
        QCoreApplication::setOrganizationName(QStringLiteral("Halvern"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("halvern.example"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvalis V2"));
        QCoreApplication::installTranslator(applicationTranslator());
        // Every window opens on its screen, whatever the screen's resolution and desktop font.
        Zv::fitWindowsWhenFirstShown();
        installDatabaseServices();
        // What a copy killed midway left in its scratch folder (a certificate half written).
        Zv::ScratchFolder::clearLeftovers();
        // A fresh installation, and every family whose folder holds no template, gets the starting
        // template to print with; what could not be written is told once the window stands.
        startingTemplatesPlacing() =
            CertificateStartingTemplates::place(dataFolderPath() + QStringLiteral("/Certificates/Templates"));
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
    // A statement of the window's thread that waits for another program says so in a window of
    // its own while the windows go on painting.
    DatabaseWaitWindow::useForWaits();
    // The asset page's upload command comes from the transfer library.
    TransferCommands::install();
}

void runRestartLoop()
{
    initShellResources();
    bool restart = true;
    while (restart) {
        auto splash = std::make_unique<StartUpSplash>();
        splash->show();

        auto window = std::make_unique<MainWindow>();
        window->show();
        splash->finish(window.get());
        // Told once, in the language the window chose, over the window.
        const QString notice = CertificateStartingTemplates::unwrittenText(
            std::exchange(startingTemplatesPlacing(), CertificateStartingTemplates::Placing()));
        if (!notice.isEmpty())
            Zv::showWarning(0, notice, __FILE__, __LINE__);

        QCoreApplication::exec();

        restart = window->isRestartRequested();
        window.reset();
        splash.reset();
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
