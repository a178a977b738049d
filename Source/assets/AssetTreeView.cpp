/*
 * Turns ids and asset changes into selection moves and tree updates. The select slots look up an
 * index in the AssetTreeModel and hand it to selectOnly, which replaces the whole selection;
 * selectAsset first works out from the present selection which level to land on. Updated and
 * restored assets are only passed on to the model, which adds their places.
 */
#include "assets/AssetTreeView.h"

#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeItemDelegate.h"
#include "assets/AssetTreeModel.h"
#include "database/Database.h"

AssetTreeView::AssetTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setItemDelegate(new AssetTreeItemDelegate(this));
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // With this policy Qt emits customContextMenuRequested instead of calling contextMenuEvent;
    // without it the connection below would stay silent.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &AssetTreeView::showContextMenu);
}

AssetTreeView::~AssetTreeView() = default;

// An invalid index, as the model gives for an id it does not hold, ends with nothing selected.
void AssetTreeView::selectOnly(const QModelIndex& index)
{
    // A view has no selection model until a model has been set.
    if (!selectionModel())
        return;
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
}

void AssetTreeView::selectDatabase()
{
    if (auto* treeModel = qobject_cast<AssetTreeModel*>(model()))
        selectOnly(treeModel->databaseIndex());
}

void AssetTreeView::selectRecycled()
{
    if (auto* treeModel = qobject_cast<AssetTreeModel*>(model()))
        selectOnly(treeModel->recycledIndex());
}

void AssetTreeView::selectClient(int clientId)
{
    if (auto* treeModel = qobject_cast<AssetTreeModel*>(model()))
        selectOnly(treeModel->clientIndex(clientId));
}

void AssetTreeView::selectSite(int siteId)
{
    if (auto* treeModel = qobject_cast<AssetTreeModel*>(model()))
        selectOnly(treeModel->siteIndex(siteId));
}

void AssetTreeView::selectLocation(int locationId)
{
    if (auto* treeModel = qobject_cast<AssetTreeModel*>(model()))
        selectOnly(treeModel->locationIndex(locationId));
}

void AssetTreeView::selectAsset(int assetId)
{
    auto* treeModel = qobject_cast<AssetTreeModel*>(model());
    if (!treeModel || !selectionModel())
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Kept for two uses: its item gives the level, and its row is repainted at the end.
    const QModelIndex previous = selected.isEmpty() ? QModelIndex() : selected.first();
    const AssetTreeItem* item = AssetTreeModel::itemForIndex(previous);

    int level = AssetTreeItem::Location;
    if (item) {
        switch (item->type()) {
        case AssetTreeItem::DatabaseItem:
            return;
        case AssetTreeItem::Client:
            // With client 7 selected and the asset now under client 9, client 9 is selected rather
            // than a location; were it still under 7, nothing would move.
            if (currentDatabase()->assetIsUnderClient(assetId, item->id()))
                return;
            level = AssetTreeItem::Client;
            break;
        case AssetTreeItem::Site:
            if (currentDatabase()->assetIsUnderSite(assetId, item->id()))
                return;
            level = AssetTreeItem::Site;
            break;
        // No early return here: the asset's location is selected and scrolled to even when it was
        // selected already.
        default: // the recycle bin or a location
            break;
        }
    }

    const QModelIndex index = treeModel->indexForAsset(assetId, level);
    selectOnly(index);
    if (index.isValid())
        scrollTo(index, QAbstractItemView::EnsureVisible);
    update(index);
    update(previous);
}

void AssetTreeView::assetUpdated(int assetId)
{
    if (auto* treeModel = qobject_cast<AssetTreeModel*>(model()))
        treeModel->addAssetLocation(assetId);
}

void AssetTreeView::assetsRestored(const QList<int>& assetIds)
{
    auto* treeModel = qobject_cast<AssetTreeModel*>(model());
    if (!treeModel)
        return;
    treeModel->addAssetLocations(assetIds);
}

void AssetTreeView::showContextMenu(const QPoint& pos)
{
    // For a scroll area the position counts from the viewport, so the viewport has to do the
    // mapping.
    emit requestShowContextMenu(viewport()->mapToGlobal(pos));
}
