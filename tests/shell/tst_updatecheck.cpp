/*
 * Tests the update check by putting a fake updater program in place of the real one and watching
 * how it is started, what it is told and which message boxes follow. Settings decide whether the
 * check runs and which proxy options it passes; the fake's exit code decides whether the user is
 * asked to install. A test therefore prepares the stores, then the fake and the box answerer, and
 * only then calls the check directly, through the menu command or by building a main window. The
 * accepted update ends the program, so that case runs in a child process.
 */
#include "FakeProgram.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"

#include "shell/CheckForUpdates.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/SecretStore.h"
#include "support/Settings.h"
#include "support/TitleWidth.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace {
const QString kUpdater = QStringLiteral("WyUpdate.exe");
// Calls are compared as whole lists, so the order counts; the proxy rows append their options
// after these three.
const QStringList kCheckOptions = {"/quickcheck", "/justcheck", "/noerr"};

// A failed QVERIFY returns from this helper only, not from the test that called it; the macro's
// bare return also needs a void function.
void setMachine(const QString& key, const QVariant& value)
{
    QVERIFY(Zv::Settings::setMachineValue(key, value));
}

void clearStores()
{
    Zv::Settings user;
    user.clear();
    // The tests compare English titles and texts, so the translation is put back after the clear.
    user.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    user.sync();
    Zv::Settings machine(Zv::Settings::MachineStore);
    machine.clear();
    machine.sync();
}

std::unique_ptr<MainWindow> newMainWindow()
{
    std::unique_ptr<MainWindow> window(new MainWindow);
    return window;
}

// The order matters: installed before the reset, the handler would be removed again by the
// window's destructor.
void dropMainWindow(std::unique_ptr<MainWindow>& window)
{
    window.reset();
    // A main window removes the report handler when it goes; the harness needs it back.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}
} // namespace

// Child: the automatic check of a new main window finds an update and the user agrees.
ORVALIS_CHILD_CASE(updateAtStartUp)
{
    // The check runs inside the window's constructor, so the answer has to be waiting before the
    // window is built.
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    MainWindow window;
    // Not reached: the program ends when the updater is started to install.
    return 0;
}

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void updaterArguments_data();
    void updaterArguments();
    void exitCodes_data();
    void exitCodes();
    void automaticCheck_data();
    void automaticCheck();
    void updaterMissing_data();
    void updaterMissing();
    void menuCommandChecks();
    void yesInstallsAndEndsTheProgram();
};

// Qt Test calls this before every data row as well as every test function, so a setting stored by
// one row can't reach the next.
void TestUpdateCheck::init()
{
    clearStores();
}

void TestUpdateCheck::updaterArguments_data()
{
    QTest::addColumn<QVariantMap>("machine");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no_proxy") << QVariantMap() << QString() << kCheckOptions;
    // A host and a password are stored here, yet no proxy option may appear while the switch is
    // off.
    QTest::newRow("proxy_switched_off") << QVariantMap({{"ProxySettings/UseProxy", false}, {"ProxySettings/HostName", "gw"}})
                                        << QStringLiteral("secret") << kCheckOptions;
    // A port stored as empty stays empty, giving "gw:/"; the next row stores no port at all and
    // gets 3128.
    QTest::newRow("host_and_empty_port")
        << QVariantMap({{"ProxySettings/UseProxy", true}, {"ProxySettings/HostName", "gw"}, {"ProxySettings/HostPort", ""}})
        << QString() << kCheckOptions + QStringList({"/proxy:http://gw:/", "/proxyd:", "/proxyp:", "/proxyu:"});
    QTest::newRow("port_left_at_default") << QVariantMap({{"ProxySettings/UseProxy", true}, {"ProxySettings/HostName", "gw"}})
                                          << QString()
                                          << kCheckOptions + QStringList({"/proxy:http://gw:3128/", "/proxyd:", "/proxyp:", "/proxyu:"});
    // The switch's key is in lower case here, so the row also requires it to be found whatever its
    // case.
    QTest::newRow("every_value")
        << QVariantMap({{"proxysettings/useproxy", true}, {"ProxySettings/HostName", "proxy.example"},
                        {"ProxySettings/HostPort", "8080"}, {"ProxySettings/Domain", "CORP"}, {"ProxySettings/UserName", "jo"}})
        << QStringLiteral("pw 1")
        << kCheckOptions + QStringList({"/proxy:http://proxy.example:8080/", "/proxyd:CORP", "/proxyp:pw 1", "/proxyu:jo"});
    // A quotation mark stays inside its own option and adds none.
    QTest::newRow("quotation_marks")
        << QVariantMap({{"ProxySettings/UseProxy", true}, {"ProxySettings/HostName", "gw"},
                        {"ProxySettings/Domain", "d\" /evil:\"x"}, {"ProxySettings/UserName", "u\""}})
        << QStringLiteral("p\"w")
        << kCheckOptions + QStringList({"/proxy:http://gw:3128/", "/proxyd:d\" /evil:\"x", "/proxyp:p\"w", "/proxyu:u\""});
}

