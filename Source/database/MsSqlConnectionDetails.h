#pragma once

#include <QString>

// Where and how to reach a SQL Server database.
struct MsSqlConnectionDetails
{
    QString host;
    QString databaseName;
    QString userName;
    QString password;
    bool createTables = false;
};
