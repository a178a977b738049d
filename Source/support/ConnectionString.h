#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Zv {

// A connection string of "Key=Value;" properties. Keys keep their order and spelling and are
// looked up without regard to case; values may be quoted with " or ' (a quote of the same kind
// inside is doubled), and "==" in a key stands for one '='. Properties the program does not
// know pass through unchanged.
class ConnectionString
{
public:
    ConnectionString() = default;
    explicit ConnectionString(const QString& text);

    // The value of the first of the keys present, or an empty text.
    QString value(const QStringList& keys) const;
    bool contains(const QStringList& keys) const;
    // Replaces the value of the first of the keys present, or appends the first key.
    void setValue(const QStringList& keys, const QString& value);
    // Removes every property under any of the keys.
    void remove(const QStringList& keys);

    QList<QPair<QString, QString>> properties() const { return m_properties; }
    QString toString() const;

    // Keys under which the properties the prompt shows may appear, the usual spelling first.
    static QStringList providerKeys();
    static QStringList serverKeys();
    static QStringList databaseKeys();
    static QStringList userKeys();
    static QStringList passwordKeys();
    static QStringList integratedSecurityKeys();

private:
    int indexOf(const QStringList& keys) const;

    QList<QPair<QString, QString>> m_properties;
};

} // namespace Zv
