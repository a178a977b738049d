/*
 * Shows the user, proxy and Corvane settings and writes back only those whose value was changed.
 * Loading fills the fields and records the shown values in m_shown; storing builds the same
 * entries again from the fields and compares them with that record. OK stores all three groups,
 * while leaving a changed proxy or Corvane tab stores or reloads that group at once, which a later
 * Cancel does not undo. Remote export is tied to the connection test: a successful test ticks its
 * box, and changed connection texts or proxy settings clear it again.
 */
#include "shell/DialogSettings.h"

#include "assets/Corvane.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "shell/MainWindow.h"
#include "support/OrvalisMsg.h"
#include "support/SecretStore.h"
#include "support/Settings.h"
#include "support/WindowGeometry.h"

#include "ui_DialogSettings.h"

#include <QAction>
#include <QMessageBox>

namespace {
// Loading, storing and the proxy question in tabChanged() share this key, so they have to use the
// same spelling.
const char* const kRemoteExportEnabled = "CorvaneSettings/Enabled";
// Both numbers are positions in the form's tab widget. If a tab is moved or inserted there, they
// must follow, or tabChanged() asks its question for the wrong tab.
const int kProxyTab = 3;
const int kCorvaneTab = 4;
} // namespace

DialogSettings::DialogSettings(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogSettings)
{
    m_ui->setupUi(this);
    // Every tab's title shows whole: the dialog is as wide as its tabs need, without scroll
    // arrows, unless that is wider than the screen (a large desktop font): then the titles, each
    // still whole, scroll.
    m_ui->tabWidget->setUsesScrollButtons(false);
    m_ui->tabWidget->setElideMode(Qt::ElideNone);
    // The hint is read only now because it depends on the two settings above: without scroll
    // buttons it covers the full width of the titles.
    if (Zv::widerThanScreen(this, minimumSizeHint().width()))
        m_ui->tabWidget->setUsesScrollButtons(true);
    // The form's own text serves as the default URL. It has to be taken before
    // loadCorvaneSettings() overwrites the field.
    m_urlPlaceholder = m_ui->corvaneURL->text();
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &DialogSettings::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &DialogSettings::reject);
    connect(m_ui->restoreButton, &QPushButton::clicked, this, &DialogSettings::restoreSettings);

    {
        Zv::Settings user;
        m_ui->enableNativeFileDialogs->setChecked(user.value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool());
        // The default must agree with the one in checkForUpdates(), or the box would show
        // something else than what happens at start-up.
        m_ui->checkForUpdatesAtStartup->setChecked(user.value(QStringLiteral("GeneralSettings/CheckForUpdates"), false).toBool());
        m_ui->comboPessureTypeDefault->setCurrentIndex(user.value(QStringLiteral("GeneralSettings/DefaultPressureType"), 0).toInt());
        m_ui->enableTraceMessages->setChecked(user.value(QStringLiteral("LogSettings/OutputTraceMessages"), false).toBool());
        m_ui->enableDebugMessages->setChecked(user.value(QStringLiteral("LogSettings/OutputDebugMessages"), false).toBool());
    }
    // Recorded from the widgets, not from the stored values: a default that was merely shown, or a
    // stored value a widget cannot represent, is then not mistaken for a change by the user.
    rememberShown(userEntries());

    // Loaded before the connections below, because textChanged also fires for setText(). The other
    // way round, the dialog would start with its proxy settings marked as changed.
    loadProxySettings();
    connect(m_ui->enableProxy, &QCheckBox::clicked, this, &DialogSettings::changedProxySettings);
    connect(m_ui->enableProxyAuthentication, &QCheckBox::clicked, this, &DialogSettings::changedProxySettings);
    for (QLineEdit* edit : {m_ui->proxyHostLineEdit, m_ui->proxyPortLineEdit, m_ui->proxyUsernameLineEdit,
                            m_ui->proxyPasswordLineEdit, m_ui->proxyDomainLineEdit})
        connect(edit, &QLineEdit::textChanged, this, &DialogSettings::changedProxySettings);

    // Here too the fields are filled before they are connected, so that loading does not count as
    // an edit.
    loadCorvaneSettings(true);
    connect(m_ui->corvaneTestConnection, &QPushButton::clicked, this, &DialogSettings::corvaneTestConnection);
    connect(m_ui->corvaneShowPassword, &QCheckBox::toggled, this, &DialogSettings::corvaneShowPasswordChanged);
    connect(m_ui->corvaneURL, &QLineEdit::textChanged, this, &DialogSettings::corvaneURLChanged);
    connect(m_ui->corvaneDomain, &QLineEdit::textChanged, this, &DialogSettings::corvaneDomainChanged);
    connect(m_ui->corvaneUsername, &QLineEdit::textChanged, this, &DialogSettings::corvaneUsernameChanged);
    connect(m_ui->corvanePassword, &QLineEdit::textChanged, this, &DialogSettings::corvanePasswordChanged);
    m_ui->corvaneProgressBar->hide();
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &DialogSettings::tabChanged);
}

