/*
 * Drives the settings dialog through its widgets, found by object name, and checks what reaches
 * the per-user store, the machine store, the main window's action 5 and the message log. Before
 * each test or data row init() empties both stores and builds a new main window; afterwards
 * cleanup() fails the test if a queued answer was not used or a question got none. Questions are
 * answered by m_answerer, so an answer has to be queued before the click or tab change that raises
 * the question. Most tests then read the stores back by key instead of asking the dialog.
 */
#include "FakeProgram.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"

#include "shell/DialogSettings.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/SecretStore.h"
#include "support/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QFontMetrics>
#include <QTest>

#include <memory>

namespace {

// Real content of the URL field when no URL is stored, not a QLineEdit placeholder: emptyStores()
// finds it with text().
const QString kUrlPlaceholder = QStringLiteral("http://[Kestra Web Root]");

// A missing name, or a widget of another type, ends the whole test program through qFatal. Callers
// can therefore use the result without a null check, and a renamed widget is reported by its name.
template <typename T>
T* child(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QCheckBox* box(QWidget& d, const char* name) { return child<QCheckBox>(d, name); }
QLineEdit* edit(QWidget& d, const char* name) { return child<QLineEdit>(d, name); }
QTabWidget* tabs(QWidget& d) { return child<QTabWidget>(d, "tabWidget"); }

// Clicks the real button, so the dialog's own OK handling runs. The click is synchronous: the
// stores can be read on the next line, and an answer to a message that OK may raise must already
// be queued.
void pressOk(QWidget& dialog)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

QVariant machineValue(const QString& key)
{
    return Zv::Settings::machineValue(key);
}

// An absent key gives an invalid QVariant. Tests use isValid() where "not stored" must be told
// apart from a stored false, since toBool() gives false for both.
QVariant userValue(const QString& key)
{
    Zv::Settings user(Zv::Settings::UserStore);
    return user.value(key);
}

// Gives the readable secret, while machineValue() on the same key gives the text as it is stored.
// The password tests need both views.
QString machineSecret(const QString& key)
{
    Zv::Settings machine(Zv::Settings::MachineStore);
    return Zv::SecretStore::readSecret(machine, key);
}

// A QVERIFY that fails here returns from this helper alone: the test is marked as failed, but its
// remaining lines still run.
void setMachineSecret(const QString& key, const QString& secret)
{
    Zv::Settings machine(Zv::Settings::MachineStore);
    QVERIFY(Zv::SecretStore::writeSecret(machine, key, secret));
    QVERIFY(machine.sync());
}

// The remote-export box: "ticked/enabled" as two letters, t or - and e or -.
QString enabledBox(QWidget& dialog)
{
    // For example "te" is ticked and can be changed, "--" is neither. One comparison covers both
    // states.
    QCheckBox* enabled = box(dialog, "corvaneEnabled");
    return QString(enabled->isChecked() ? 't' : '-') + QString(enabled->isEnabled() ? 'e' : '-');
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyStores();
    void okKeepsWhatAnotherCopyStored_data();
    void okKeepsWhatAnotherCopyStored();
    void storedValuesShown();
    void okStoresEverythingPasswordsProtected();
    void proxyTabQuestion_data();
    void proxyTabQuestion();
    void okWithUnconfirmedProxyChange();
    void corvaneTabQuestion_data();
    void corvaneTabQuestion();
    void showPassword();
    void connectionTest_data();
    void connectionTest();
    void restoreFactorySettings_data();
    void restoreFactorySettings();
    void logSwitchesApplied_data();
    void logSwitchesApplied();
    void readOnlyMachineStoreReported();
    void settingsCommand();
    void tabsShowWholeTitles();

private:
    // Built anew by init() for every test and data row. Dialogs are constructed with it, so a
    // dialog must be gone before the window is reset.
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ModalAnswerer> m_answerer;
};

// Qt Test calls this before each test function and again before each data row, so no row sees what
// an earlier one stored.
void TestSettingsDialog::init()
{
    Zv::Settings user;
    user.clear();
    // The one user key present at the start; emptyStores() counts on it being the only one.
    user.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    user.sync();
    Zv::Settings machine(Zv::Settings::MachineStore);
    machine.clear();
    machine.sync();
    // The stores are emptied first because a main window takes settings from them when it is
    // built, as logSwitchesApplied() shows for the log switches.
    m_window.reset(new MainWindow);
    // A known starting state: a test that later finds action 5 enabled knows that it or the dialog
    // did so.
    m_window->getAction(5)->setEnabled(false);
    m_answerer.reset(new ModalAnswerer);
}

void TestSettingsDialog::cleanup()
{
    // Both checks read m_answerer and so come before it is reset. The first finds an answer that
    // no question used up, the second a question for which no answer was queued.
    QVERIFY2(m_answerer->queueEmpty(), "an expected question was not asked");
    QCOMPARE(m_answerer->unanswered(), 0);
    m_answerer.reset();
    m_window.reset();
    // A main window removes the report handler when it goes; the harness needs it back.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

void TestSettingsDialog::emptyStores()
{
    DialogSettings dialog(m_window.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Orvalis V2 Settings"));
    QCOMPARE(tabs(dialog)->currentIndex(), 0);
    QCOMPARE(box(dialog, "enableNativeFileDialogs")->isChecked(), true);
    // Nothing stored: the check at start-up is off, and shown off.
    QCOMPARE(box(dialog, "checkForUpdatesAtStartup")->isChecked(), false);
    QCOMPARE(child<QComboBox>(dialog, "comboPessureTypeDefault")->currentText(), QStringLiteral("mmHg"));
    QCOMPARE(box(dialog, "enableTraceMessages")->isChecked(), false);
    QCOMPARE(box(dialog, "enableDebugMessages")->isChecked(), false);
    QCOMPARE(box(dialog, "enableProxy")->isChecked(), false);
    QCOMPARE(box(dialog, "enableProxyAuthentication")->isChecked(), false);
    QCOMPARE(edit(dialog, "proxyPortLineEdit")->text(), QStringLiteral("3128"));
    for (const char* name : {"proxyHostLineEdit", "proxyDomainLineEdit", "proxyUsernameLineEdit", "proxyPasswordLineEdit",
                             "corvaneDomain", "corvaneUsername", "corvanePassword"})
        QCOMPARE(edit(dialog, name)->text(), QString());
    // With nothing stored the export box can't even be ticked; connectionTest() shows that a
    // successful test is what opens it.
    QCOMPARE(enabledBox(dialog), QStringLiteral("--"));
    QCOMPARE(child<QLabel>(dialog, "label")->text(),
             QStringLiteral("Enables the use of the desktop's own dialog boxes for opening and saving files."));
    QCOMPARE(edit(dialog, "corvaneURL")->text(), kUrlPlaceholder);
    // There is no stored password to protect here, so showing what is typed is allowed.
    // storedValuesShown() has the opposite case.
    QCOMPARE(box(dialog, "corvaneShowPassword")->isEnabled(), true);
    QCOMPARE(edit(dialog, "proxyPasswordLineEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(edit(dialog, "corvanePassword")->echoMode(), QLineEdit::Password);
    QVERIFY(child<QProgressBar>(dialog, "corvaneProgressBar")->isHidden());
    // Cancel stores nothing.
    dialog.reject();
    QVERIFY(!userValue(QStringLiteral("GeneralSettings/CheckForUpdates")).isValid());
    QVERIFY(Zv::Settings(Zv::Settings::MachineStore).allKeys().isEmpty());

    // OK without a change leaves the check off, and writes nothing.
    DialogSettings saved(m_window.get());
    pressOk(saved);
    QCOMPARE(userValue(QStringLiteral("GeneralSettings/CheckForUpdates")).toBool(), false);
    // Only the key from init() is left. Defaults that the dialog merely shows, such as port 3128
    // or mmHg, are not written by OK, so a later change of a default still reaches users who never
    // chose a value.
    QCOMPARE(Zv::Settings().allKeys(), QStringList{QStringLiteral("language/translation")});
    QVERIFY(Zv::Settings(Zv::Settings::MachineStore).allKeys().isEmpty());
}

void TestSettingsDialog::okKeepsWhatAnotherCopyStored_data()
{
    QTest::addColumn<bool>("machineStore");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // A key of each store another copy of the program sets while this one's dialog is open.
    QTest::newRow("user_check_for_updates") << false << "GeneralSettings/CheckForUpdates" << QVariant(true);
    QTest::newRow("machine_proxy_host") << true << "ProxySettings/HostName" << QVariant("other.example");
}

// Another copy of the program (a settings object of its own on the same file) stores a value
// while this one's dialog shows the earlier one: OK writes what this user changed and keeps the
// other's value.
void TestSettingsDialog::okKeepsWhatAnotherCopyStored()
{
    QFETCH(bool, machineStore);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // Built before the other copy writes, so that it shows the earlier value when OK is pressed.
    // Writing first would let the dialog load the new value and the test would prove nothing.
    DialogSettings dialog(m_window.get());
    // One change for each store: the pressure type goes to the user store and the domain to the
    // machine store. OK thus has to write to the very store in which the other copy's value must
    // survive.
    child<QComboBox>(dialog, "comboPessureTypeDefault")->setCurrentIndex(2);
    edit(dialog, "corvaneDomain")->setText(QStringLiteral("HOSP"));
    {
        Zv::Settings other(machineStore ? Zv::Settings::MachineStore : Zv::Settings::UserStore);
        other.setValue(key, value);
        QVERIFY(other.sync());
    }
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QVariant stored = machineStore ? machineValue(key) : userValue(key);
    // Compared as text because a settings file may hand a bool back as a string: QVariant(true)
    // and a stored "true" both give "true".
    QCOMPARE(stored.toString(), value.toString());
    QCOMPARE(userValue(QStringLiteral("GeneralSettings/DefaultPressureType")).toInt(), 2);
    QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/Domain")).toString(), QStringLiteral("HOSP"));
}

void TestSettingsDialog::storedValuesShown()
{
    {
        Zv::Settings user;
        // Written in lower case here, while okStoresEverythingPasswordsProtected() reads the same
        // setting in mixed case. The box is ticked by default, so finding it unticked below shows
        // that this spelling was found.
        user.setValue(QStringLiteral("filesettings/usenativefiledialogs"), false);
        user.setValue(QStringLiteral("GeneralSettings/CheckForUpdates"), false);
        // The stored number is the index in the combo box: 2 shows as kPa, whereas an empty store
        // shows mmHg.
        user.setValue(QStringLiteral("GeneralSettings/DefaultPressureType"), 2);
        user.setValue(QStringLiteral("LogSettings/OutputDebugMessages"), true);
        user.sync();
    }
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/HostName"), QStringLiteral("gw")));
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/UseProxy"), true));
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), true));
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/URL"), QStringLiteral("https://k/root")));
    // Stored in protected form through SecretStore, unlike the next password, which goes in as
    // plain text. The dialog has to show both in readable form.
    setMachineSecret(QStringLiteral("ProxySettings/PassWord"), QStringLiteral("proxy secret"));
    // A password an earlier version stored in the clear is still read.
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Password"), QStringLiteral("clear pw")));
    DialogSettings dialog(m_window.get());
    QCOMPARE(box(dialog, "enableNativeFileDialogs")->isChecked(), false);
    QCOMPARE(box(dialog, "checkForUpdatesAtStartup")->isChecked(), false);
    QCOMPARE(child<QComboBox>(dialog, "comboPessureTypeDefault")->currentText(), QStringLiteral("kPa"));
    QCOMPARE(box(dialog, "enableDebugMessages")->isChecked(), true);
    QCOMPARE(edit(dialog, "proxyHostLineEdit")->text(), QStringLiteral("gw"));
    QCOMPARE(box(dialog, "enableProxy")->isChecked(), true);
    QCOMPARE(edit(dialog, "proxyPasswordLineEdit")->text(), QStringLiteral("proxy secret"));
    QCOMPARE(edit(dialog, "corvaneURL")->text(), QStringLiteral("https://k/root"));
    QCOMPARE(edit(dialog, "corvanePassword")->text(), QStringLiteral("clear pw"));
    QCOMPARE(enabledBox(dialog), QStringLiteral("te"));
    // A stored password cannot be revealed.
    QCOMPARE(box(dialog, "corvaneShowPassword")->isEnabled(), false);
}

void TestSettingsDialog::okStoresEverythingPasswordsProtected()
{
    DialogSettings dialog(m_window.get());
    box(dialog, "enableNativeFileDialogs")->setChecked(false);
    box(dialog, "checkForUpdatesAtStartup")->setChecked(false);
    child<QComboBox>(dialog, "comboPessureTypeDefault")->setCurrentIndex(3);
    // click() sends clicked() as a user's press does, while setChecked() sends only toggled(). For
    // this box, unticked at first, the click also ticks it.
    box(dialog, "enableProxy")->click();
    box(dialog, "enableProxyAuthentication")->click();
    edit(dialog, "proxyHostLineEdit")->setText(QStringLiteral("proxy.example"));
    edit(dialog, "proxyPortLineEdit")->setText(QStringLiteral("8080"));
    edit(dialog, "proxyDomainLineEdit")->setText(QStringLiteral("CORP"));
    edit(dialog, "proxyUsernameLineEdit")->setText(QStringLiteral("pu"));
    edit(dialog, "proxyPasswordLineEdit")->setText(QStringLiteral("Proxy-Plain-Pw-1"));
    // An edit of this field replaces the placeholder text, and like the proxy edits above it makes
    // an earlier connection test worthless.
    edit(dialog, "corvaneURL")->setText(QStringLiteral("https://kestra.example"));
    edit(dialog, "corvaneDomain")->setText(QStringLiteral("HOSP"));
    edit(dialog, "corvaneUsername")->setText(QStringLiteral("svc"));
    edit(dialog, "corvanePassword")->setText(QStringLiteral("Corvane-Plain-Pw-2"));
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    QCOMPARE(userValue(QStringLiteral("FileSettings/UseNativeFileDialogs")).toBool(), false);
    QCOMPARE(userValue(QStringLiteral("GeneralSettings/CheckForUpdates")).toBool(), false);
    QCOMPARE(userValue(QStringLiteral("GeneralSettings/DefaultPressureType")).toInt(), 3);
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/UseProxy")).toBool(), true);
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/UsingPassword")).toBool(), true);
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/HostName")).toString(), QStringLiteral("proxy.example"));
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/HostPort")).toString(), QStringLiteral("8080"));
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/Domain")).toString(), QStringLiteral("CORP"));
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/UserName")).toString(), QStringLiteral("pu"));
    QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/URL")).toString(), QStringLiteral("https://kestra.example"));
    QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/ConnectionType")).toInt(), 0);
    // Edited connection texts need a new test, and the proxy was changed: not enabled.
    QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/Enabled")).toBool(), false);
    QCOMPARE(m_window->getAction(5)->isEnabled(), false);
    // Each password is checked from three sides: it reads back unchanged, its stored text is
    // marked as protected, and its plain text is found in no file that the harness searches.
    QCOMPARE(machineSecret(QStringLiteral("ProxySettings/PassWord")), QStringLiteral("Proxy-Plain-Pw-1"));
    QCOMPARE(machineSecret(QStringLiteral("CorvaneSettings/Password")), QStringLiteral("Corvane-Plain-Pw-2"));
    QVERIFY(Zv::SecretStore::isProtected(machineValue(QStringLiteral("ProxySettings/PassWord")).toString()));
    QVERIFY(Zv::SecretStore::isProtected(machineValue(QStringLiteral("CorvaneSettings/Password")).toString()));
    // The passwords are long and unusual on purpose of this search; a short one such as "pw" could
    // match unrelated text.
    QCOMPARE(TestHarness::filesContaining(QStringLiteral("Proxy-Plain-Pw-1")), QStringList());
    QCOMPARE(TestHarness::filesContaining(QStringLiteral("Corvane-Plain-Pw-2")), QStringList());
}

void TestSettingsDialog::proxyTabQuestion_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    // Without an edit no answer is queued, so NoButton is never passed on. It only makes the
    // comparison with Yes false, which gives this row the same expected values as the No row.
    QTest::newRow("no_edit_asks_nothing") << false << int(QMessageBox::NoButton);
    QTest::newRow("yes_stores_at_once") << true << int(QMessageBox::Yes);
    QTest::newRow("no_brings_back_the_stored_values") << true << int(QMessageBox::No);
}

void TestSettingsDialog::proxyTabQuestion()
{
    QFETCH(bool, edit);
    QFETCH(int, answer);
    // The starting point for all rows: host "old", no stored UseProxy and the export switched on.
    // Yes must change all three, No must leave them alone.
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/HostName"), QStringLiteral("old")));
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), true));
    m_window->getAction(5)->setEnabled(true);
    DialogSettings dialog(m_window.get());
    tabs(dialog)->setCurrentIndex(3);
    // The local edit hides the helper function of that name, so the helper is called as ::edit in
    // this test.
    if (edit) {
        ::edit(dialog, "proxyHostLineEdit")->setText(QStringLiteral("new"));
        box(dialog, "enableProxy")->click();
        // Queued before the tab change below, since leaving the proxy tab (index 3) is what raises
        // the question.
        m_answerer->answer(QMessageBox::StandardButton(answer));
    }
    tabs(dialog)->setCurrentIndex(4);
    QCOMPARE(m_answerer->seenTitles(), edit ? QStringList({"Proxy Settings have changed"}) : QStringList());
    // Switching tabs again asks nothing until the next edit.
    tabs(dialog)->setCurrentIndex(3);
    tabs(dialog)->setCurrentIndex(0);
    QCOMPARE(m_answerer->seenTitles().size(), edit ? 1 : 0);

    // False for both the No row and the row without an edit. Traced for the host: Yes gives "new"
    // in the field and in the store, the other two give "old" in both places.
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(::edit(dialog, "proxyHostLineEdit")->text(), yes ? QStringLiteral("new") : QStringLiteral("old"));
    // The box starts unticked and the click ticked it; Yes keeps the tick and No takes it away
    // again with the rest of the edits.
    QCOMPARE(box(dialog, "enableProxy")->isChecked(), yes);
    // A confirmed proxy change stores the remote export as switched off at once, and it stays
    // stored even when the dialog is then cancelled.
    dialog.reject();
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/HostName")).toString(), yes ? QStringLiteral("new") : QStringLiteral("old"));
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/UseProxy")).toBool(), yes);
    QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/Enabled")).toBool(), !yes);
    // The window's action follows the stored export flag at once, without waiting for OK.
    QCOMPARE(m_window->getAction(5)->isEnabled(), !yes);
}

