#pragma once

class QTableView;

// Widens each shown column of the table that is narrower than its header's text needs, so
// that no heading is cut; wider columns stay as they are.
void fitColumnsToHeaders(QTableView* table);