DialogSettings::~DialogSettings() = default;

void DialogSettings::loadProxySettings()
{
    Zv::Settings machine(Zv::Settings::MachineStore);
    m_ui->proxyHostLineEdit->setText(machine.value(QStringLiteral("ProxySettings/HostName")).toString());
    m_ui->proxyPortLineEdit->setText(machine.value(QStringLiteral("ProxySettings/HostPort"), QStringLiteral("3128")).toString());
    m_ui->proxyDomainLineEdit->setText(machine.value(QStringLiteral("ProxySettings/Domain")).toString());
    m_ui->proxyUsernameLineEdit->setText(machine.value(QStringLiteral("ProxySettings/UserName")).toString());
    m_ui->proxyPasswordLineEdit->setText(Zv::SecretStore::readSecret(machine, QStringLiteral("ProxySettings/PassWord")));
    m_ui->enableProxy->setChecked(machine.value(QStringLiteral("ProxySettings/UseProxy"), false).toBool());
    m_ui->enableProxyAuthentication->setChecked(machine.value(QStringLiteral("ProxySettings/UsingPassword"), false).toBool());
    // Makes the values just read the new basis for comparison, also when tabChanged() reloads them
    // to drop the user's edits.
    rememberShown(proxyEntries());
}

// The constructor passes true. The reload after a refused change passes false, which keeps the
// show-password box disabled even if the stored password is empty, until the user empties the
// field again.
void DialogSettings::loadCorvaneSettings(bool showPasswordAllowed)
{
    Zv::Settings machine(Zv::Settings::MachineStore);
    m_ui->corvaneConnectionType->setCurrentIndex(machine.value(QStringLiteral("CorvaneSettings/ConnectionType"), 0).toInt());
    m_ui->corvaneURL->setText(machine.value(QStringLiteral("CorvaneSettings/URL"), m_urlPlaceholder).toString());
    m_ui->corvaneDomain->setText(machine.value(QStringLiteral("CorvaneSettings/Domain")).toString());
    m_ui->corvaneUsername->setText(machine.value(QStringLiteral("CorvaneSettings/UserName")).toString());
    const QString password = Zv::SecretStore::readSecret(machine, QStringLiteral("CorvaneSettings/Password"));
    m_ui->corvanePassword->setText(password);
    // Set explicitly, since clearing the box below sends no signal when it was already clear.
    m_ui->corvanePassword->setEchoMode(QLineEdit::Password);
    // A stored password can never be shown: the field must be emptied first.
    m_ui->corvaneShowPassword->setChecked(false);
    m_ui->corvaneShowPassword->setEnabled(showPasswordAllowed && password.isEmpty());
    // Last, so that the change signals of the texts do not clear it.
    const bool enabled = machine.value(QLatin1String(kRemoteExportEnabled), false).toBool();
    // A stored "enabled" gives a ticked box the user can clear; otherwise the box is clear and
    // greyed until a connection test succeeds.
    setCorvaneEnabledBox(enabled, enabled);
    rememberShown(corvaneEntries());
}

void DialogSettings::setCorvaneEnabledBox(bool ticked, bool enabled)
{
    m_ui->corvaneEnabled->setChecked(ticked);
    m_ui->corvaneEnabled->setEnabled(enabled);
}

// Does nothing when there is no main window yet or the window has no such action.
void DialogSettings::setRemoteExportAction(bool enabled)
{
    if (MainWindowBase* window = mainWindow()) {
        if (QAction* action = window->getAction(5))
            action->setEnabled(enabled);
    }
}

// Builds the entries from the present state of the widgets. The same list serves as the record of
// what was shown and as the values to store, so key and value type match in both. The name is what
// the user reads if storing fails.
QList<DialogSettings::Entry> DialogSettings::userEntries() const
{
    return {
        {QStringLiteral("FileSettings/UseNativeFileDialogs"), m_ui->enableNativeFileDialogs->isChecked(),
         m_ui->enableNativeFileDialogs->text()},
        {QStringLiteral("LogSettings/OutputTraceMessages"), m_ui->enableTraceMessages->isChecked(),
         m_ui->enableTraceMessages->text().section(QLatin1Char('\n'), 0, 0)},
        {QStringLiteral("LogSettings/OutputDebugMessages"), m_ui->enableDebugMessages->isChecked(),
         m_ui->enableDebugMessages->text().section(QLatin1Char('\n'), 0, 0)},
        {QStringLiteral("GeneralSettings/CheckForUpdates"), m_ui->checkForUpdatesAtStartup->isChecked(),
         m_ui->checkForUpdatesAtStartup->text()},
        {QStringLiteral("GeneralSettings/DefaultPressureType"), m_ui->comboPessureTypeDefault->currentIndex(),
         m_ui->label_3->text()},
    };
}

