#pragma once

#include "database/Database.h"

#include <functional>

// A database object on a connection of its own, cloned from another database's connection for
// the thread that makes it. Every job on a worker thread (script, update, export, import) makes
// one there, so that it never runs statements on a connection another thread uses; the row
// operations then run on the clone. A SQLite clone enforces foreign keys as the original does.
class ThreadDatabaseConnection : public Database
{
    Q_OBJECT
public:
    // Clones and opens the connection; see isOpen().
    ThreadDatabaseConnection(Database& original, const QString& role);
    ~ThreadDatabaseConnection() override;

    bool isOpen() const;

    // Called with each clone's connection just after it opened, on the thread that made it; for
    // tests that make a worker's connection meet what a real file system does (a full disk).
    // Null for none.
    static void setOpenedHook(std::function<void(QSqlDatabase& connection, const QString& role)> hook);
    // The driver's text when the clone could not be opened.
    QString openError() const;

    QString name() const override;
    void writeSchemaScript(QTextStream* stream) override;
    bool tableExists(const QString& table) override;
    int tableCount() override;

private:
    QString m_name;
    QString m_openError;
};
