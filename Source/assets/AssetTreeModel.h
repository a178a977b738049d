#pragma once

#include "database/AssetTreeListener.h"

#include <QAbstractItemModel>
#include <QVector>
#include <QHash>
#include <QList>

class QSqlQuery;

class AssetTreeItem;
class Database;

// The asset tree as an item model: the database item with the recycle bin and the clients,
// each client's sites and each site's locations, one column of names. It fills itself from
// the current database, adds the places of new assets, and renames clients, sites and
// locations in the database, merging one into a namesake when the user agrees. A rename or merge
// of a place another copy of the program removed meanwhile stores nothing, says so, and reads
// the places again.
//
// A rename leaves the item in its row; the next insertion, removal or move under the same
// parent sorts that parent's children again, announced as a layout change, and persistent
// indexes (the selection) follow their items.
class AssetTreeModel : public QAbstractItemModel, public AssetTreeListener
{
    Q_OBJECT
    Q_INTERFACES(AssetTreeListener)
public:
    // The root is not owned: the main window keeps the tree.
    AssetTreeModel(AssetTreeItem* root, QObject* parent = nullptr);
    ~AssetTreeModel() override;

    void populate() override;
    void addAssetLocation(int assetId) override;
    // The same for many assets, their places read a chunk of ids at a time.
    void addAssetLocations(const QList<int>& assetIds);
    void addAssetPlace(const AssetPlace& place) override;

    AssetTreeItem* clientItem(int id) const;
    AssetTreeItem* siteItem(int id) const;
    AssetTreeItem* locationItem(int id) const;
    QModelIndex clientIndex(int id) const;
    QModelIndex siteIndex(int id) const;
    QModelIndex locationIndex(int id) const;
    QModelIndex databaseIndex() const;
    QModelIndex recycledIndex() const;
    // The index of the asset's client (type 3), site (4) or location (5); invalid when the
    // asset or that item is not there.
    QModelIndex indexForAsset(int assetId, int type) const;

    // The item an index of this model carries; null for an invalid index.
    static AssetTreeItem* itemForIndex(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Renames a client, site or location in the database and then in the tree; true when the
    // database took the new name. A name that another item of the same kind and parent already
    // has asks whether to merge; true when the merge was stored (the item is then gone). A
    // refused write leaves the tree as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Reads every place again from the current database, as a new tree does, and then tells
    // placesReadAgain: done after a rename or merge found its place no longer stored.
    void readPlacesAgain();

signals:
    // The places were read again from the database: what was chosen and listed may be gone.
    void placesReadAgain();
    void clientNameChanged(int clientId);
    void siteNameChanged(int siteId);
    void locationNameChanged(int locationId);

public slots:
    void onUpdateTranslations();
    void removeClient(int id);
    void removeSite(int id);
    void removeLocation(int id);

private:
    AssetTreeItem* databaseItem() const;
    // Index of an item of this tree; invalid for the root and for items outside the tree.
    QModelIndex indexOf(AssetTreeItem* item) const;
    bool inTree(const AssetTreeItem* item) const;
    // Sorts the parent's children when a rename left them out of order, as a layout change.
    void sortChildren(AssetTreeItem* parent);
    // Inserts a new item (whose parent field is the parent) at the row its name gives.
    void insertItem(AssetTreeItem* parent, AssetTreeItem* item);
    // Inserts new items (whose parent field is the parent), each at the row its name gives, a
    // block of neighbours at a time.
    void insertItems(AssetTreeItem* parent, QVector<AssetTreeItem*> items);
    void removeItem(AssetTreeItem* item);
    // Moves the source's children under the target, those the merge renamed taking the name
    // it gave them.
    void mergeChildren(AssetTreeItem* target, AssetTreeItem* source, const QHash<int, QString>& renamed);
    // Merges the place into the one of its kind with the id, in the database and then, once
    // stored, in the tree; whether it was stored.
    bool mergePlace(Database& database, AssetTreeItem* source, int targetId);
    // Tells the user that the place of the item is no longer stored (another copy of the program
    // removed or merged it) and, once back in the event loop, reads the places again.
    void placeGone(const AssetTreeItem* item);

    AssetTreeItem* m_root;
};
