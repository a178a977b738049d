#pragma once

#include "database/WholeTableModel.h"

class Database;

// The reference graphs table (RefGraphs) as the reference graphs dialog edits it: every row,
// changes kept until submitAll(). Every row is read at once (WholeTableModel).
class ReferenceGraphTableModel : public WholeTableModel
{
    Q_OBJECT
public:
    // On the given database; with none (null) the table is empty and cannot be stored.
    ReferenceGraphTableModel(Database* database, QObject* parent);

    // Stores the changes (submitAll()). A refusal of every change (a full disk, a file that
    // cannot be written, another program holding it) is reported here, as every statement's is,
    // and `reported` set; any other failure is left to the caller (lastError()).
    bool submitAllOrReport(bool* reported);
    // The name shown of the graph whose edit the last submitAll() found no longer stored (another
    // copy of the program deleted it), which failed the submit; null when none did, until the
    // table is read again.
    QString goneGraph() const;
    // Reads every row again; no graph is gone then.
    bool select() override;

protected:
    // An edit of a row no longer stored writes nothing and fails the submit (goneGraph()).
    bool updateRowInTable(int row, const QSqlRecord& values) override;

private:
    QString m_goneGraph;
};
