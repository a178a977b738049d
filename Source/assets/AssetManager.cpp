#include "assets/AssetManager.h"

#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTreeItem.h"
#include "assets/DialogColumnConfig.h"
#include "database/Database.h"
#include "database/BulkAssetThread.h"
#include "database/PlaceRows.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/ApplyChangesQuestion.h"
#include "support/Settings.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QItemSelection>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>

namespace {

// From this many assets on, a move, restore or delete shows its progress.
const int kBulkProgressFrom = 500;

AssetManager::CommandHandler& assetManagerHandlerFor(AssetManager::Command command)
{
    static AssetManager::CommandHandler handlers[AssetManager::CommandCount];
    return handlers[command];
}

} // namespace

void AssetManager::setCommandHandler(Command command, CommandHandler handler)
{
    if (command >= 0 && command < CommandCount)
        assetManagerHandlerFor(command) = std::move(handler);
}

AssetManager::AssetManager(AssetTableView* table, QObject* parent)
    : QObject(parent)
    , m_table(table)
{
    using Slot = void (AssetManager::*)();
    const Slot actionSlots[ActionCount] = {
        &AssetManager::addAsset,
        &AssetManager::removeSelectedAssets,
        &AssetManager::restoreSelectedAssets,
        &AssetManager::uploadSelectedAssets,
        &AssetManager::exportSelectedAssets,
        &AssetManager::exportSelectedAssetsForCorvane,
        &AssetManager::printSelectedAssets,
        &AssetManager::generateCertificatesFromSelectedAssets,
        &AssetManager::removeSelectedClient,
        &AssetManager::removeSelectedSite,
        &AssetManager::removeSelectedLocation,
        &AssetManager::displayColumnMenu,
    };
    MainWindowBase* window = mainWindow();
    for (int n = 0; n < ActionCount; ++n) {
        m_actions[n] = window ? window->getAction(n) : nullptr;
        if (m_actions[n])
            connect(m_actions[n], &QAction::triggered, this, actionSlots[n]);
    }
    for (int n : {AddAsset, DeleteAssets, Upload, ExportAssets, CorvaneExport, Print, GenerateCertificates})
        if (m_actions[n])
            m_actions[n]->setEnabled(false);

    if (m_table && m_table->model())
        connect(m_table->model(), &QAbstractItemModel::modelReset, this, &AssetManager::tableModelReset);
    if (m_table)
        connect(m_table, &AssetTableView::listShown, this, &AssetManager::tableListShown);
}

AssetManager::~AssetManager() = default;

void AssetManager::selectedAssetIds(QList<int>& ids) const
{
    for (int id : m_selected)
        ids.append(id);
}

QHash<int, QString> AssetManager::selectedAssetNames() const
{
    return namesShown(m_selected);
}

QHash<int, QString> AssetManager::namesShown(const std::set<int>& ids) const
{
    QHash<int, QString> names;
    const QAbstractItemModel* model = m_table ? m_table->model() : nullptr;
    for (int row = 0; model && row < model->rowCount() && names.size() < int(ids.size()); ++row) {
        const int id = model->index(row, AssetQueryModel::IdColumn).data().toInt();
        if (ids.count(id))
            names.insert(id, model->index(row, AssetQueryModel::NameColumn).data().toString());
    }
    return names;
}

bool AssetManager::isRecycleBinView() const
{
    return m_recycleBinView;
}

AssetTableView* AssetManager::assetTable() const
{
    return m_table;
}

void AssetManager::assetModified(int assetId, bool modified)
{
    m_modifiedAssetId = modified ? assetId : 0;
}

bool AssetManager::settleModifiedAsset()
{
    if (m_modifiedAssetId == 0)
        return true;
    switch (Zv::askToApplyChanges(nullptr, tr("The asset has been modified. Would you like to apply the changes?",
                                              "Question when the selection moves away from an asset with unapplied changes"))) {
    case QMessageBox::Yes:
        // The tabs report the asset unmodified once it is applied; a refused apply keeps it so.
        emit saveAsset(m_modifiedAssetId);
        break;
    case QMessageBox::No:
        emit revertAsset(m_modifiedAssetId);
        break;
    default:
        break;
    }
    return m_modifiedAssetId == 0;
}