void TestUpdateCheck::updaterArguments()
{
    QFETCH(QVariantMap, machine);
    QFETCH(QString, password);
    QFETCH(QStringList, expected);
    for (auto it = machine.cbegin(); it != machine.cend(); ++it)
        setMachine(it.key(), it.value());
    {
        // The password goes in through SecretStore, unlike the plain values above, and is synced
        // before the check reads it.
        Zv::Settings store(Zv::Settings::MachineStore);
        QVERIFY(Zv::SecretStore::writeSecret(store, QStringLiteral("ProxySettings/PassWord"), password));
        QVERIFY(store.sync());
    }
    FakeProgram updater(kUpdater);
    updater.setExitCode(0);
    ModalAnswerer answerer;
    QCOMPARE(checkForUpdates(nullptr, true), false);
    // Exactly one start is expected, with each option as one list element; a value split at a
    // space or quotation mark, such as "pw 1", would fail here.
    QCOMPARE(updater.calls(), QList<QStringList>({expected}));
    QCOMPARE(answerer.seenTitles(), QStringList());
    // An empty byte array counts as contained in any other, so without this condition the rows
    // with no password would fail.
    if (!password.isEmpty()) {
        QFile log(OrvalisMsg::instance()->logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(!log.readAll().contains(password.toUtf8()));
    }
}

// Only code 2 brings up the question; 0 and the error codes stay silent even though the check is a
// manual one.
void TestUpdateCheck::exitCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("no_update") << 0 << QStringList();
    QTest::newRow("error_1") << 1 << QStringList();
    QTest::newRow("error_3") << 3 << QStringList();
    QTest::newRow("error_255") << 255 << QStringList();
    QTest::newRow("update_declined") << 2 << QStringList({"Update available"});
}

void TestUpdateCheck::exitCodes()
{
    QFETCH(int, code);
    QFETCH(QStringList, titles);
    FakeProgram updater(kUpdater);
    updater.setExitCode(code);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::No);
    QCOMPARE(checkForUpdates(nullptr, true), false);
    QCOMPARE(answerer.seenTitles(), titles);
    if (!titles.isEmpty())
        QCOMPARE(answerer.seenTexts(), QStringList({"An update for Orvalis was found, do you want to download and install it?"}));
    // Declining starts nothing more.
    QCOMPARE(updater.callCount(), 1);
}

void TestUpdateCheck::automaticCheck_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("runs");
    // An invalid variant means the key is not written at all, which must act like switched off.
    QTest::newRow("never_stored") << QVariant() << 0;
    QTest::newRow("switched_off") << QVariant(false) << 0;
    QTest::newRow("switched_on") << QVariant(true) << 1;
}

