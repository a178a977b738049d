#pragma once

#include "database/ComparisonAlertSearch.h"

#include <functional>

class QProgressDialog;

// The search of the comparison alerts dialog, with a window-modal progress dialog whose Cancel
// stops it. The dialog is shown and drawn, its Cancel with it, before the search's first step;
// then beforeFirstStep, when given, is called with it. Fills the list with the comparisons that
// raised an alert; false, with the list empty and the database as it was, when it was cancelled
// or failed.
bool findComparisonAlerts(QList<ResultSetComparison>& alerts, Database& database,
                          const std::function<void(QProgressDialog&)>& beforeFirstStep = {});