void AssetManager::tableModelReset()
{
    m_selected.clear();
    m_selectedPerClient.clear();
    m_selectedWithInfusionResults = 0;
    // Nothing is selected now: the commands on selected assets cannot act.
    setActionStates(0, false, false);
}

void AssetManager::tableListShown()
{
    if (!m_selected.empty())
        return;
    if (m_modifiedAssetId != 0 && !settleModifiedAsset()) {
        emit selectAsset(m_modifiedAssetId);
        return;
    }
    // An apply reads the list again and may choose the asset it stored.
    if (m_selected.empty())
        emit assetSelected(0);
}

void AssetManager::placesReadAgain()
{
    const int type = m_currentType;
    const int id = m_currentId;
    const bool place = type == AssetTreeItem::Client || type == AssetTreeItem::Site || type == AssetTreeItem::Location;
    if (!place) {
        // The database item and the recycle bin stay chosen: their list is read again.
        if (m_table)
            m_table->refresh();
        return;
    }
    // The tree's items are new: the choice is made again, and lists its place's assets anew.
    m_currentType = -1;
    m_currentId = 0;
    selectTreeItem(AssetTreeItem::item(id, type) ? type : int(AssetTreeItem::DatabaseItem), id);
}

void AssetManager::selectTreeItem(int type, int id)
{
    switch (type) {
    case AssetTreeItem::DatabaseItem:
        emit selectDatabase();
        break;
    case AssetTreeItem::Recycled:
        emit selectRecycled();
        break;
    case AssetTreeItem::Client:
        emit selectClient(id);
        break;
    case AssetTreeItem::Site:
        emit selectSite(id);
        break;
    case AssetTreeItem::Location:
        emit selectLocation(id);
        break;
    default:
        break;
    }
}

void AssetManager::showNothingWithoutSelection()
{
    if (m_selected.empty())
        emit assetSelected(0);
}

void AssetManager::tableSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Row by row of each range that holds the id column, the ranges of the change alone: a
    // selection of every row of a long list is one range, not an index for each of its cells,
    // and a click that adds or takes out one row costs one row, however many are selected. What
    // the states of the actions need of each asset its row tells (AssetQueryModel's roles).
    const auto rowsOf = [](const QItemSelection& selection, const std::function<void(const QModelIndex&)>& take) {
        for (const QItemSelectionRange& range : selection) {
            if (range.left() != 0 || !range.model())
                continue;
            for (int row = range.top(); row <= range.bottom(); ++row)
                take(range.model()->index(row, 0, range.parent()));
        }
    };
    rowsOf(selected, [this](const QModelIndex& index) {
        if (!m_selected.insert(index.data().toInt()).second)
            return;
        if (const int client = index.data(AssetQueryModel::ClientIdRole).toInt())
            ++m_selectedPerClient[client];
        if (index.data(AssetQueryModel::InfusionResultsRole).toBool())
            ++m_selectedWithInfusionResults;
    });
    rowsOf(deselected, [this](const QModelIndex& index) {
        if (m_selected.erase(index.data().toInt()) == 0)
            return;
        if (const int client = index.data(AssetQueryModel::ClientIdRole).toInt()) {
            const auto it = m_selectedPerClient.find(client);
            if (it != m_selectedPerClient.end() && --it->second == 0)
                m_selectedPerClient.erase(it);
        }
        if (index.data(AssetQueryModel::InfusionResultsRole).toBool())
            --m_selectedWithInfusionResults;
    });

    const int count = int(m_selected.size());
    const int currentAsset = count == 1 ? *m_selected.begin() : 0;

    if (m_modifiedAssetId != 0 && m_modifiedAssetId != currentAsset)
        settleModifiedAsset();
    // Cancelled, refused, or the changed asset is still the one selected: it stays selected.
    if (m_modifiedAssetId != 0) {
        emit selectAsset(m_modifiedAssetId);
        return;
    }

    emit assetSelected(currentAsset);
    // Assets under other than exactly one client (those without a place count under none).
    const bool manyClients = m_selectedPerClient.size() != 1;
    setActionStates(count, manyClients, !m_recycleBinView && m_selectedWithInfusionResults > 0);
}

