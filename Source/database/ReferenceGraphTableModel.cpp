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
    setTable(QStringLiteral("RefGraphs"));
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    select();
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
        setLastError(stored.lastError());
        return false;
    }
    if (!stored.next()) {
        const QString name = data(index(row, fieldIndex(QStringLiteral("Name")))).toString();
        m_goneGraph = name.isNull() ? QStringLiteral("") : name;
        setLastError(QSqlError(QString(), QStringLiteral("The reference graph is no longer stored."),
                               QSqlError::StatementError));
        return false;
    }
    stored.finish();
    return WholeTableModel::updateRowInTable(row, values);
}

bool ReferenceGraphTableModel::submitAllOrReport(bool* reported)
{
    *reported = false;
    if (submitAll())
        return true;
    const QSqlError error = lastError();
    const QSqlDriver* driver = database().driver();
    const StoreRefusal::Kind kind = StoreRefusal::note(error, driver);
    if (!StoreRefusal::refusesEveryChange(kind))
        return false;
    // The model does not give the statement that failed: the details name the table it stored.
    const QString statement = QStringLiteral("INSERT/UPDATE/DELETE %1").arg(tableName());
    if (!StoreRefusal::gather(kind, statement, error))
        SqlQuery::reportError(kind, statement, error);
    *reported = true;
    return false;
}