// The trailing true marks the password as a secret, which sends it through storeMachineSecret()
// instead of storeMachineValue().
QList<DialogSettings::Entry> DialogSettings::proxyEntries() const
{
    return {
        {QStringLiteral("ProxySettings/HostName"), m_ui->proxyHostLineEdit->text(), m_ui->proxyHostLabel->text()},
        {QStringLiteral("ProxySettings/HostPort"), m_ui->proxyPortLineEdit->text(), m_ui->proxyPortLabel->text()},
        {QStringLiteral("ProxySettings/UserName"), m_ui->proxyUsernameLineEdit->text(), m_ui->proxyUsernameLabel->text()},
        {QStringLiteral("ProxySettings/PassWord"), m_ui->proxyPasswordLineEdit->text(), m_ui->proxyPasswordLabel->text(),
         true},
        {QStringLiteral("ProxySettings/Domain"), m_ui->proxyDomainLineEdit->text(), m_ui->proxyDomainLabel->text()},
        {QStringLiteral("ProxySettings/UseProxy"), m_ui->enableProxy->isChecked(), m_ui->enableProxy->text()},
        {QStringLiteral("ProxySettings/UsingPassword"), m_ui->enableProxyAuthentication->isChecked(),
         m_ui->enableProxyAuthentication->text()},
    };
}

QList<DialogSettings::Entry> DialogSettings::corvaneEntries() const
{
    // Names get the tab's title in front, so that the failure message tells this tab's domain,
    // user name and password from those of the proxy.
    const QString tab = m_ui->tabWidget->tabText(kCorvaneTab) + QStringLiteral(": ");
    return {
        {QLatin1String(kRemoteExportEnabled), m_ui->corvaneEnabled->isChecked(), tab + m_ui->corvaneEnabled->text()},
        {QStringLiteral("CorvaneSettings/ConnectionType"), m_ui->corvaneConnectionType->currentIndex(),
         tab + m_ui->corvaneConnectionTypeLabel->text()},
        {QStringLiteral("CorvaneSettings/URL"), m_ui->corvaneURL->text(), tab + m_ui->corvaneURLLabel->text()},
        {QStringLiteral("CorvaneSettings/Domain"), m_ui->corvaneDomain->text(), tab + m_ui->corvaneDomainLabel->text()},
        {QStringLiteral("CorvaneSettings/UserName"), m_ui->corvaneUsername->text(),
         tab + m_ui->corvaneUsernameLabel->text()},
        {QStringLiteral("CorvaneSettings/Password"), m_ui->corvanePassword->text(),
         tab + m_ui->corvanePasswordLabel->text(), true},
    };
}

// insert() replaces an earlier value, so each call moves the basis for comparison forward.
void DialogSettings::rememberShown(const QList<Entry>& entries)
{
    for (const Entry& entry : entries)
        m_shown.insert(entry.key, entry.value);
}

// Compares with the value last shown or stored, not with whether the field was touched: a port of
// "3128" changed to "8080" counts, but typed back to "3128" it does not. A key that was never
// recorded counts as changed.
bool DialogSettings::changed(const Entry& entry) const
{
    const auto shown = m_shown.constFind(entry.key);
    return shown == m_shown.constEnd() || shown.value() != entry.value;
}

// Success renews the record: a port stored on leaving the proxy tab is not written a second time
// by OK. After a failure the old record stays, so the next attempt tries again, and the name goes
// into the caller's list.
void DialogSettings::storeMachineValue(const QString& key, const QVariant& value, const QString& name, QStringList& notStored)
{
    if (!changed({key, value, name}))
        return;
    if (Zv::Settings::setMachineValue(key, value))
        m_shown.insert(key, value);
    else
        notStored << name;
}

void DialogSettings::storeMachineSecret(const QString& key, const QString& secret, const QString& name, QStringList& notStored)
{
    if (!changed({key, secret, name}))
        return;
    Zv::Settings machine(Zv::Settings::MachineStore);
    // Both steps must succeed before the secret counts as stored; sync() is not tried when writing
    // it already failed.
    if (Zv::SecretStore::writeSecret(machine, key, secret) && machine.sync())
        m_shown.insert(key, secret);
    else
        notStored << name;
}

