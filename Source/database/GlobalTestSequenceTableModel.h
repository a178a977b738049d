#pragma once

#include "database/WholeTableModel.h"

class Database;

// The global test sequences as their dialog lists them: every column of the table but the
// sequence data. select() reads them again, every row at once, as a window's read
// (WholeTableModel): a read refused keeps the rows shown (readRefused()).
class GlobalTestSequenceTableModel : public WholeTableModel
{
    Q_OBJECT
public:
    // On the given database; with none (null) the list is empty.
    GlobalTestSequenceTableModel(Database* database, QObject* parent);
};
