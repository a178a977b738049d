#pragma once

#include "database/Database.h"
#include "database/MdfFileAttacher.h"
#include "database/MsSqlConnectionDetails.h"

#include <QStringList>

// A database on Microsoft SQL Server, reached over ODBC. Connecting decides from MetaInfo and
// the program tables whether the database is used as it is, updated, given the full schema,
// or refused. The same class attaches a version-1 data file to the local SQL Server Express
// instance for the version-1 import.
class MsSqlDatabase : public Database, public MdfFileAttacher
{
    Q_OBJECT
public:
    MsSqlDatabase();

    // 0 success, 1 failure. The connection stays open in every outcome but a declined drop.
    int connect(const MsSqlConnectionDetails& details);
    const MsSqlConnectionDetails& connectionDetails() const;
    // Names of the databases of a server; empty (after a message) when it cannot be listed.
    static QStringList listDatabases(const QString& host);
    // Runs the update scripts newer than the database after one question; false when declined.
    bool applySchemaUpdates();

    // The version-1 file becomes the database "__temp" of the local server and this object's
    // connection uses it. 0 on success; every failure is reported.
    int attachMdfFile(const QString& path) override;
    void detachMdfFile() override;
    Database* attachedDatabase() override;

    // "<server>\<database>", once connected.
    QString name() const override;
    void writeSchemaScript(QTextStream* stream) override;
    bool tableExists(const QString& table) override;
    int tableCount() override;
    // An export's rows of a table stand between identity-insert lines, so that they keep their
    // keys, and the identity is reseeded after them.
    void beginTableExport(const QString& table, QTextStream* stream) override;
    void endTableExport(const QString& table, QTextStream* stream) override;
    bool exportTableRows(const QString& table, QTextStream* stream) override;

private:
    bool confirmDrop();
    bool runFullSchema();
    int attach(const QString& path);

    QString m_displayName;
    MsSqlConnectionDetails m_details;
};