// OK counts as consent. The dialog is still on its first tab when it is pressed, so no tab is left
// and no question is asked, yet the new host is stored and the export is switched off, just as
// after a Yes.
void TestSettingsDialog::okWithUnconfirmedProxyChange()
{
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), true));
    DialogSettings dialog(m_window.get());
    QCOMPARE(enabledBox(dialog), QStringLiteral("te"));
    edit(dialog, "proxyHostLineEdit")->setText(QStringLiteral("gw"));
    pressOk(dialog);
    QCOMPARE(m_answerer->seenTitles(), QStringList());
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/HostName")).toString(), QStringLiteral("gw"));
    QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/Enabled")).toBool(), false);
}

void TestSettingsDialog::corvaneTabQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

void TestSettingsDialog::corvaneTabQuestion()
{
    QFETCH(int, answer);
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), true));
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/URL"), QStringLiteral("https://old")));
    DialogSettings dialog(m_window.get());
    // The connection tab is opened before the edit because the question comes on leaving it, and
    // the dialog starts on index 0.
    tabs(dialog)->setCurrentIndex(4);
    QCOMPARE(enabledBox(dialog), QStringLiteral("te"));
    edit(dialog, "corvaneURL")->setText(QStringLiteral("https://new"));
    // Any edit of the connection texts calls for a new test.
    QCOMPARE(enabledBox(dialog), QStringLiteral("--"));
    // Has to be queued before the tab change; the edit itself asks nothing and only clears the
    // export box.
    m_answerer->answer(QMessageBox::StandardButton(answer));
    tabs(dialog)->setCurrentIndex(1);
    QCOMPARE(m_answerer->seenTitles(), QStringList({"Corvane Settings have changed"}));
    QCOMPARE(m_answerer->seenTexts(),
             QStringList({"Accept changes to Corvane settings?\nNOTE: A test connection must be performed manually."}));
    if (answer == QMessageBox::Yes) {
        QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/URL")).toString(), QStringLiteral("https://new"));
        QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/Enabled")).toBool(), false);
        QCOMPARE(enabledBox(dialog), QStringLiteral("--"));
    } else {
        // No reloads the stored texts. Setting the field back is itself a text change, which by
        // the rule above would clear the export box, so the stored flag has to be shown after the
        // texts are restored.
        QCOMPARE(edit(dialog, "corvaneURL")->text(), QStringLiteral("https://old"));
        QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/URL")).toString(), QStringLiteral("https://old"));
        // The stored flag shows again although resetting the texts changed them.
        QCOMPARE(enabledBox(dialog), QStringLiteral("te"));
    }
    // A second visit without an edit must not ask again, whichever answer was given: the count
    // stays at 1.
    tabs(dialog)->setCurrentIndex(4);
    tabs(dialog)->setCurrentIndex(0);
    QCOMPARE(m_answerer->seenTitles().size(), 1);
}

