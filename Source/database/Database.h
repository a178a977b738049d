#pragma once

#include "database/DatabaseType.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

class QTextStream;

// The database the program works on: the base of the SQLite and SQL Server back ends. It owns
// the Qt SQL connection, tracks the outcome of the last SQL operation (the SQL status), and
// offers the transaction primitives, the schema check and the version rule.
class Database : public QObject
{
    Q_OBJECT
public:
    ~Database() override;

    // Display name of the database.
    virtual QString name() const = 0;
    // Writes the full schema script of the back end.
    virtual void writeSchemaScript(QTextStream* stream) = 0;
    virtual bool tableExists(const QString& table) = 0;
    // Reads the newest version recorded in MetaInfo; the outputs stay as given when it holds
    // no row. False when MetaInfo cannot be read.
    virtual bool version(int& major, int& minor, int& patch);
    // How many of the eleven program tables exist.
    virtual int tableCount() = 0;
    // SchemaNone, SchemaComplete or SchemaPartial by tableCount().
    virtual int schemaState();
    // False when an update script matching the pattern carries a newer version than the one
    // given, or when the scripts folder is missing (that is reported).
    virtual bool isSchemaUpToDate(int major, int minor, int patch, const QString& updatePattern);

    QSqlDatabase& connection();
    int type() const;

    bool sqlStatus() const;
    void setSqlStatus(bool good);
    void resetSqlStatus();

    bool transaction();
    bool commit();
    bool rollback();
    // True between a successful transaction() and the commit() or rollback() that ends it.
    bool inTransaction() const;

    // True when every program table has every column the program reads.
    bool checkSchema();

    // Lets the asset tree (an object implementing AssetTreeListener) rebuild its places from
    // the current database, then keeps it to tell it about new assets. Null forgets it.
    void setAssetTreeModel(QObject* model);
    // Tells the kept asset tree about a new asset; from another thread the call is queued to
    // the tree's thread.
    void notifyAssetAdded(int assetId);

    bool showVersionTooNewMessage(int major, int minor, int patch);
    bool askToUpdateSchema(int major, int minor, int patch);

protected:
    explicit Database(int type);

    // A connection name that no other database object uses: the base text with this object's
    // own number appended.
    QString connectionNameFor(const QString& base) const;

private:
    int runVersionBox(const QString& objectName, const QString& text, int buttons);

    bool m_sqlStatus;
    QSqlDatabase m_connection;
    int m_type;
    QPointer<QObject> m_assetTreeModel;
    bool m_inTransaction;
    int m_serial;
};

// The one database the program works on; null when none is open.
Database* currentDatabase();
// Deletes the current database, if any, and makes the given one (may be null) current.
void setCurrentDatabase(Database* database);
