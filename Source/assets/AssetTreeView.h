#pragma once

#include <QList>
#include <QPoint>
#include <QTreeView>

// The tree of the asset page: the database item, the recycle bin, clients, sites and
// locations. Clients, sites and locations are renamed in place (a click on the selected item
// or F2). The slots move the selection for the asset manager and add the places of changed or
// restored assets; every one of them does nothing unless the model is an AssetTreeModel.
class AssetTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit AssetTreeView(QWidget* parent = nullptr);
    ~AssetTreeView() override;

signals:
    // A context menu was asked for at this point of the screen.
    void requestShowContextMenu(const QPoint& globalPos);

public slots:
    void selectDatabase();
    void selectRecycled();
    void selectClient(int clientId);
    void selectSite(int siteId);
    void selectLocation(int locationId);
    // Moves the selection to the asset's place, keeping the selected level where the asset
    // still belongs to the selected item.
    void selectAsset(int assetId);
    void assetUpdated(int assetId);
    void assetsRestored(const QList<int>& assetIds);
    void showContextMenu(const QPoint& pos);

private:
    void selectOnly(const QModelIndex& index);
};
