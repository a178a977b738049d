/*
 * Runs the external updater in check-only mode and, if it reports an update and the user agrees,
 * starts it again and ends the program. updaterArguments() prepares the first run from the proxy
 * settings of the machine store, while the switch for automatic checks comes from the user's
 * settings. The exit code of that run decides what follows: a start failure is reported, one code
 * leads to the question, and the others end the check quietly.
 */
#include "shell/CheckForUpdates.h"

#include "support/ProgramRunner.h"
#include "support/SecretStore.h"
#include "support/Settings.h"
#include "support/TitleWidth.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

#include <cstdlib>

namespace {

const char* const kUpdater = "WyUpdate.exe";
// The updater's answer when an update is available.
const int kUpdateAvailable = 2;

// The password is kept apart from the arguments that contain it, because the runner must be told
// separately which text is secret.
struct Proxy
{
    QStringList arguments;
    QString password;
};

// The updater's check-only options, then the web proxy of the machine store: one argument per
// option, its value included as it is, so that no value can end its option or add another.
Proxy updaterArguments()
{
    Proxy proxy;
    proxy.arguments << QStringLiteral("/quickcheck") << QStringLiteral("/justcheck") << QStringLiteral("/noerr");
    Zv::Settings machine(Zv::Settings::MachineStore);
    // Without a proxy only the three check options are passed and the password stays empty.
    if (!machine.value(QStringLiteral("ProxySettings/UseProxy"), false).toBool())
        return proxy;
    const QString host = machine.value(QStringLiteral("ProxySettings/HostName")).toString();
    const QString port = machine.value(QStringLiteral("ProxySettings/HostPort"), QStringLiteral("3128")).toString();
    const QString domain = machine.value(QStringLiteral("ProxySettings/Domain")).toString();
    const QString user = machine.value(QStringLiteral("ProxySettings/UserName")).toString();
    proxy.password = Zv::SecretStore::readSecret(machine, QStringLiteral("ProxySettings/PassWord"));
    // The two-argument arg() fills both places in one pass, so a "%2" inside the host name is not
    // replaced by the port.
    proxy.arguments << QStringLiteral("/proxy:http://%1:%2/").arg(host, port)
                    << QStringLiteral("/proxyd:") + domain
                    << QStringLiteral("/proxyp:") + proxy.password
                    << QStringLiteral("/proxyu:") + user;
    return proxy;
}

} // namespace

bool checkForUpdates(QWidget* parent, bool manual)
{
    // A check the user asked for ignores the switch; a start-up check with no stored switch does
    // not run.
    if (!manual) {
        Zv::Settings settings;
        if (!settings.value(QStringLiteral("GeneralSettings/CheckForUpdates"), false).toBool())
            return false;
    }

    const Proxy proxy = updaterArguments();
    Zv::ProgramRunner updater(QString::fromLatin1(kUpdater));
    updater.setSecrets({proxy.password});
    updater.setBusyParent(parent);
    updater.setBusyText(QCoreApplication::translate("CheckForUpdates", "Checking for updates...",
                                                    "Busy dialog while the updater looks for a newer version"));
    const int code = updater.run(proxy.arguments);
    if (code == Zv::ProgramRunner::FailedToStart) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Failed to launch updater"),
                        QStringLiteral("Failed to launch the updater"), QMessageBox::Ok, parent);
        Zv::fitWidthToTitle(&box);
        box.exec();
        return false;
    }
    // Any code but 2 counts as no update, an error code of the updater included.
    if (code != kUpdateAvailable)
        return false;

    const QMessageBox::StandardButton answer = QMessageBox::question(
        parent,
        QCoreApplication::translate("CheckForUpdates", "Update available", "Title of the question asked when the updater found a newer version"),
        QCoreApplication::translate("CheckForUpdates", "An update for Orvalis was found, do you want to download and install it?",
                                    "Question asked when the updater found a newer version"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;

    // Must come before _Exit(), after which nothing more of this program runs.
    updater.startDetached();
    // The updater replaces the program: it ends at once, without closing its window or saving
    // anything.
    std::_Exit(1);
}
