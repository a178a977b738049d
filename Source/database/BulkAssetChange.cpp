#include "database/BulkAssetChange.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/ThreadDatabaseConnection.h"

#include "support/MessageHandler.h"

BulkAssetChange::BulkAssetChange(Kind kind, const QList<int>& assetIds, Database* database, const QLocale& numbers)
    : m_kind(kind)
    , m_assetIds(assetIds)
    , m_database(database)
    , m_done(0)
    , m_locale(numbers)
{
}

BulkAssetChange::~BulkAssetChange()
{
    // An abort between steps leaves nothing behind.
    if (m_transaction && m_connection) {
        m_connection->setSqlStatus(false);
        m_transaction.reset();
    }
}

bool BulkAssetChange::apply(Database& database, Kind kind, const QList<int>& assetIds, QList<int>* gone)
{
    switch (kind) {
    case MoveToRecycleBin:
        return database.moveAssetsToRecycleBin(assetIds, gone);
    case Restore:
        return database.restoreAssets(assetIds, gone);
    case Delete:
        return database.deleteAssets(assetIds);
    }
    return false;
}

bool BulkAssetChange::run(Database& database, Kind kind, const QList<int>& assetIds, QList<int>* gone)
{
    return DatabaseTransaction::runAndEnd(&database, [&]() {
        if (gone)
            gone->clear();
        return apply(database, kind, assetIds, gone);
    });
}

const QList<int>& BulkAssetChange::goneIds() const
{
    return m_gone;
}

QString BulkAssetChange::title(Kind kind)
{
    switch (kind) {
    case MoveToRecycleBin:
        return tr("Moving assets to the recycle bin ...", "Title of the progress dialog of a move to the recycle bin");
    case Restore:
        return tr("Restoring assets ...", "Title of the progress dialog of a restore from the recycle bin");
    case Delete:
        return tr("Deleting assets ...", "Title of the progress dialog of a permanent delete from the recycle bin");
    }
    return QString();
}

QString BulkAssetChange::abortedText(Kind kind, int assets, const QLocale& numbers)
{
    const QString count = numbers.toString(assets);
    switch (kind) {
    case MoveToRecycleBin:
        //: Message after Abort stopped a move of many assets to the recycle bin; %1 is their number
        return tr("The move was aborted: nothing was moved to the recycle bin. The %1 selected assets are where they "
                  "were.", nullptr, assets)
            .arg(count);
    case Restore:
        //: Message after Abort stopped a restore of many assets from the recycle bin; %1 is their number
        return tr("The restore was aborted: nothing was restored. The %1 selected assets are still in the recycle "
                  "bin.", nullptr, assets)
            .arg(count);
    case Delete:
        //: Message after Abort stopped a permanent delete of many assets; %1 is their number
        return tr("The delete was aborted: nothing was deleted. The %1 selected assets are still in the recycle bin.",
                  nullptr, assets)
            .arg(count);
    }
    return QString();
}

bool BulkAssetChange::start()
{
    m_connection = std::make_unique<ThreadDatabaseConnection>(*m_database, QStringLiteral("BulkAssetChange"));
    if (!m_connection->isOpen()) {
        //: Error report shown when the database cannot be opened for a change of many assets; %1 is the database error
        Zv::showCritical(513, tr("The database cannot be opened to change the assets: %1").arg(m_connection->openError()),
                         __FILE__, __LINE__);
        fail();
        return false;
    }
    // A begin the database refuses reports itself.
    m_transaction = std::make_unique<DatabaseTransaction>(m_connection.get());
    if (!m_transaction->began()) {
        fail();
        return false;
    }
    showDone();
    setIdleTimerActive(true);
    return true;
}

bool BulkAssetChange::onIdle()
{
    const QList<int> step = m_assetIds.mid(m_done, StepSize);
    if (!apply(*m_connection, m_kind, step, &m_gone)) {
        fail();
        return false;
    }
    m_done += step.size();
    showDone();
    if (m_done < m_assetIds.size())
        return true;
    // A commit the database refuses reports itself and is rolled back.
    const bool stored = m_transaction->end();
    m_transaction.reset();
    if (!stored) {
        emit abort();
        return false;
    }
    emit done();
    return false;
}

void BulkAssetChange::showDone()
{
    //: Information line of the progress dialog of a change of many assets; %1 assets done of %2
    emit setInfo(1, tr("%1 of %2 assets").arg(m_locale.toString(m_done), m_locale.toString(m_assetIds.size())));
    emit updateProgress(m_assetIds.isEmpty() ? 1.0f : float(m_done) / float(m_assetIds.size()));
}

void BulkAssetChange::fail()
{
    if (m_transaction) {
        m_connection->setSqlStatus(false);
        m_transaction.reset();
    }
    // The host stops on abort().
    emit abort();
}