// The box that reveals the password stays locked while the field may still hold part of a stored
// one. Traced: "stored" is locked, "stor" is still locked, an emptied field unlocks it, and
// "typed" keeps it unlocked because all of that text came from the user.
void TestSettingsDialog::showPassword()
{
    setMachineSecret(QStringLiteral("CorvaneSettings/Password"), QStringLiteral("stored"));
    DialogSettings dialog(m_window.get());
    QCheckBox* show = box(dialog, "corvaneShowPassword");
    QLineEdit* password = edit(dialog, "corvanePassword");
    QCOMPARE(show->isEnabled(), false);
    password->setText(QStringLiteral("stor"));
    QCOMPARE(show->isEnabled(), false);
    // Emptying the field is the step that matters; going straight from "stor" to "typed" would
    // leave that step untested.
    password->clear();
    QCOMPARE(show->isEnabled(), true);
    password->setText(QStringLiteral("typed"));
    QCOMPARE(show->isEnabled(), true);
    show->setChecked(true);
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    show->setChecked(false);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

void TestSettingsDialog::connectionTest_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("enabledBox");
    // Of these rows only exit code 21 with the program present counts as success. Code 0, the
    // usual sign of success, must be reported as a failure here.
    QTest::newRow("success") << 21 << true << "Connection Success" << "te";
    QTest::newRow("upload_code") << 0 << true << "Connection Failed" << "--";
    // Keeps the code of the successful row, so the missing program is the only difference that can
    // explain the failure.
    QTest::newRow("companion_missing") << 21 << false << "Connection Failed" << "--";
}

