#pragma once

class QTableView;


#include <QString>

// The width a column of the table needs to draw the text whole in a cell: the text as the style
// lays it out (at fractions of a pixel), the margins it keeps on each side of it and the grid line.
int cellWidthFor(const QTableView* table, const QString& text);

// Widens each shown column that is narrower than its heading or the texts of its rows in view
// need, so that neither is cut; wider columns stay as they are.
void fitColumnsToContents(QTableView* table);

// Gives the free room right of the last shown column to the shown columns that are narrower
// than their heading or texts need, from the left, each no more than it needs; a table without
// free room keeps its widths.
void fitColumnsIntoFreeRoom(QTableView* table);

// Lets each heading of several words of the table's columns take two lines, broken at the space
// nearest its middle, in the width it needs as in the one it is drawn in; a column then needs no
// more than its widest line (or its texts), and columns start at no width of their own, so that
// fitting them to their contents keeps them narrow.
void breakHeadingsIntoLines(QTableView* table);
