#pragma once

#include "database/ThreadObject.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

class Database;
class DatabaseTransaction;
class ThreadDatabaseConnection;

// A move to the recycle bin, a restore from it or a permanent delete of a list of assets, all of
// it in one transaction: stored whole or not at all, with one message when it is not (the
// failed statement's or the refused commit's own report; the work stops there). As a job it
// runs on a worker thread, on a connection of its own cloned there, a step of StepSize assets at
// a time so that its progress is shown and an abort (which rolls everything back) is heard
// between steps.
class BulkAssetChange : public ThreadObject
{
    Q_OBJECT
public:
    enum Kind { MoveToRecycleBin, Restore, Delete };
    static const int StepSize = 250;

    // The numbers of the progress are shown in the locale given.
    BulkAssetChange(Kind kind, const QList<int>& assetIds, Database* database, const QLocale& numbers);
    ~BulkAssetChange() override;

    // The change of the assets on the database in the transaction open there (the caller's);
    // false when a statement failed (reported), the rest not tried. A move or a restore adds the
    // ids of assets no longer stored (another copy of the program deleted them) to gone, when
    // given; a delete finds them as it asks.
    static bool apply(Database& database, Kind kind, const QList<int>& assetIds, QList<int>* gone = nullptr);
    // The whole change in one transaction of its own on the database's thread (or in the one
    // open): whether it was stored; gone as for apply().
    static bool run(Database& database, Kind kind, const QList<int>& assetIds, QList<int>* gone = nullptr);
    // The ids a move or a restore as a job found no longer stored.
    const QList<int>& goneIds() const;
    // The progress dialog's title for the kind of change.
    static QString title(Kind kind);
    // What the user is told after an Abort stopped the change: that none of the assets was
    // changed, which the rolled-back transaction holds.
    static QString abortedText(Kind kind, int assets, const QLocale& numbers);

    bool start() override;
    bool onIdle() override;

private:
    // Tells the progress dialog how many assets are done.
    void showDone();
    void fail();

    Kind m_kind;
    QList<int> m_assetIds;
    Database* m_database;
    int m_done;
    QList<int> m_gone;
    QLocale m_locale;
    std::unique_ptr<ThreadDatabaseConnection> m_connection;
    std::unique_ptr<DatabaseTransaction> m_transaction;
};