void TestSettingsDialog::connectionTest()
{
    QFETCH(int, exitCode);
    QFETCH(bool, present);
    QFETCH(QString, title);
    // Hides the helper function of the same name, which is why the comparison further down calls
    // ::enabledBox.
    QFETCH(QString, enabledBox);
    // Differs from the URL typed below, so the recorded call shows which of the two was used, and
    // the check after Cancel shows that the stored one survived.
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/URL"), QStringLiteral("https://stored")));
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/UseProxy"), true));
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/HostName"), QStringLiteral("gw")));
    // Stands in for the real companion program and records its calls. It must exist before the
    // button is clicked and stay alive until those calls have been read.
    FakeProgram companion(QStringLiteral("Kestra.exe"));
    companion.setExitCode(exitCode);
    if (!present)
        companion.remove();
    DialogSettings dialog(m_window.get());
    tabs(dialog)->setCurrentIndex(4);
    edit(dialog, "corvaneURL")->setText(QStringLiteral("https://typed"));
    edit(dialog, "corvaneDomain")->setText(QStringLiteral("DOM"));
    edit(dialog, "corvaneUsername")->setText(QStringLiteral("user"));
    edit(dialog, "corvanePassword")->setText(QStringLiteral("pw"));
    // The outcome is reported in a message box whether the test worked or not, so every row needs
    // one answer, queued before the click.
    m_answerer->answer(QMessageBox::Ok);
    child<QPushButton>(dialog, "corvaneTestConnection")->click();
    QCOMPARE(m_answerer->seenTitles(), QStringList({title}));
    // One call with one argument, its parts joined by "~": the typed URL, domain, user and
    // password, then the proxy. The host "gw" comes from the store, and the port is the default
    // 3128 because none was stored.
    if (present)
        QCOMPARE(companion.calls(), QList<QStringList>({{"~https://typed~DOM~user~pw~gw:3128"}}));
    QCOMPARE(::enabledBox(dialog), enabledBox);
    // A successful test enables the window's action at once, before OK has stored anything.
    QCOMPARE(m_window->getAction(5)->isEnabled(), exitCode == 21 && present);
    // The progress bar and the disabled tabs belong to the running test; both must be back to
    // normal afterwards, also when the program could not be started.
    QVERIFY(child<QProgressBar>(dialog, "corvaneProgressBar")->isHidden());
    QVERIFY(tabs(dialog)->isEnabled());
    // The test stores nothing; Cancel keeps the stored values.
    dialog.reject();
    QVERIFY(!machineValue(QStringLiteral("CorvaneSettings/Enabled")).isValid());
    QCOMPARE(machineValue(QStringLiteral("CorvaneSettings/URL")).toString(), QStringLiteral("https://stored"));
}

