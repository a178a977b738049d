#include "database/GlobalTestSequenceTableModel.h"

#include "database/Database.h"

GlobalTestSequenceTableModel::GlobalTestSequenceTableModel(Database* database, QObject* parent)
    : WholeTableModel(parent, database ? database->connection() : QSqlDatabase())
{
    setTable(QStringLiteral("GlobalTestSequence"));
    const int dataColumn = fieldIndex(QStringLiteral("Data"));
    if (dataColumn >= 0)
        removeColumn(dataColumn);
    select();
}
