#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// A connection of another program on the file, which waits for nothing: a statement it runs
// while the file is held (a read lock another connection keeps included) fails at once.
class OtherProgramConnection
{
public:
    explicit OtherProgramConnection(const QString& file)
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        other.setDatabaseName(file);
        other.open();
    }
    ~OtherProgramConnection() { QSqlDatabase::removeDatabase(name()); }
    OtherProgramConnection(const OtherProgramConnection&) = delete;
    OtherProgramConnection& operator=(const OtherProgramConnection&) = delete;

    // The statement's error, empty when it ran.
    QString run(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name()));
        return query.exec(statement) ? QString() : query.lastError().text();
    }

private:
    static QString name() { return QStringLiteral("other program"); }
};