void DialogSettings::storeMachineEntries(const QList<Entry>& entries, QStringList& notStored)
{
    // Only what the user changed: another copy of the program may have stored the others since
    // the dialog read them.
    for (const Entry& entry : entries) {
        // The two paths differ only in how they write; both skip unchanged entries and collect
        // failures in the same list.
        if (entry.secret)
            storeMachineSecret(entry.key, entry.value.toString(), entry.name, notStored);
        else
            storeMachineValue(entry.key, entry.value, entry.name, notStored);
    }
}

void DialogSettings::storeProxySettings(QStringList& notStored)
{
    storeMachineEntries(proxyEntries(), notStored);
}

void DialogSettings::storeCorvaneSettings(QStringList& notStored)
{
    storeMachineEntries(corvaneEntries(), notStored);
}

// Takes the names of all failures at once, so the user gets a single message, or none when the
// list is empty.
void DialogSettings::reportNotStored(const QStringList& notStored)
{
    if (notStored.isEmpty())
        return;
    QStringList names;
    for (const QString& name : notStored)
        names << QStringLiteral("- ") + name;
    QMessageBox::warning(this, tr("Settings not stored", "Title of the message naming the settings that could not be stored"),
                         tr("These settings could not be stored and keep their earlier values:\n%1",
                            "Message naming the settings that could not be stored; %1 is the list of their names")
                             .arg(names.join(QLatin1Char('\n'))),
                         QMessageBox::Ok);
}

void DialogSettings::accept()
{
    // Still set only when OK is pressed on the proxy tab itself, since leaving that tab clears it.
    // The box must be cleared before storeCorvaneSettings() reads it, so that the cleared state is
    // what gets stored.
    if (m_proxySettingsChanged) {
        // A changed proxy calls for a new connection test.
        m_ui->corvaneEnabled->setChecked(false);
        m_proxySettingsChanged = false;
    }

    QStringList notStored;
    {
        // The settings file as it is now, with only the values the user changed written into it:
        // a value another copy of the program stored since the dialog read it stays.
        QStringList written;
        Zv::Settings user;
        for (const Entry& entry : userEntries()) {
            // With no changed entry nothing is written and sync() is not called.
            if (changed(entry)) {
                user.setValue(entry.key, entry.value);
                written << entry.name;
            }
        }
        // sync() answers for the file as a whole, so a failure puts each name written in this
        // round on the list.
        if (!written.isEmpty() && !user.sync())
            notStored << written;
    }
    storeProxySettings(notStored);
    storeCorvaneSettings(notStored);

    // The message switches take effect in the running program at once, even if they could not be
    // stored.
    OrvalisMsg::instance()->enableTraceMessages(m_ui->enableTraceMessages->isChecked());
    OrvalisMsg::instance()->enableDebugMessages(m_ui->enableDebugMessages->isChecked());
    setRemoteExportAction(m_ui->corvaneEnabled->isChecked());
    reportNotStored(notStored);
    // The dialog closes even when something was not stored; the user has been told just before.
    QDialog::accept();
}

