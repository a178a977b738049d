#pragma once

#include "database/ResultSetComparison.h"

#include <QList>
#include <QString>
#include <QVector>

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

    // Told (0, total) before the search's first step, when nothing is read or written yet; then
    // how far the search has come, out of the same total, whenever that grows: the reset of
    // earlier alerts goes a step per few ten thousand results, the reading of the candidates
    // and the comparisons a step per result set. Ends with (total, total) when the search is done.
    void setProgressHook(std::function<void(int reached, int total)> hook);
    // Asked before each step; true stops the search and rolls everything back.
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
    struct Candidate
    {
        int id;
        int assetId;
    };

    // Asks whether to go on, and tells how far the search has come; false when it was cancelled.
    bool step(int reached);
    // Turns every Alert back into Pass, the results a step at a time.
    bool resetAlerts();
    // (Id, AssetId) of every candidate, in the order candidateStatement() gives them.
    bool readCandidates(QVector<Candidate>& candidates);

    Database* m_database;
    int m_reached = 0;
    std::function<void(int, int)> m_progress;
    std::function<bool()> m_cancelled;
};
