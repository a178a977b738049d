#include "assets/HeaderWidths.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

void fitColumnsToHeaders(QTableView* table)
{
    if (!table || !table->model())
        return;
    QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int needed = header->sectionSizeHint(column);
        if (table->columnWidth(column) < needed)
            table->setColumnWidth(column, needed);
    }
}
