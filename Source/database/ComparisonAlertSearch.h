#pragma once

#include "database/ResultSetComparison.h"

#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class Database;

// The database-wide search for comparison alerts: the marks stored by earlier searches and each
// asset's two latest passed result sets (an earlier search's Alert counting as passed) are read
// together, then the sets are compared, earlier against later, reading only; then the marks the
// search found are set beside those it read, and in one short transaction only the statuses
// that change are written, each only where it is still the status the search read: an earlier
// Alert the search read and no longer finds becomes Pass again, a new one becomes Alert. A set
// another copy files and marks meanwhile is none of these and keeps its mark. A search that
// finds what is marked already writes nothing. The comparisons are read in short read
// transactions, each a batch of them (on SQLite a shared lock, which keeps no other copy's reads
// out), with nothing held between batches, and no write lock is taken until the end. A search
// that is cancelled, or whose statements fail, leaves the database exactly as it was, earlier
// marks included.
class ComparisonAlertSearch
{
public:
    // On the given database.
    explicit ComparisonAlertSearch(Database& database);

    // Told (0, total) before the search's first step, when nothing is read or written yet; then
    // how far the search has come, out of the same total, whenever that grows: the reading of
    // the candidates a step per result set, the comparisons a step per batch of them (with no
    // statement or transaction open), the marks a step per few thousand changed. Ends with (total, total) when the search is done.
    void setProgressHook(std::function<void(int reached, int total)> hook);
    // Asked before each step up to the commit of the marks; true stops the search and rolls
    // everything back.
    void setCancelHook(std::function<bool()> hook);

    // The comparisons that raised an alert, in the order they were made. True when the search
    // ran to its end and its marks were committed; false when it was cancelled or failed, with
    // the list empty and nothing changed.
    bool run(QList<ResultSetComparison>& alerts);

    // The selection of candidates for a kind of database: (Id, AssetId) of every passed result
    // set (or Alert) whose date is one of its asset's two latest, by asset and then date.
    static QString candidateStatement(int databaseType);
    // The statements that read the marks of earlier searches, served by the indexes that hold
    // only the rows marked Alert: (Id, ResultSetId, TestId) of the results, Id of the result sets.
    static QString markedResultsStatement();
    static QString markedResultSetsStatement();

private:
    struct Candidate
    {
        int id;
        int assetId;
    };

    // The Alert marks of results and result sets: those stored, or those a search finds. Kept
    // as lists, in the order they were met (a search meets tens of thousands, and a set of them
    // would cost an allocation each): changesOf() sorts them before it compares.
    struct Marks
    {
        // Results by (ResultSetId, TestId), see markKey(); with their Ids when read.
        QVector<qint64> tests;
        QVector<QPair<int, qint64>> testRows;
        QVector<int> sets;
    };
    // The statuses to write for the marks found, given those stored.
    struct Changes
    {
        QVector<int> passTests;
        QVector<int> passSets;
        QVector<qint64> alertTests;
        QVector<int> alertSets;
        int size() const { return passTests.size() + passSets.size() + alertTests.size() + alertSets.size(); }
    };

    static qint64 markKey(int resultSetId, int testId);
    static Changes changesOf(Marks found, Marks stored);

    // Asks whether to go on, and tells how far the search has come; false when it was cancelled.
    bool step(int reached);
    // The marks stored by earlier searches, then (Id, AssetId) of every candidate, in the order
    // candidateStatement() gives them, in one read.
    bool readCandidates(QVector<Candidate>& candidates, Marks& stored);
    // The marks stored by earlier searches.
    bool readMarks(Marks& stored);
    // Writes the changes in one transaction, each where the status is still the one read.
    bool writeMarks(const Changes& changes);

    Database* m_database;
    int m_reached = 0;
    std::function<void(int, int)> m_progress;
    std::function<bool()> m_cancelled;
};
