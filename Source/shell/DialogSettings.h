#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QVariant>
#include <QStringList>

#include <memory>

namespace Ui {
class DialogSettings;
}

// The program-wide options: native file dialogs, the update check at start-up, the default
// pressure unit, log output, the web proxy and the connection of the remote export service.
// Every value is read when the dialog is built, and on OK those the user changed are written
// (the others keep what another copy of the program stored meanwhile); a change of the proxy or
// of the remote-export connection can also be confirmed, and is then stored, when its tab is
// left. The proxy and the remote-export connection live in the machine store, which an ordinary
// user may not be allowed to change: every write is checked and the user is told which
// settings were not stored. Passwords are stored protected.
class DialogSettings : public QDialog
{
    Q_OBJECT
public:
    explicit DialogSettings(QWidget* parent);
    ~DialogSettings() override;

public slots:
    void accept() override;

private slots:
    void restoreSettings();
    void corvaneTestConnection();
    void corvaneShowPasswordChanged();
    void corvaneURLChanged(const QString& text);
    void corvaneDomainChanged(const QString& text);
    void corvaneUsernameChanged(const QString& text);
    void corvanePasswordChanged(const QString& text);
    void tabChanged(int index);
    void changedProxySettings();

private:
    void loadProxySettings();
    // The stored connection texts, then the Enabled box from the stored flag.
    void loadCorvaneSettings(bool showPasswordAllowed);
    // Each write is checked; the names of the settings not stored are added to the list.
    void storeProxySettings(QStringList& notStored);
    void storeCorvaneSettings(QStringList& notStored);
    // One value the dialog shows: its key, the value as the dialog would store it, the name the
    // user is told when it is not stored, and whether it is kept protected (SecretStore).
    struct Entry
    {
        QString key;
        QVariant value;
        QString name;
        bool secret = false;
    };
    QList<Entry> userEntries() const;
    QList<Entry> proxyEntries() const;
    QList<Entry> corvaneEntries() const;
    // Notes the values as shown after they were read from the store (or written to it).
    void rememberShown(const QList<Entry>& entries);
    // Whether the value differs from the one shown when it was read: only such values are written.
    bool changed(const Entry& entry) const;
    void storeMachineEntries(const QList<Entry>& entries, QStringList& notStored);
    void storeMachineValue(const QString& key, const QVariant& value, const QString& name, QStringList& notStored);
    void storeMachineSecret(const QString& key, const QString& secret, const QString& name, QStringList& notStored);
    void reportNotStored(const QStringList& notStored);
    void corvaneTextEdited();
    void setCorvaneEnabledBox(bool ticked, bool enabled);
    static void setRemoteExportAction(bool enabled);

    std::unique_ptr<Ui::DialogSettings> m_ui;
    // Every key's value as the dialog showed it when it read it.
    QHash<QString, QVariant> m_shown;
    QString m_urlPlaceholder;
    int m_previousTab = 0;
    bool m_proxySettingsChanged = false;
    bool m_corvaneSettingsChanged = false;
};
