#pragma once

#include "database/WholeTableModel.h"

#include <QSqlRecord>
#include <QVariant>
#include <QVector>

class Database;

// The reference graphs table (RefGraphs) as the reference graphs dialog edits it: every row,
// changes kept until submitAll(). Every row is read at once, as a window's read (WholeTableModel):
// a read refused keeps the rows shown (readRefused()).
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
    // Reads every row again and makes on them the changes the last submitAllOrReport() was to
    // store: after a submit that was not stored (rolled back, or its commit refused), so that the
    // user's edits wait for another try, those the submit had stored before its refusal too (the
    // table takes those for stored and would leave them out of the next). False when the rows
    // could not be read.
    bool restoreUnstored();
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
    // A change of the table not yet stored, by the Id of its row (none for a new row).
    struct Change
    {
        enum Kind { Insert, Update, Delete };
        Kind kind = Update;
        QVariant id;
        QSqlRecord values;
        QVector<int> columns; // of an update, the columns edited
    };
    QVector<Change> pendingChanges() const;

    QString m_goneGraph;
    QVector<Change> m_unstored;
};
