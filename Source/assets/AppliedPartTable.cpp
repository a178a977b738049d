/*
 * Sets up the headers, column sizing and delegates of an empty three-column table; the constructor
 * adds no rows.
 */
#include "assets/AppliedPartTable.h"

#include "assets/AppliedPartConnectionTypeDelegate.h"
#include "assets/AppliedPartNumConnectionsDelegate.h"

#include <QHeaderView>

AppliedPartTable::AppliedPartTable(QWidget* parent)
    : QTableWidget(parent)
{
    setColumnCount(3);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Name", "Name of applied part")));
    setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Type", "The type of patient connection (B,BF or CF)")));
    setHorizontalHeaderItem(2, new QTableWidgetItem(tr("No. of connections", "The number of patient connections")));
    for (int column = 0; column < 3; ++column)
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Delegates go by column number and must follow the header order above; column 0 keeps the
    // default one. The table is their parent because setItemDelegateForColumn takes no ownership.
    setItemDelegateForColumn(1, new AppliedPartConnectionTypeDelegate(this));
    setItemDelegateForColumn(2, new AppliedPartNumConnectionsDelegate(this));
}