void DialogSettings::restoreSettings()
{
    QMessageBox box(QMessageBox::Question, QString(),
                    tr("Are you sure you want to restore Orvalis's settings?",
                       "Question before the factory settings are restored"),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return;
    // Closes the dialog without storing its edits before the restart is requested.
    reject();
    // The cast gives null for a main window of another class, and then no restart takes place.
    if (auto* window = qobject_cast<MainWindow*>(mainWindow()))
        window->restartWithDefaultSettings();
}

// Tests the texts as they stand in the fields, stored or not.
void DialogSettings::corvaneTestConnection()
{
    m_ui->corvaneProgressBar->show();
    // Everything but the message boxes that follow, which are children of the dialog.
    m_ui->tabWidget->setEnabled(false);
    // Keeps these buttons out of reach until the result has been shown; the end of the method must
    // enable them and the tabs again on both outcomes.
    m_ui->buttonBox->setEnabled(false);

    auto* corvane = new Corvane(this);
    const bool connected = corvane->testConnection(m_ui->corvaneConnectionType->currentIndex(), m_ui->corvaneURL->text(),
                                                   m_ui->corvaneDomain->text(), m_ui->corvaneUsername->text(),
                                                   m_ui->corvanePassword->text());
    m_ui->corvaneProgressBar->hide();
    if (connected) {
        QMessageBox::information(this, tr("Connection Success", "Title of the message after a successful Corvane connection test"),
                                 tr("Your settings are correctly configured for connection.",
                                    "Message after a successful Corvane connection test"),
                                 QMessageBox::Ok);
        // The tick itself is not stored here. That happens on OK, or on leaving the tab when its
        // texts were changed and the user accepts; the menu action follows at once.
        setCorvaneEnabledBox(true, true);
        setRemoteExportAction(true);
    } else {
        QMessageBox::information(this, tr("Connection Failed", "Title of the message after a failed Corvane connection test"),
                                 tr("Please check Corvane settings and proxy settings (if required) are correct.",
                                    "Message after a failed Corvane connection test"),
                                 QMessageBox::Ok);
        setCorvaneEnabledBox(false, false);
        setRemoteExportAction(false);
    }
    // Created anew for each test; without this line the objects would pile up as children until
    // the dialog is destroyed.
    delete corvane;
    m_ui->tabWidget->setEnabled(true);
    m_ui->buttonBox->setEnabled(true);
}

void DialogSettings::corvaneShowPasswordChanged()
{
    m_ui->corvanePassword->setEchoMode(m_ui->corvaneShowPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

// A changed URL, domain, user name or password makes the last test result worthless, so the box is
// cleared and greyed until the next successful test. This also runs when loadCorvaneSettings()
// refills connected fields, which is why that method sets the box last.
void DialogSettings::corvaneTextEdited()
{
    setCorvaneEnabledBox(false, false);
    m_corvaneSettingsChanged = true;
}

void DialogSettings::corvaneURLChanged(const QString& /*text*/)
{
    // The new text is not needed: corvaneEntries() reads the fields when they are stored.
    corvaneTextEdited();
}

void DialogSettings::corvaneDomainChanged(const QString& /*text*/)
{
    corvaneTextEdited();
}

void DialogSettings::corvaneUsernameChanged(const QString& /*text*/)
{
    corvaneTextEdited();
}

void DialogSettings::corvanePasswordChanged(const QString& text)
{
    // Once enabled, the box stays so. With a stored "abc" it is disabled; emptying the field
    // enables it, and typing "x" afterwards leaves it enabled, so only a newly typed password can
    // be shown.
    if (!m_ui->corvaneShowPassword->isEnabled())
        m_ui->corvaneShowPassword->setEnabled(text.isEmpty());
    corvaneTextEdited();
}

void DialogSettings::changedProxySettings()
{
    // Stays set when the old text is typed back. The stores then find no difference, but leaving
    // the tab still asks its question.
    m_proxySettingsChanged = true;
}

// The index is the tab now shown; the one being left is in m_previousTab. The switch has already
// happened when the question appears, so the answer decides about the values, not about the tab.
void DialogSettings::tabChanged(int index)
{
    if (m_proxySettingsChanged && m_previousTab == kProxyTab) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Proxy Settings have changed", "Title of the question when the changed proxy tab is left"),
            tr("Accept changes to proxy settings?", "Question when the changed proxy tab is left"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            QStringList notStored;
            // Written straight away, so that a connection test made next can find the new proxy in
            // the store.
            storeProxySettings(notStored);
            // A changed proxy calls for a new connection test.
            m_ui->corvaneEnabled->setChecked(false);
            // Stored at once as well, but only if the box was last recorded as ticked; otherwise
            // there is no change to write.
            storeMachineValue(QLatin1String(kRemoteExportEnabled), false,
                              m_ui->tabWidget->tabText(kCorvaneTab) + QStringLiteral(": ") + m_ui->corvaneEnabled->text(),
                              notStored);
            setRemoteExportAction(false);
            reportNotStored(notStored);
        } else {
            // Refilling the texts fires textChanged and sets the flag again, so the flag must be
            // cleared after this, not before.
            loadProxySettings();
        }
        m_proxySettingsChanged = false;
    } else if (m_corvaneSettingsChanged && m_previousTab == kCorvaneTab) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Corvane Settings have changed", "Title of the question when the changed Corvane tab is left"),
            tr("Accept changes to Corvane settings?\nNOTE: A test connection must be performed manually.",
               "Question when the changed Corvane tab is left"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            QStringList notStored;
            storeCorvaneSettings(notStored);
            reportNotStored(notStored);
        } else {
            // As with the proxy, the reload marks the texts as changed once more, and the line
            // after the branches clears that.
            loadCorvaneSettings(false);
        }
        m_corvaneSettingsChanged = false;
    }
    // Updated last and in every case, because the conditions above need the tab that was left.
    m_previousTab = index;
}
