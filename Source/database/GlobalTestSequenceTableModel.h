#pragma once

#include "database/WholeTableModel.h"

class Database;

// The global test sequences as their dialog lists them: every column of the table but the
// sequence data. select() reads them again, every row at once (WholeTableModel).
class GlobalTestSequenceTableModel : public WholeTableModel
{
    Q_OBJECT
public:
    // On the given database; with none (null) the list is empty.
    GlobalTestSequenceTableModel(Database* database, QObject* parent);
};
