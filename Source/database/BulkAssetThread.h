#pragma once

#include "database/BulkAssetChange.h"
#include "database/ProgressThread.h"

#include <QList>
#include <QLocale>

class Database;

// Runs a change of many assets (BulkAssetChange) behind the progress dialog. exec() gives 1
// when the whole change was stored, 0 when nothing was (it failed, said why, or was aborted).
class BulkAssetThread : public ProgressThread
{
    Q_OBJECT
public:
    BulkAssetThread(BulkAssetChange::Kind kind, const QList<int>& assetIds, Database* database, QObject* parent);

    // The ids a restore found no longer stored (another copy of the program deleted them), once
    // exec() has returned.
    QList<int> goneIds() const;

protected:
    ThreadObject* createJob() override;
    void deleteJob(ThreadObject* job) override;

private:
    BulkAssetChange::Kind m_kind;
    QList<int> m_assetIds;
    Database* m_database;
    QList<int> m_gone;
    // The numbers' locale, taken on the window's thread.
    QLocale m_locale;
};
