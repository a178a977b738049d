/*
 * Parses a connection string into an ordered list of key and value pairs, lets callers look up and
 * change them by groups of equivalent keys, and writes the list back as text. Lookups and changes
 * go through indexOf(), so they agree on which property is meant. Parser and writer have to follow
 * the same quoting rules, or a string would change its meaning on the way through.
 */
#include "support/ConnectionString.h"

#include <QStringList>

namespace Zv {

namespace {
bool connectionStringIsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

void skipBlanks(const QString& text, int& i)
{
    while (i < text.size() && connectionStringIsBlank(text.at(i)))
        ++i;
}

// Picks the least intrusive form the parser can read back: a;b becomes "a;b", a"b becomes 'a"b',
// and a value with both kinds of quote gets double quotes with the inner ones doubled, so a"b'c
// becomes "a""b'c".
QString quoteValue(const QString& value)
{
    // A leading '=' would join the '=' after the key into "==", an '=' of the key. The reader
    // trims every kind of white space (form feed, no-break space...) off an unquoted value.
    const bool needsQuotes = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char('\''))
        || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace() || value.front() == QLatin1Char('=')));
    if (!needsQuotes)
        return value;
    if (!value.contains(QLatin1Char('"')))
        return QLatin1Char('"') + value + QLatin1Char('"');
    if (!value.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + value + QLatin1Char('\'');
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}
} // namespace

// Reads one property per pass and never fails: odd input yields fewer or emptier properties. For
// example, a==b=1;c gives the key a=b with the value 1 and the key c with an empty value.
ConnectionString::ConnectionString(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n) {
        // Blanks and stray semicolons between properties are skipped, so ";; a=1" holds one
        // property.
        skipBlanks(text, i);
        if (i < n && text.at(i) == QLatin1Char(';')) {
            ++i;
            continue;
        }
        if (i >= n)
            break;
        // Key, up to a single '='; "==" is an '=' inside the key.
        QString key;
        bool haveEquals = false;
        while (i < n) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('=')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('=')) {
                    key += c;
                    i += 2;
                    continue;
                }
                ++i;
                haveEquals = true;
                break;
            }
            if (c == QLatin1Char(';'))
                break;
            key += c;
            ++i;
        }
        key = key.trimmed();
        QString value;
        if (haveEquals) {
            skipBlanks(text, i);
            if (i < n && (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''))) {
                const QChar quote = text.at(i++);
                // A doubled quote stands for one quote; a single one ends the value. Semicolons
                // are ordinary characters here, so without a closing quote the value runs to the
                // end of the text.
                while (i < n) {
                    if (text.at(i) == quote) {
                        if (i + 1 < n && text.at(i + 1) == quote) {
                            value += quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    value += text.at(i++);
                }
                // Text between the closing quote and the next semicolon is dropped.
                while (i < n && text.at(i) != QLatin1Char(';'))
                    ++i;
            } else {
                const int start = i;
                while (i < n && text.at(i) != QLatin1Char(';'))
                    ++i;
                value = text.mid(start, i - start).trimmed();
            }
        }
        // A value without a key, as in "=5;", is read to its end and then left out.
        if (!key.isEmpty())
            m_properties.append(qMakePair(key, value));
    }
}

// The outer loop runs over the properties, so the earliest one in the string wins, whatever the
// order of keys: with databaseKeys(), "Database=x;Initial Catalog=y" finds x.
int ConnectionString::indexOf(const QStringList& keys) const
{
    for (int i = 0; i < m_properties.size(); ++i) {
        for (const QString& key : keys) {
            if (m_properties.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

QString ConnectionString::value(const QStringList& keys) const
{
    const int i = indexOf(keys);
    return i < 0 ? QString() : m_properties.at(i).second;
}

bool ConnectionString::contains(const QStringList& keys) const
{
    return indexOf(keys) >= 0;
}

// Changes only the match that value() reads; later duplicates stay. With no match and no keys,
// nothing happens.
void ConnectionString::setValue(const QStringList& keys, const QString& value)
{
    const int i = indexOf(keys);
    if (i >= 0)
        m_properties[i].second = value;
    else if (!keys.isEmpty())
        m_properties.append(qMakePair(keys.first(), value));
}

void ConnectionString::remove(const QStringList& keys)
{
    // Searches again after each removal, since the later indexes have moved down.
    for (int i = indexOf(keys); i >= 0; i = indexOf(keys))
        m_properties.removeAt(i);
}

QString ConnectionString::toString() const
{
    QString text;
    for (const auto& property : m_properties) {
        QString key = property.first;
        // Undoes what the parser did to the key, so that a=b is written as a==b and does not end
        // at its own '='.
        key.replace(QLatin1Char('='), QStringLiteral("=="));
        text += key + QLatin1Char('=') + quoteValue(property.second) + QLatin1Char(';');
    }
    return text;
}

// In this and the following lists the first key is the one setValue() appends when none is
// present; lookups do not depend on the order.
QStringList ConnectionString::providerKeys()
{
    return {QStringLiteral("Provider")};
}

QStringList ConnectionString::serverKeys()
{
    return {QStringLiteral("Data Source"), QStringLiteral("Server"), QStringLiteral("Address"), QStringLiteral("Addr")};
}

QStringList ConnectionString::databaseKeys()
{
    return {QStringLiteral("Initial Catalog"), QStringLiteral("Database")};
}

QStringList ConnectionString::userKeys()
{
    return {QStringLiteral("User ID"), QStringLiteral("UID"), QStringLiteral("User")};
}

QStringList ConnectionString::passwordKeys()
{
    return {QStringLiteral("Password"), QStringLiteral("PWD")};
}

QStringList ConnectionString::integratedSecurityKeys()
{
    return {QStringLiteral("Integrated Security"), QStringLiteral("Trusted_Connection")};
}

} // namespace Zv