void TestSettingsDialog::restoreFactorySettings_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("yes") << int(QMessageBox::Yes);
}

void TestSettingsDialog::restoreFactorySettings()
{
    QFETCH(int, answer);
    {
        Zv::Settings user;
        user.setValue(QStringLiteral("GeneralSettings/DefaultPressureType"), 2);
        user.sync();
    }
    // A machine setting beside the user setting above: restoring must clear the second and leave
    // this one in place.
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/HostName"), QStringLiteral("kept")));
    DialogSettings dialog(m_window.get());
    // Connected before the button is pressed, so that a rejection during the click is counted.
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    tabs(dialog)->setCurrentIndex(2);
    m_answerer->answer(QMessageBox::StandardButton(answer));
    child<QPushButton>(dialog, "restoreButton")->click();
    QCOMPARE(m_answerer->seenTexts(), QStringList({"Are you sure you want to restore Orvalis's settings?"}));
    const bool yes = answer == QMessageBox::Yes;
    // After Yes the dialog closes as rejected, so its shown values are not written back over the
    // cleared store, and the main window is asked for a restart. After No it stays open and
    // nothing changes.
    QCOMPARE(rejected.count(), yes ? 1 : 0);
    QCOMPARE(m_window->isRestartRequested(), yes);
    QCOMPARE(userValue(QStringLiteral("GeneralSettings/DefaultPressureType")).isValid(), !yes);
    QCOMPARE(machineValue(QStringLiteral("ProxySettings/HostName")).toString(), QStringLiteral("kept"));
}

