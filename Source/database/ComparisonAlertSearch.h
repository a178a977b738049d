#pragma once

#include "database/ResultSetComparison.h"

#include <QList>
#include <QString>

#include <functional>

class Database;

// The database-wide search for comparison alerts: every Alert is first turned back into Pass,
// then each asset's two latest passed result sets are compared, earlier against later. Reset
// and search run in one transaction: a search that is cancelled, or whose statements fail,
// leaves the database exactly as it was, earlier marks included.
class ComparisonAlertSearch
{
public:
    // On the given database.
    explicit ComparisonAlertSearch(Database& database);

    // Told the number of candidate result sets once they are known (reached 0), then the number
    // reached so far before each of them is looked at.
    void setProgressHook(std::function<void(int reached, int total)> hook);
    // Asked before each candidate; true stops the search and rolls everything back.
    void setCancelHook(std::function<bool()> hook);

    // The comparisons that raised an alert, in the order they were made. True when the search
    // ran to its end and its marks were committed; false when it was cancelled or failed, with
    // the list empty and nothing changed.
    bool run(QList<ResultSetComparison>& alerts);

    // The selection of candidates for a kind of database: (Id, AssetId) of every passed result
    // set whose date is one of its asset's two latest, by asset and then date; ":OverallResult"
    // is bound to Pass.
    static QString candidateStatement(int databaseType);

private:
    Database* m_database;
    std::function<void(int, int)> m_progress;
    std::function<bool()> m_cancelled;
};
