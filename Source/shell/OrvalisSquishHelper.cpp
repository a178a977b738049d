/*
 * Asks the current database for its path at each read, so the property follows a change of
 * database.
 */
#include "shell/OrvalisSquishHelper.h"

#include "database/Database.h"

OrvalisSquishHelper::OrvalisSquishHelper(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("Orvalis Squish Helper"));
}

QString OrvalisSquishHelper::sqliteDatabaseFilePath() const
{
    Database* database = currentDatabase();
    if (!database || database->type() != SqliteDatabaseType)
        return QString();
    return database->connection().databaseName();
}