void TestUpdateCheck::automaticCheck()
{
    QFETCH(QVariant, stored);
    QFETCH(int, runs);
    if (stored.isValid()) {
        Zv::Settings user;
        user.setValue(QStringLiteral("GeneralSettings/CheckForUpdates"), stored);
        user.sync();
    }
    FakeProgram updater(kUpdater);
    QCOMPARE(checkForUpdates(nullptr, false), false);
    QCOMPARE(updater.callCount(), runs);
    // A new main window checks the same way at the end of its construction.
    std::unique_ptr<MainWindow> window = newMainWindow();
    // The count runs on from the direct call above: switched on gives 1 + 1 = 2, otherwise it
    // stays 0.
    QCOMPARE(updater.callCount(), 2 * runs);
    dropMainWindow(window);
}

void TestUpdateCheck::updaterMissing_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<QStringList>("titles");
    // The setting is off in this row, so the box shows that a manual check goes ahead regardless
    // of it.
    QTest::newRow("manual") << true << false << QStringList({"Failed to launch updater"});
    QTest::newRow("automatic_switched_on") << false << true << QStringList({"Failed to launch updater"});
    QTest::newRow("automatic_switched_off") << false << false << QStringList();
}

void TestUpdateCheck::updaterMissing()
{
    QFETCH(bool, manual);
    QFETCH(bool, switchedOn);
    QFETCH(QStringList, titles);
    Zv::Settings user;
    user.setValue(QStringLiteral("GeneralSettings/CheckForUpdates"), switchedOn);
    user.sync();
    FakeProgram updater(kUpdater);
    updater.remove();
    ModalAnswerer answerer;
    // The box is wide enough for its whole title.
    int width = 0;
    // The width has to be read while the box is still open; the click then closes it so that the
    // check can return. With no box, width stays 0 and is not tested.
    answerer.answerWith([&width](QWidget* w) {
        width = w->width();
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(checkForUpdates(nullptr, manual), false);
    QCOMPARE(answerer.seenTitles(), titles);
    if (!titles.isEmpty()) {
        QCOMPARE(answerer.seenTexts(), QStringList({"Failed to launch the updater"}));
        QVERIFY2(width >= Zv::titleBarWidth(titles.first()), qPrintable(QString::number(width)));
    }
}

void TestUpdateCheck::menuCommandChecks()
{
    FakeProgram updater(kUpdater);
    std::unique_ptr<MainWindow> window = newMainWindow();
    // The cleared stores leave the automatic check off, so building the window starts nothing and
    // the one call found below comes from the menu.
    QCOMPARE(updater.callCount(), 0);
    auto* action = window->findChild<QAction*>(QStringLiteral("actionCheck_for_updates"));
    QVERIFY(action);
    action->trigger();
    QCOMPARE(updater.calls(), QList<QStringList>({kCheckOptions}));
    dropMainWindow(window);
}

void TestUpdateCheck::yesInstallsAndEndsTheProgram()
{
    Zv::Settings user;
    user.setValue(QStringLiteral("GeneralSettings/CheckForUpdates"), true);
    // The child is a separate process, so the setting must be written out before it starts.
    user.sync();
    FakeProgram updater(kUpdater);
    // One code per start: 2 reports an update to the check, 0 answers the second start, which
    // installs.
    updater.setExitCodes({2, 0});
    const TestHarness::ChildResult child = TestHarness::runChild(QStringLiteral("updateAtStartUp"));
    QVERIFY(child.finished);
    QCOMPARE(child.exitStatus, QProcess::NormalExit);
    // The child case would return 0 if it ran to its end, so 1 shows that the program ended while
    // the window was being built.
    QCOMPARE(child.exitCode, 1);
    // The check, then the updater started again with no argument to install.
    QTRY_COMPARE(updater.callCount(), 2);
    QCOMPARE(updater.calls(), QList<QStringList>({kCheckOptions, QStringList()}));
    // Nothing was saved on the way out.
    Zv::Settings after;
    QVERIFY(!after.contains(QStringLiteral("win/MainWindowGeometry")));
    QVERIFY(!after.contains(QStringLiteral("win/MainWindowState")));
}

ORVALIS_TEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
