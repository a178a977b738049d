#pragma once

#include <QSqlTableModel>

class Database;

// The reference graphs table (RefGraphs) as the reference graphs dialog edits it: every row,
// changes kept until submitAll().
class ReferenceGraphTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    // On the given database; with none (null) the table is empty and cannot be stored.
    ReferenceGraphTableModel(Database* database, QObject* parent);
};
