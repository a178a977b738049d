#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

class Database;

// Reading the GlobalTestSequence table; a failing statement is the query's report.
namespace GlobalSequenceRows {

struct Row
{
    int id = 0;
    QString name;
    QByteArray data;
};

// Every global test sequence of the instrument type, in the order stored. A failed statement
// gives none and leaves the database's SQL status bad.
QVector<Row> ofInstrumentType(Database& database, int instrumentType);

} // namespace GlobalSequenceRows