void TestSettingsDialog::logSwitchesApplied_data()
{
    QTest::addColumn<bool>("trace");
    QTest::addColumn<bool>("debug");
    // Each row switches on exactly one of the two, so a mix-up of trace and debug would fail in
    // both rows.
    QTest::newRow("trace_only") << true << false;
    QTest::newRow("debug_only") << false << true;
}

void TestSettingsDialog::logSwitchesApplied()
{
    QFETCH(bool, trace);
    QFETCH(bool, debug);
    // Both switches start opposite to the wanted state, so a match afterwards can only come from
    // pressing OK.
    OrvalisMsg::instance()->enableTraceMessages(!trace);
    OrvalisMsg::instance()->enableDebugMessages(!debug);
    {
        // The block destroys the dialog before its main window is reset further down.
        DialogSettings dialog(m_window.get());
        // The next main window must not look for the updater.
        box(dialog, "checkForUpdatesAtStartup")->setChecked(false);
        box(dialog, "enableTraceMessages")->setChecked(trace);
        box(dialog, "enableDebugMessages")->setChecked(debug);
        pressOk(dialog);
    }
    QCOMPARE(OrvalisMsg::instance()->traceMessagesEnabled(), trace);
    QCOMPARE(OrvalisMsg::instance()->debugMessagesEnabled(), debug);
    // The next main window starts with the same choice.
    m_window.reset();
    // Turned the wrong way again while no main window exists, so the new window has to set it from
    // the store.
    OrvalisMsg::instance()->enableTraceMessages(!trace);
    m_window.reset(new MainWindow);
    QCOMPARE(OrvalisMsg::instance()->traceMessagesEnabled(), trace);
    QCOMPARE(OrvalisMsg::instance()->debugMessagesEnabled(), debug);
    // The message object is shared by the whole program and init() doesn't reset its switches, so
    // they are turned off for the tests that follow.
    OrvalisMsg::instance()->enableTraceMessages(false);
    OrvalisMsg::instance()->enableDebugMessages(false);
}

