#pragma once

#include <QString>

// Connection strings of the ODBC driver that reaches SQL Server. The driver's name is a
// setting ("db/odbcDriver", default "SQL Server"). A value that holds a character with a
// meaning in connection strings is enclosed in braces, with each "}" in it doubled, so that a
// name can never add attributes of its own.
class OdbcConnectionString
{
public:
    // "Driver={<driver>};Server=<server>", then ";Database=<database>" when one is given, then
    // ";UID=<user>;PWD=<password>" when a user is given.
    static QString build(const QString& server, const QString& database = QString(),
                         const QString& userName = QString(), const QString& password = QString());
    // The attribute value as written: unchanged when it is plain, else in braces.
    static QString value(const QString& text);
    // The ODBC driver's name from the settings.
    static QString driverName();
};
