#pragma once

#include <QObject>
#include <QString>

// Lets an outside GUI test tool read the path of the open SQLite database: it finds this
// object by its name "Orvalis Squish Helper" and reads the property.
class OrvalisSquishHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sqliteDatabaseFilePath READ sqliteDatabaseFilePath)
public:
    explicit OrvalisSquishHelper(QObject* parent = nullptr);

    // The current SQLite database's file; empty while none or another kind is open.
    QString sqliteDatabaseFilePath() const;
};
