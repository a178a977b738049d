/*
 * Edits the table with manual submit and keeps a copy of the edits, to offer them again when
 * storing fails. submitAllOrReport() first puts the pending changes into m_unstored, then submits;
 * restoreUnstored() reads the rows again and replays that copy, so it belongs after such a submit.
 * During the submit updateRowInTable() checks that each edited row still exists, and leaves the
 * name of a missing one in m_goneGraph until the next select().
 */
#include "database/ReferenceGraphTableModel.h"

#include "database/Database.h"
#include "database/SqlQuery.h"
#include "database/StoreRefusal.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

ReferenceGraphTableModel::ReferenceGraphTableModel(Database* database, QObject* parent)
    : WholeTableModel(parent, database ? database->connection() : QSqlDatabase())
{
    //: What could not be read when another program holds the database
    setReadName(tr("the reference graphs"));
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    // The table's columns and its rows in one read.
    readTable([this]() {
        setTable(QStringLiteral("RefGraphs"));
        return selectWhole();
    });
}

QString ReferenceGraphTableModel::goneGraph() const
{
    return m_goneGraph;
}

bool ReferenceGraphTableModel::select()
{
    m_goneGraph = QString();
    return WholeTableModel::select();
}

bool ReferenceGraphTableModel::updateRowInTable(int row, const QSqlRecord& values)
{
    // Read in the submit's transaction, so that the update meets the row this found.
    SqlQuery stored(database());
    stored.setForwardOnly(true);
    stored.prepare(QStringLiteral("SELECT Id FROM RefGraphs WHERE Id=:Id"));
    stored.bindValue(QStringLiteral(":Id"), primaryValues(row).value(QStringLiteral("Id")));
    if (!stored.execOrReport()) {
        // The error is passed on to the model, because submitAllOrReport() judges a failure by the
        // model's lastError(), not by this query.
        setLastError(stored.lastError());
        return false;
    }
    if (!stored.next()) {
        const QString name = data(index(row, fieldIndex(QStringLiteral("Name")))).toString();
        // A null name means that no graph is gone, so a graph without a name is noted as an empty
        // text that is not null.
        m_goneGraph = name.isNull() ? QStringLiteral("") : name;
        setLastError(QSqlError(QString(), QStringLiteral("The reference graph is no longer stored."),
                               QSqlError::StatementError));
        return false;
    }
    // Ends the read before the update writes over the same connection.
    stored.finish();
    return WholeTableModel::updateRowInTable(row, values);
}

QVector<ReferenceGraphTableModel::Change> ReferenceGraphTableModel::pendingChanges() const
{
    QVector<Change> changes;
    const int idColumn = fieldIndex(QStringLiteral("Id"));
    for (int row = 0; row < rowCount(); ++row) {
        Change change;
        // The table marks a new row "*" and a row to be deleted "!".
        const QString mark = headerData(row, Qt::Vertical).toString();
        change.kind = mark == QLatin1String("*") ? Change::Insert
            : mark == QLatin1String("!")         ? Change::Delete
                                                 : Change::Update;
        // The whole record is kept, but the replay of an update takes only the listed columns from
        // it, so that newer stored values in the other columns are not overwritten.
        change.values = record(row);
        change.id = change.values.value(idColumn);
        if (change.kind == Change::Update) {
            for (int column = 0; column < columnCount(); ++column)
                if (isDirty(index(row, column)))
                    change.columns << column;
            // A row without a mark and without an edited column is simply unchanged and is left
            // out.
            if (change.columns.isEmpty())
                continue;
        }
        changes << change;
    }
    return changes;
}

bool ReferenceGraphTableModel::restoreUnstored()
{
    const QVector<Change> changes = m_unstored;
    if (!select())
        return false;
    const int idColumn = fieldIndex(QStringLiteral("Id"));
    // Rows are found by Id and not by number, since the rows just read may stand in other places
    // than before the submit.
    const auto rowOf = [this, idColumn](const QVariant& id) {
        for (int row = 0; row < rowCount(); ++row)
            if (data(index(row, idColumn)) == id)
                return row;
        return -1;
    };
    for (const Change& change : changes) {
        if (change.kind == Change::Insert) {
            // Row -1 appends the record at the end of the table.
            insertRecord(-1, change.values);
            continue;
        }
        const int row = rowOf(change.id);
        // The table read again no longer holds this row, so its edit or deletion is dropped.
        if (row < 0)
            continue;
        if (change.kind == Change::Delete)
            removeRow(row);
        else
            for (int column : change.columns)
                setData(index(row, column), change.values.value(column));
    }
    return true;
}

bool ReferenceGraphTableModel::submitAllOrReport(bool* reported)
{
    *reported = false;
    m_unstored = pendingChanges();
    if (submitAll())
        return true;
    const QSqlError error = lastError();
    const QSqlDriver* driver = database().driver();
    const StoreRefusal::Kind kind = StoreRefusal::note(error, driver);
    // `reported` stays false here, so the caller has to show lastError() itself.
    if (!StoreRefusal::refusesEveryChange(kind))
        return false;
    // The model does not give the statement that failed: the details name the table it stored.
    const QString statement = QStringLiteral("INSERT/UPDATE/DELETE %1").arg(tableName());
    // Either gather() takes the refusal or reportError() tells it; in both cases `reported` keeps
    // the caller from adding a message of its own.
    if (!StoreRefusal::gather(kind, statement, error))
        SqlQuery::reportError(kind, statement, error);
    *reported = true;
    return false;
}
