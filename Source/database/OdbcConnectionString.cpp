/*
 * Assembles the connection text from its parts: build() puts the driver's name in braces whatever
 * it holds, and passes server, database, user and password through value(), which braces only
 * those that need it. Nothing is kept between calls; the driver's name is read from the settings
 * for each string.
 */
#include "database/OdbcConnectionString.h"

#include "support/Settings.h"

namespace {
QString braced(const QString& text)
{
    QString inner = text;
    // The doubling comes before the outer braces are added, so that the closing one stays single:
    // a}b becomes {a}}b}.
    inner.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}

bool needsBraces(const QString& text)
{
    static const QString special = QStringLiteral("[]{}(),;?*=!@");
    if (text.isEmpty())
        return false;
    if (text.at(0).isSpace() || text.at(text.size() - 1).isSpace())
        return true;
    for (const QChar c : text) {
        if (special.contains(c) || c.unicode() < 0x20)
            return true;
    }
    return false;
}
} // namespace

QString OdbcConnectionString::value(const QString& text)
{
    return needsBraces(text) ? braced(text) : text;
}

QString OdbcConnectionString::driverName()
{
    return Zv::Settings().value(QStringLiteral("db/odbcDriver"), QStringLiteral("SQL Server")).toString();
}

QString OdbcConnectionString::build(const QString& server, const QString& database, const QString& userName,
                                    const QString& password)
{
    QString text = QStringLiteral("Driver=%1;Server=%2").arg(braced(driverName()), value(server));
    if (!database.isEmpty())
        text += QStringLiteral(";Database=") + value(database);
    // Without a user neither UID nor PWD is written, so a password given alone is dropped.
    if (!userName.isEmpty())
        text += QStringLiteral(";UID=%1;PWD=%2").arg(value(userName), value(password));
    return text;
}
