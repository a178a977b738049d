#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Zv {

// The program's two settings stores: the per-user store (organisation "Halvern", application
// "Orvalis V2") and the machine store. A key missing from the per-user store is looked up in
// the machine store. Key names ignore case: a key is found whatever the case it was stored
// in, and writing it replaces every spelling of it by the one written.
class Settings
{
public:
    enum Scope { UserStore, MachineStore };

    explicit Settings(Scope scope = UserStore);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    bool contains(const QString& key) const;
    void remove(const QString& key);
    // Empties this store (the other store is untouched).
    void clear();
    QStringList allKeys() const;

    // Writes pending changes; false when the store could not be written.
    bool sync();
    QSettings::Status status() const;

    QString fileName() const;

    // The stored spelling of a key, or the key itself when it is not stored.
    QString storedKey(const QString& key) const;

    static const char* organisation() { return "Halvern"; }
    static const char* application() { return "Orvalis V2"; }

    // Machine store value, or the default.
    static QVariant machineValue(const QString& key, const QVariant& defaultValue = QVariant());
    // Writes a machine-store value; false when the store refused it (no rights, read-only).
    static bool setMachineValue(const QString& key, const QVariant& value);

private:
    Scope m_scope;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QSettings> m_machine; // fall-back for reads from the per-user store
};

} // namespace Zv