void TestSettingsDialog::readOnlyMachineStoreReported()
{
    // The machine store moved to where no one may write, not even root; restored afterwards.
    struct ReadOnlyMachineStore
    {
        ReadOnlyMachineStore() { QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("/proc/self/read-only")); }
        ~ReadOnlyMachineStore()
        {
            QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, TestHarness::rootDir() + QStringLiteral("/machine"));
        }
    } readOnly;
    // Makes sure that the store really refuses writes; otherwise the message expected below would
    // have no cause.
    QVERIFY(!Zv::Settings::setMachineValue(QStringLiteral("ProxySettings/HostName"), QStringLiteral("x")));
    DialogSettings dialog(m_window.get());
    edit(dialog, "proxyHostLineEdit")->setText(QStringLiteral("gw"));
    edit(dialog, "proxyPasswordLineEdit")->setText(QStringLiteral("pw"));
    // The box was already unticked, so this is no change; the user store is still writable in any
    // case.
    box(dialog, "checkForUpdatesAtStartup")->setChecked(false);
    m_answerer->answer(QMessageBox::Ok);
    pressOk(dialog);
    QCOMPARE(m_answerer->seenTitles(), QStringList({"Settings not stored"}));
    // value(0) gives an empty string if no message was seen, where at(0) would stop the program.
    const QString text = m_answerer->seenTexts().value(0);
    // The settings the user changed are named; those left as shown were not written.
    for (const char* name : {"Proxy host", "Proxy password"})
        QVERIFY2(text.contains(QLatin1String(name)), name);
    for (const char* name : {"Proxy port", "Proxy domain", "Enable proxy", "Corvane: Enabled", "Corvane: URL"})
        QVERIFY2(!text.contains(QLatin1String(name)), name);
    // The per-user settings were stored, and are not named.
    QVERIFY2(!text.contains(QLatin1String("Check for updates")), qPrintable(text));
    QCOMPARE(userValue(QStringLiteral("GeneralSettings/CheckForUpdates")).toBool(), false);
    // A failed write doesn't keep the dialog open: once the message is answered it closes as
    // accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestSettingsDialog::settingsCommand()
{
    auto* action = m_window->findChild<QAction*>(QStringLiteral("actionSettings"));
    QVERIFY(action);
    QString title;
    // A plain answer can't read the title or press OK in a whole dialog, so a function is queued
    // instead. It must be there before the action is triggered, since the title is compared as
    // soon as trigger() returns.
    m_answerer->answerWith([&title](QWidget* widget) {
        title = widget->windowTitle();
        // OK on the dialog the command opened.
        widget->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    });
    action->trigger();
    QCOMPARE(title, QStringLiteral("Orvalis V2 Settings"));
    // Nothing was stored, so the check was off and stays off: OK without a change writes nothing.
    QCOMPARE(userValue(QStringLiteral("GeneralSettings/CheckForUpdates")), QVariant());
}

