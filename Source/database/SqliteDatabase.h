#pragma once

#include "database/Database.h"

#include <QStringList>

class QSqlError;

// A database in a local SQLite file. Opening decides from MetaInfo and the program tables
// whether the file is used as it is, updated, given the full schema, or refused.
class SqliteDatabase : public Database
{
    Q_OBJECT
public:
    SqliteDatabase();

    // 0 success, 1 failure. Creating appends ".db" to a name without that suffix and asks before
    // replacing a file of the resulting name that the caller did not name; the new database is
    // built beside it and replaces an earlier file only once complete.
    int open(const QString& fileName, bool create);
    int create(const QString& fileName);
    // Runs the update scripts newer than the database (after one question) and, for a 2.0
    // database, the data migration, all in one transaction; false when declined or when any of
    // it did not complete (nothing of it then stays).
    bool applySchemaUpdates();
    QString filePath() const;

    QString name() const override;
    void writeSchemaScript(QTextStream* stream) override;
    bool tableExists(const QString& table) override;
    int tableCount() override;

protected:
    // The database's reason why the open file cannot be changed; empty when it can.
    QString writeRefusal() override;

private:
    bool askToReplace(const QString& fileName);
    int createReplacing(const QString& file);
    // Opens the connection on the file, which becomes this database's file.
    bool openFile(const QString& file);
    // Reads the names of the file's tables; false, reported, when it cannot: another program
    // holds the file past the wait, or it is no database.
    bool readTableNames(const QString& file, QStringList& tables);
    void reportUnreadable(const QString& file, const QSqlError& error);
    // Tells the user that the file opened cannot be written, naming it.
    void reportIfNotWritable(const QString& file);

    QString m_fullPath;
    QString m_shortName;
};
