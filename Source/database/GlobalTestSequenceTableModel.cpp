#include "database/GlobalTestSequenceTableModel.h"

#include "database/Database.h"

GlobalTestSequenceTableModel::GlobalTestSequenceTableModel(Database* database, QObject* parent)
    : WholeTableModel(parent, database ? database->connection() : QSqlDatabase())
{
    //: What could not be read when another program holds the database
    setReadName(tr("the global test sequences"));
    // The table's columns and its rows in one read.
    readTable([this]() {
        setTable(QStringLiteral("GlobalTestSequence"));
        const int dataColumn = fieldIndex(QStringLiteral("Data"));
        if (dataColumn >= 0)
            removeColumn(dataColumn);
        return selectWhole();
    });
}
