#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class DialogSettings;
}

// The program-wide options: native file dialogs, the update check at start-up, the default
// pressure unit, log output, the web proxy and the connection of the remote export service.
// Every value is read when the dialog is built and written back on OK; a change of the proxy or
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
    void storeMachineValue(const QString& key, const QVariant& value, const QString& name, QStringList& notStored);
    void storeMachineSecret(const QString& key, const QString& secret, const QString& name, QStringList& notStored);
    void reportNotStored(const QStringList& notStored);
    void corvaneTextEdited();
    void setCorvaneEnabledBox(bool ticked, bool enabled);
    static void setRemoteExportAction(bool enabled);

    std::unique_ptr<Ui::DialogSettings> m_ui;
    QString m_urlPlaceholder;
    int m_previousTab = 0;
    bool m_proxySettingsChanged = false;
    bool m_corvaneSettingsChanged = false;
};
