/*
 * Adds up header and row heights as the minimum height: a 24-pixel header and three 20-pixel rows
 * ask for 24 + 2 + 60 = 86.
 */
#include "assets/MaximumHeightTableWidget.h"

#include <QHeaderView>

MaximumHeightTableWidget::MaximumHeightTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
}

QSize MaximumHeightTableWidget::minimumSizeHint() const
{
    int height = horizontalHeader()->height() + 2;
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    return QSize(QTableWidget::minimumSizeHint().width(), height);
}
