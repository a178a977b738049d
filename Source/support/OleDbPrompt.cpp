/*
 * Reads the known properties of a connection string into a modal dialog and writes back what the
 * user changed. The values read before the dialog opens serve twice: they fill the fields and are
 * later compared with them, so that applyField can leave untouched properties alone. All edits go
 * to a local ConnectionString, and the member is replaced in one step after the dialog was
 * accepted.
 */
#include "support/OleDbPrompt.h"

#include "support/ConnectionString.h"
#include "ui_OleDbPrompt.h"

#include <QApplication>
#include <QDebug>
#include <QThread>

namespace Zv {

namespace {
// Case and outer blanks do not matter, so " sspi " counts as yes; an empty value counts as no.
bool isIntegratedSecurity(const ConnectionString& properties)
{
    const QString value = properties.value(ConnectionString::integratedSecurityKeys()).trimmed();
    return value.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0
        || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// A field the user changed replaces its property, or removes it when emptied; an unchanged
// field leaves the property as it was written.
void applyField(ConnectionString& properties, const QStringList& keys, const QString& before, const QString& after)
{
    if (after == before)
        return;
    if (after.isEmpty())
        properties.remove(keys);
    else
        properties.setValue(keys, after);
}
} // namespace

OleDbPrompt::OleDbPrompt(const QString& connectionString)
    : m_connectionString(connectionString)
{
}

bool OleDbPrompt::promptConnectionString()
{
    // Widgets need a QApplication and its thread. The cast also yields null when no application
    // object exists, which keeps the thread test after it from using a null pointer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())
        || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        qDebug("\nFailed to show the connection prompt: not on the GUI thread");
        return false;
    }

    ConnectionString properties(m_connectionString);
    // Baseline for applyField: a server read as "A" and left as "A" is not rewritten, "B" replaces
    // it, and an emptied field removes the property.
    const QString provider = properties.value(ConnectionString::providerKeys());
    const QString server = properties.value(ConnectionString::serverKeys());
    const QString database = properties.value(ConnectionString::databaseKeys());
    const QString user = properties.value(ConnectionString::userKeys());
    const QString password = properties.value(ConnectionString::passwordKeys());
    const bool integrated = isIntegratedSecurity(properties);

    QDialog dialog(nullptr);
    Ui::OleDbPrompt ui;
    ui.setupUi(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    ui.provider->setEditText(provider);
    ui.server->setText(server);
    ui.database->setText(database);
    ui.userName->setText(user);
    ui.password->setText(password);
    ui.integratedSecurity->setChecked(integrated);
    ui.userName->setDisabled(integrated);
    ui.password->setDisabled(integrated);

    if (dialog.exec() != QDialog::Accepted)
        return false;

    applyField(properties, ConnectionString::providerKeys(), provider, ui.provider->currentText());
    applyField(properties, ConnectionString::serverKeys(), server, ui.server->text());
    applyField(properties, ConnectionString::databaseKeys(), database, ui.database->text());
    if (ui.integratedSecurity->isChecked()) {
        // The account of the user logs on: a name or password typed before plays no part.
        if (!integrated) {
            // Done just when the box was newly ticked, so a string that already said "true" or
            // "yes" keeps its own wording.
            properties.remove(ConnectionString::integratedSecurityKeys());
            properties.setValue(ConnectionString::integratedSecurityKeys(), QStringLiteral("SSPI"));
        }
        properties.remove(ConnectionString::userKeys());
        properties.remove(ConnectionString::passwordKeys());
    } else {
        // An unticked box removes the property altogether, even one whose value already meant no.
        // The name and password then follow the same change rule as the other fields.
        properties.remove(ConnectionString::integratedSecurityKeys());
        applyField(properties, ConnectionString::userKeys(), user, ui.userName->text());
        applyField(properties, ConnectionString::passwordKeys(), password, ui.password->text());
    }
    m_connectionString = properties.toString();
    return true;
}

} // namespace Zv