void AssetManager::setActionStates(int count, bool manyClients, bool infusionResults)
{
    auto enable = [this](int n, bool on) {
        if (m_actions[n])
            m_actions[n]->setEnabled(on);
    };
    const bool any = count > 0;
    if (m_recycleBinView) {
        enable(RestoreAssets, any);
        enable(DeleteAssets, any);
    } else {
        enable(AddAsset, true);
        enable(DeleteAssets, any);
        enable(Upload, any);
        enable(GenerateCertificates, any);
        enable(ExportAssets, infusionResults);
        enable(Print, count == 1 || (count > 1 && !manyClients));
    }
    const bool remoteExport =
        Zv::Settings::machineValue(QStringLiteral("CorvaneSettings/Enabled"), false).toBool();
    enable(CorvaneExport, any && remoteExport);
}

AssetTreeItem* AssetManager::currentItem() const
{
    return m_currentType < 0 ? nullptr : AssetTreeItem::item(m_currentId, m_currentType);
}

void AssetManager::treeItemSelected(const QItemSelection& selected, const QItemSelection& /*deselected*/)
{
    const QModelIndexList indexes = selected.indexes();
    if (indexes.isEmpty())
        return;
    const auto* item = static_cast<const AssetTreeItem*>(indexes.first().internalPointer());
    if (!item || (item->type() == m_currentType && item->id() == m_currentId))
        return;
    const int type = item->type();
    const int id = item->id();

    settleModifiedAsset();
    if (m_modifiedAssetId != 0) {
        selectTreeItem(m_currentType, m_currentId);
        return;
    }

    m_currentType = type;
    m_currentId = id;
    auto set = [this](int n, bool enabled) {
        if (m_actions[n])
            m_actions[n]->setEnabled(enabled);
    };
    auto show = [this](int n, bool visible) {
        if (m_actions[n])
            m_actions[n]->setVisible(visible);
    };
    const bool recycled = type == AssetTreeItem::Recycled;
    show(AddAsset, !recycled);
    if (!recycled)
        set(AddAsset, true);
    show(RestoreAssets, recycled);
    if (recycled)
        for (int n : {DeleteAssets, Upload, ExportAssets, Print})
            set(n, false);
    set(GenerateCertificates, false);
    set(DeleteClient, type == AssetTreeItem::Client);
    set(DeleteSite, type == AssetTreeItem::Site);
    set(DeleteLocation, type == AssetTreeItem::Location);
    m_recycleBinView = recycled;

    switch (type) {
    case AssetTreeItem::DatabaseItem:
        emit showAllAssets();
        break;
    case AssetTreeItem::Recycled:
        emit showRecycledAssets();
        break;
    case AssetTreeItem::Client:
        emit showClientAssets(id);
        break;
    case AssetTreeItem::Site:
        emit showSiteAssets(id);
        break;
    case AssetTreeItem::Location:
        emit showLocationAssets(id);
        break;
    default:
        break;
    }
    // The view lists other assets now, none of them selected.
    showNothingWithoutSelection();
}

void AssetManager::addAsset()
{
    emit selectAsset(0);
    emit newAsset(currentItem());
}

bool AssetManager::confirmAction(const QString& question) const
{
    QMessageBox box(QMessageBox::Warning, QString(), question, QMessageBox::Yes | QMessageBox::No,
                    qobject_cast<QWidget*>(parent()));
    return box.exec() == QMessageBox::Yes;
}

