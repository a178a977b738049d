#pragma once

#include "database/StoreRefusal.h"
#include "support/DialogProgress.h"

#include <QStringList>

#include <memory>

class Database;

// Fills in what schema 2.1 added to the data of a 2.0 database: the instrument type of every
// test sequence that has none (a sequence that no single instrument family can run is split
// into one sequence per family), and each result set's own copy of its asset's applied parts
// and test sequence; then brings the stored key texts to their key form (StoredKeyTexts). Runs on a worker thread behind a progress dialog, on a connection of its
// own made there, after the update scripts it is given, all in one transaction: a cancel or a
// failure of any of it leaves the database as it was.
class UpdateV20Database : public Zv::DialogProgress
{
    Q_OBJECT
public:
    UpdateV20Database(Database* database, QObject* parent);
    // The scripts run first, in order.
    UpdateV20Database(Database* database, const QStringList& updateScripts, QObject* parent);
    ~UpdateV20Database() override;

    // True once the work has run to its end and its changes stand.
    bool succeeded() const;
    // The refusals of every change the work met, once it has ended (StoreRefusal::Gathering):
    // not taken, they are reported when this object is deleted.
    StoreRefusal::Gathering* refusals() const;

protected:
    void work() override;

private:
    void updateOnOwnConnection();
    bool runScripts();
    bool migrate();
    bool fixSequences(const QString& table);
    bool rewriteResultSets();
    void stepDone();

    Database* m_original;
    QStringList m_updateScripts;
    // The work's own connection, while the work runs.
    Database* m_database;
    int m_totalSteps;
    int m_stepsDone;
    bool m_succeeded;
    std::unique_ptr<StoreRefusal::Gathering> m_refusals;
};
