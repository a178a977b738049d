/*
 * Keeps settings in two QSettings stores, one per user and one for the machine, and matches key
 * names without regard to case. An object on the user store also opens the machine store, and
 * value() and contains() fall back to it. Writing, removing and listing keys touch only
 * m_settings, the object's own store.
 */
#include "support/Settings.h"

#include <QDir>

namespace Zv {

namespace {
// ORVALIS_CONFIG_HOME and ORVALIS_MACHINE_CONFIG_DIR move the two stores (portable use, tests).
void applyStorePaths()
{
    static bool done = false;
    if (done)
        return;
    // QSettings::setPath() does not affect existing QSettings objects, so this runs before the
    // first store is created; later changes to the variables are not seen.
    done = true;
    const QByteArray user = qgetenv("ORVALIS_CONFIG_HOME");
    if (!user.isEmpty())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLocal8Bit(user));
    const QByteArray machine = qgetenv("ORVALIS_MACHINE_CONFIG_DIR");
    if (!machine.isEmpty())
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QString::fromLocal8Bit(machine));
}

QSettings* openStore(Settings::Scope scope)
{
    applyStorePaths();
    auto* s = new QSettings(QSettings::NativeFormat,
                            scope == Settings::UserStore ? QSettings::UserScope : QSettings::SystemScope,
                            QString::fromLatin1(Settings::organisation()),
                            QString::fromLatin1(Settings::application()));
    // With fallbacks on, QSettings would still find a removed key in another file, and the loop in
    // remove() would not end.
    s->setFallbacksEnabled(false);
    return s;
}

QString findKey(const QSettings& s, const QString& key)
{
    // The exact spelling wins; otherwise the first key differing only in case is taken.
    if (s.contains(key))
        return key;
    const QStringList keys = s.allKeys();
    for (const QString& k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    }
    return QString();
}
} // namespace

Settings::Settings(Scope scope)
    : m_scope(scope)
    , m_settings(openStore(scope))
{
    if (scope == UserStore)
        m_machine.reset(openStore(MachineStore));
}

Settings::~Settings() = default;

QString Settings::storedKey(const QString& key) const
{
    const QString k = findKey(*m_settings, key);
    return k.isEmpty() ? key : k;
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue) const
{
    const QString k = findKey(*m_settings, key);
    if (!k.isEmpty())
        return m_settings->value(k);
    if (m_machine) {
        const QString mk = findKey(*m_machine, key);
        if (!mk.isEmpty())
            return m_machine->value(mk);
    }
    return defaultValue;
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    // Clears other spellings first: setting "Port" replaces a stored "port" instead of leaving
    // both.
    remove(key);
    m_settings->setValue(key, value);
}

bool Settings::contains(const QString& key) const
{
    if (!findKey(*m_settings, key).isEmpty())
        return true;
    return m_machine && !findKey(*m_machine, key).isEmpty();
}

void Settings::remove(const QString& key)
{
    for (;;) {
        const QString k = findKey(*m_settings, key);
        if (k.isEmpty())
            break;
        m_settings->remove(k);
    }
}

void Settings::clear()
{
    // Machine values are untouched, so value() on a user store may still return them.
    m_settings->clear();
}

QStringList Settings::allKeys() const
{
    return m_settings->allKeys();
}

bool Settings::sync()
{
    m_settings->sync();
    // A store that cannot be written passes only when it holds no keys.
    return m_settings->status() == QSettings::NoError && (m_settings->isWritable() || m_settings->allKeys().isEmpty());
}

QSettings::Status Settings::status() const
{
    return m_settings->status();
}

QString Settings::fileName() const
{
    return m_settings->fileName();
}

QVariant Settings::machineValue(const QString& key, const QVariant& defaultValue)
{
    // An object on the machine store has no m_machine, so no user value can appear here.
    Settings s(MachineStore);
    return s.value(key, defaultValue);
}

bool Settings::setMachineValue(const QString& key, const QVariant& value)
{
    Settings s(MachineStore);
    if (!s.m_settings->isWritable())
        return false;
    s.setValue(key, value);
    return s.sync();
}

} // namespace Zv
