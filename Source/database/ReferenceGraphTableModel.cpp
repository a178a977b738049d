#include "database/ReferenceGraphTableModel.h"

#include "database/Database.h"

ReferenceGraphTableModel::ReferenceGraphTableModel(Database* database, QObject* parent)
    : WholeTableModel(parent, database ? database->connection() : QSqlDatabase())
{
    setTable(QStringLiteral("RefGraphs"));
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    select();
}
