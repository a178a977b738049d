#include "database/WholeTableModel.h"

bool WholeTableModel::select()
{
    if (!QSqlTableModel::select())
        return false;
    while (canFetchMore())
        fetchMore();
    return true;
}
