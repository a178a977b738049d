#pragma once

#include <QList>

class Database;

// One comparison of an asset's earlier and later result set, test by test: every resistance,
// insulation and leakage test present in both sets is checked against the comparison-alert
// thresholds. The alerting tests of the later set that passed become Alert, and the later set
// itself becomes Alert when it passed; a failed test or set is never changed.
class ResultSetComparison
{
public:
    // Whether the comparison writes its marks itself or only reads.
    enum Marking { MarkAlerts, CompareOnly };

    // Runs the whole comparison on the given database; with MarkAlerts with its writes, inside
    // the caller's transaction when one is open. With CompareOnly nothing is written: the caller
    // marks what alerted.
    ResultSetComparison(int previousResultSetId, int newResultSetId, Database& database, Marking marking = MarkAlerts);

    // 5 (Alert) when the later set became Alert (compared only: when a test alerted, so that the
    // later set becomes Alert where it passed); otherwise -1, the set's own result standing.
    int status() const;
    // The test ids whose pair alerted, in the order they were met.
    QList<int> alertTestIds() const;
    int previousResultSetId() const;
    int newResultSetId() const;

    // The alert rule for an earlier value p and a later value c: the change alerts when it is
    // at least the fraction of p (a change from 0 always does) or at least the absolute value;
    // a threshold of 0 or less is off.
    static bool exceedsThreshold(double previous, double current, double fraction, double absolute);

private:
    void compare(Database& database, Marking marking);

    int m_previousResultSetId;
    int m_newResultSetId;
    int m_status;
    QList<int> m_alertTestIds;
};

// Turns every Alert in the database back into Pass, tests and result sets, in one transaction
// (or inside the caller's). Only passed tests and sets ever become Alert, so nothing that
// failed becomes Pass. True when the reset stands (committed, or in the caller's transaction
// the status still good); false when the database refused it, which was reported, and nothing
// of it is stored.
bool resetComparisonAlerts(Database& database);
// The number of result sets whose overall result is Alert.
int countAlertResultSets(Database& database);
