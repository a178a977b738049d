#include "assets/HeaderWidths.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace {

// The width the column's heading and the texts of its rows in view need.
int neededWidth(QTableView* table, int column)
{
    // The table view keeps its override protected; the item view's is public.
    const QAbstractItemView* view = table;
    return qMax(table->horizontalHeader()->sectionSizeHint(column), view->sizeHintForColumn(column));
}

} // namespace

void fitColumnsToContents(QTableView* table)
{
    if (!table || !table->model())
        return;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int needed = neededWidth(table, column);
        if (table->columnWidth(column) < needed)
            table->setColumnWidth(column, needed);
    }
}

void fitColumnsIntoFreeRoom(QTableView* table)
{
    if (!table || !table->model())
        return;
    QHeaderView* header = table->horizontalHeader();
    int free = table->viewport()->width() - header->length();
    for (int column = 0; column < table->model()->columnCount() && free > 0; ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int width = table->columnWidth(column);
        const int grant = qMin(free, neededWidth(table, column) - width);
        if (grant <= 0)
            continue;
        table->setColumnWidth(column, width + grant);
        free -= grant;
    }
}