void AssetManager::removeSelectedAssets()
{
    QList<int> ids;
    selectedAssetIds(ids);
    if (ids.isEmpty())
        return;
    // Asked before anything is begun; an action on more than one asset names how many.
    if (m_recycleBinView) {
        const QString question = ids.size() == 1
            ? tr("This operation will permanently remove the selected asset. Are you sure?",
                 "Question before one asset is deleted from the recycle bin for good")
            : tr("This operation will permanently remove the %1 selected assets. Are you sure?",
                 "Question before assets are deleted from the recycle bin for good; %1 is their number")
                  .arg(applicationLocale()->toString(ids.size()));
        if (!confirmAction(question))
            return;
    } else if (ids.size() > 1
               && !confirmAction(tr("Move the %1 selected assets to the recycle bin?",
                                    "Question before more than one asset is moved to the recycle bin; %1 is their number")
                                     .arg(applicationLocale()->toString(ids.size())))) {
        return;
    }
    // All of them or, with one message, none; those another copy deleted meanwhile are told and
    // leave the list as the others do.
    QList<int> gone;
    if (!changeAssets(m_recycleBinView ? BulkAssetChange::Delete : BulkAssetChange::MoveToRecycleBin, ids, &gone))
        return;
    if (m_modifiedAssetId != 0)
        emit revertAsset(m_modifiedAssetId);
    emit assetsRemoved(ids);
    showNothingWithoutSelection();
}

bool AssetManager::changeAssets(BulkAssetChange::Kind kind, const QList<int>& ids, QList<int>* gone)
{
    Database* database = currentDatabase();
    if (ids.size() < kBulkProgressFrom) {
        if (!BulkAssetChange::run(*database, kind, ids, gone))
            return false;
        tellGone(kind, *gone);
        return true;
    }
    BulkAssetThread thread(kind, ids, database, parent());
    if (thread.exec() == 1) {
        *gone = thread.goneIds();
        tellGone(kind, *gone);
        return true;
    }
    // A refusal said why; an Abort rolled everything back, which the user is told, since the
    // progress shown until then counted assets already done.
    if (thread.outcome() == ProgressThread::AbortedByUser) {
        QMessageBox box(QMessageBox::Information, QString(),
                        BulkAssetChange::abortedText(kind, ids.size(), *applicationLocale()), QMessageBox::Ok,
                        qobject_cast<QWidget*>(parent()));
        box.exec();
    }
    return false;
}

void AssetManager::restoreSelectedAssets()
{
    QList<int> ids;
    selectedAssetIds(ids);
    if (ids.isEmpty())
        return;
    if (ids.size() > 1
        && !confirmAction(tr("Restore the %1 selected assets from the recycle bin?",
                             "Question before more than one asset is restored from the recycle bin; %1 is their number")
                              .arg(applicationLocale()->toString(ids.size()))))
        return;
    QList<int> gone;
    if (!changeAssets(BulkAssetChange::Restore, ids, &gone))
        return;
    for (int id : qAsConst(gone))
        ids.removeAll(id);
    emit assetsRestored(ids);
    // Those gone leave the recycle bin's list too.
    if (!gone.isEmpty())
        emit assetsRemoved(gone);
    showNothingWithoutSelection();
}

void AssetManager::tellGone(BulkAssetChange::Kind kind, const QList<int>& gone)
{
    if (gone.isEmpty() || kind == BulkAssetChange::Delete)
        return;
    // Named as the list still shows them (it is read again once the change is told): the rows of
    // those gone cannot be read.
    const QHash<int, QString> names = namesShown(std::set<int>(gone.cbegin(), gone.cend()));
    QStringList lines;
    for (int id : gone)
        lines << names.value(id);
    const QString text = kind == BulkAssetChange::Restore
        //: Told after a restore from the recycle bin when assets of it were deleted by another copy of the
        //: program meanwhile; their names follow, one a line
        ? tr("These assets are no longer in the database: another copy of the program has deleted them. They were "
             "not restored.")
        //: Told after a move to the recycle bin when assets of it were deleted by another copy of the program
        //: meanwhile (the others were moved); their names follow, one a line
        : tr("These assets are no longer in the database: another copy of the program has deleted them. They were "
             "not moved to the recycle bin.");
    QMessageBox box(QMessageBox::Warning, QString(), text + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
                    QMessageBox::Ok, qobject_cast<QWidget*>(parent()));
    box.setObjectName(QStringLiteral("assetsGone"));
    box.exec();
}