// Every tab's title shows whole at the dialog's first size: no scroll arrows hide any.
void TestSettingsDialog::tabsShowWholeTitles()
{
    DialogSettings dialog(m_window.get());
    dialog.show();
    // The tab positions are measured only once the window is on screen and its layout is done. It
    // also has to be shown for the arrow check: children of a hidden window always count as not
    // visible.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTabBar* bar = tabs(dialog)->tabBar();
    const QFontMetrics metrics(bar->font());
    for (int tab = 0; tab < bar->count(); ++tab) {
        QVERIFY2(bar->rect().contains(bar->tabRect(tab)), qPrintable(bar->tabText(tab)));
        // The tab must be wider than its text, not just equal, so there is some space around the
        // title and it is not cut short.
        QVERIFY2(bar->tabRect(tab).width() > metrics.horizontalAdvance(bar->tabText(tab)), qPrintable(bar->tabText(tab)));
        // QRect::right() is left + width - 1, so in a bar 400 wide the last tab may reach 399 at
        // most.
        QVERIFY(bar->tabRect(tab).right() < bar->width());
    }
    // QTabBar keeps its scroll arrows as tool button children and hides them while all tabs fit,
    // so finding them is fine as long as none is visible.
    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
        QVERIFY(!arrow->isVisible());
    dialog.reject();
}

ORVALIS_TEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
