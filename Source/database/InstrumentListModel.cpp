#include "database/InstrumentListModel.h"

#include "database/Database.h"

InstrumentListModel::InstrumentListModel(QObject* parent)
    : QSqlQueryModel(parent)
{
}

void InstrumentListModel::refresh(Database& database)
{
    setQuery(QStringLiteral("SELECT Id,InstrumentType,SerialNo FROM Instrument ORDER BY Id"), database.connection());
    while (canFetchMore())
        fetchMore();
}
