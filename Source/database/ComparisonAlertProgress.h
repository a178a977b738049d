#pragma once

#include "database/ComparisonAlertSearch.h"

// The search of the comparison alerts dialog, with a window-modal progress dialog whose Cancel
// stops it. Fills the list with the comparisons that raised an alert; false, with the list
// empty and the database as it was, when it was cancelled or failed.
bool findComparisonAlerts(QList<ResultSetComparison>& alerts, Database& database);
