#include "database/ReferenceGraphTableModel.h"

#include "database/Database.h"
#include "database/SqlQuery.h"
#include "database/StoreRefusal.h"

#include <QSqlDriver>

ReferenceGraphTableModel::ReferenceGraphTableModel(Database* database, QObject* parent)
    : WholeTableModel(parent, database ? database->connection() : QSqlDatabase())
{
    setTable(QStringLiteral("RefGraphs"));
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    select();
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
