#pragma once

#include <QSqlTableModel>

class Database;

// The global test sequences as their dialog lists them: every column of the table but the
// sequence data. select() reads them again.
class GlobalTestSequenceTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    // On the given database; with none (null) the list is empty.
    GlobalTestSequenceTableModel(Database* database, QObject* parent);
};