void AssetManager::removeCurrentPlace(int type, Database::Place kind)
{
    if (m_currentType != type)
        return;
    const int id = m_currentId;

    // A refusal is reported by the statement refused; the place, its assets and the tree stay
    // as they were, and the place stays current.
    if (!PlaceRows::recycleAndRemove(*currentDatabase(), kind, id))
        return;

    // The place is gone: nothing is current in the tree until the user selects again.
    m_currentType = -1;
    m_currentId = 0;
    for (int n : {DeleteClient, DeleteSite, DeleteLocation})
        if (m_actions[n])
            m_actions[n]->setEnabled(false);

    if (type == AssetTreeItem::Client)
        emit clientRemoved(id);
    else if (type == AssetTreeItem::Site)
        emit siteRemoved(id);
    else
        emit locationRemoved(id);
}

void AssetManager::removeSelectedClient()
{
    removeCurrentPlace(AssetTreeItem::Client, Database::Place::Client);
}

void AssetManager::removeSelectedSite()
{
    removeCurrentPlace(AssetTreeItem::Site, Database::Place::Site);
}

void AssetManager::removeSelectedLocation()
{
    removeCurrentPlace(AssetTreeItem::Location, Database::Place::Location);
}

void AssetManager::runCommand(Command command)
{
    if (const CommandHandler& handler = assetManagerHandlerFor(command))
        handler(this);
}

void AssetManager::uploadSelectedAssets()
{
    runCommand(UploadCommand);
}

void AssetManager::exportSelectedAssets()
{
    runCommand(ResultsExportCommand);
}

void AssetManager::exportSelectedAssetsForCorvane()
{
    runCommand(RemoteExportCommand);
}

void AssetManager::printSelectedAssets()
{
    runCommand(CertificatesCommand);
}

void AssetManager::generateCertificatesFromSelectedAssets()
{
    runCommand(CertificatesCommand);
}

void AssetManager::displayColumnMenu()
{
    if (!m_table)
        return;
    // The deleted-location column belongs to the recycle bin: elsewhere it cannot be chosen.
    const int fixedColumns = m_recycleBinView ? 0 : 1 << AssetQueryModel::DeletedLocationColumn;
    DialogColumnConfig dialog(m_table->visibleColumns(), fixedColumns, nullptr);
    m_table->setVisibleColumns(dialog.exec());
}

void AssetManager::showAssetContextMenu(const QPoint& globalPos)
{
    auto action = [this](int n) { return m_actions[n]; };
    QMenu menu;
    const bool restoring = action(RestoreAssets) && action(RestoreAssets)->isEnabled();
    menu.addAction(restoring ? action(RestoreAssets) : action(AddAsset));
    menu.addAction(action(DeleteAssets));
    menu.addSeparator();
    menu.addAction(action(Upload));
    menu.addAction(action(ExportAssets));
    menu.addAction(action(Print));
    menu.addSeparator();
    menu.addAction(action(DisplayColumnMenu));
    menu.exec(globalPos);
}

void AssetManager::showTreeContextMenu(const QPoint& globalPos)
{
    if (!currentItem())
        return;
    int n = -1;
    switch (m_currentType) {
    case AssetTreeItem::Client:
        n = DeleteClient;
        break;
    case AssetTreeItem::Site:
        n = DeleteSite;
        break;
    case AssetTreeItem::Location:
        n = DeleteLocation;
        break;
    default:
        break;
    }
    // The database item and the recycle bin have no entry, and no menu.
    if (n < 0 || !m_actions[n])
        return;
    QMenu menu;
    menu.addAction(m_actions[n]);
    menu.exec(globalPos);
}
