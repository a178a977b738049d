#pragma once

class QTableView;


// Widens each shown column that is narrower than its heading or the texts of its rows in view
// need, so that neither is cut; wider columns stay as they are.
void fitColumnsToContents(QTableView* table);

// Gives the free room right of the last shown column to the shown columns that are narrower
// than their heading or texts need, from the left, each no more than it needs; a table without
// free room keeps its widths.
void fitColumnsIntoFreeRoom(QTableView* table);
