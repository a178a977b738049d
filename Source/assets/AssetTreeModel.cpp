#include "assets/AssetTreeModel.h"

#include "assets/AssetTreeItem.h"
#include "assets/ItemTable.h"
#include "database/AssetKey.h"
#include "database/Database.h"
#include "database/PlaceRows.h"
#include "database/SqlQuery.h"
#include "database/SqliteQueryRows.h"
#include "core/Accessors.h"
#include "support/UserQuestion.h"

#include <QHash>
#include <QSqlQuery>
#include <QVector>

#include <algorithm>
#include <vector>

namespace {

Database::Place placeOf(const AssetTreeItem* item)
{
    switch (item->type()) {
    case AssetTreeItem::Client:
        return Database::Place::Client;
    case AssetTreeItem::Site:
        return Database::Place::Site;
    default:
        return Database::Place::Location;
    }
}

// A new place named by the row's column: from the bytes SQLite holds, or from another driver's
// value.
AssetTreeItem* newPlace(const SqliteQueryRows::CurrentRow& row, int id, int nameColumn, int type,
                        AssetTreeItem* parent)
{
    int size = 0;
    const char* name = row.utf8(nameColumn, &size);
    return new AssetTreeItem(id, name, size, type, parent);
}

template <typename Row>
AssetTreeItem* newPlace(const Row& row, int id, int nameColumn, int type, AssetTreeItem* parent)
{
    return new AssetTreeItem(id, row.text(nameColumn), type, parent);
}

// The places of the tree as one pass over the joined rows builds them: each client and site
// made once, when its first row comes, its name read only then. The children a run of rows
// brings a parent (a site's locations, a client's sites) join it together when the run ends,
// its list grown once, and are checked for name order then, while they are fresh; only a
// branch whose children came out of order is sorted.
class PlaceTreeBuilder
{
public:
    explicit PlaceTreeBuilder(AssetTreeItem* database)
        : m_database(database)
    {
    }

    // One row of client id and name, site id and name, location id and name.
    template <typename Row>
    void take(const Row& row)
    {
        const int clientId = int(row.integer(0));
        if (!m_client || m_client->id() != clientId) {
            placeRuns();
            m_client = m_clientById.value(clientId);
            if (!m_client) {
                m_client = newPlace(row, clientId, 1, AssetTreeItem::Client, m_database);
                m_clientById.insert(clientId, m_client);
                m_clients.append(m_client);
            }
            m_site = nullptr;
        }
        qint64 site = 0;
        if (!row.nonNullInteger(2, &site))
            return;
        const int siteId = int(site);
        if (!m_site || m_site->id() != siteId) {
            place(m_site, m_locations);
            m_site = m_siteById.value(siteId);
            if (!m_site) {
                m_site = newPlace(row, siteId, 3, AssetTreeItem::Site, m_client);
                m_siteById.insert(siteId, m_site);
                m_sites.push_back(m_site);
            }
        }
        qint64 location = 0;
        if (row.nonNullInteger(4, &location))
            m_locations.push_back(newPlace(row, int(location), 5, AssetTreeItem::Location, m_site));
    }

    // The new clients, each branch in name order (equal names in the order their rows came).
    QVector<AssetTreeItem*> sortedClients()
    {
        placeRuns();
        for (AssetTreeItem* parent : m_unsorted)
            parent->sortChildren();
        return m_clients;
    }

private:
    // The children of the runs still open join their parents.
    void placeRuns()
    {
        place(m_site, m_locations);
        place(m_client, m_sites);
    }

    void place(AssetTreeItem* parent, std::vector<AssetTreeItem*>& children)
    {
        if (children.empty())
            return;
        const int count = parent->childCount();
        bool sorted = count == 0 || !AssetTreeItem::lessByName(children.front(), parent->child(count - 1));
        for (size_t i = 1; i < children.size() && sorted; ++i)
            sorted = !AssetTreeItem::lessByName(children[i], children[i - 1]);
        parent->appendChildren(children.data(), int(children.size()));
        if (!sorted && (m_unsorted.empty() || m_unsorted.back() != parent))
            m_unsorted.push_back(parent);
        children.clear();
    }

    AssetTreeItem* m_database;
    AssetTreeItem* m_client = nullptr;
    AssetTreeItem* m_site = nullptr;
    QVector<AssetTreeItem*> m_clients;
    // The sites of the client's run and the locations of the site's run, not yet placed.
    std::vector<AssetTreeItem*> m_sites;
    std::vector<AssetTreeItem*> m_locations;
    // Parents whose children came out of name order (one may stand twice).
    std::vector<AssetTreeItem*> m_unsorted;
    ItemTable<AssetTreeItem> m_clientById;
    ItemTable<AssetTreeItem> m_siteById;
};

// A row of a query of any driver, read as the builder reads it.
struct QueryPlaceRow
{
    const QSqlQuery& query;
    qint64 integer(int column) const { return query.value(column).toLongLong(); }
    bool nonNullInteger(int column, qint64* value) const
    {
        *value = query.isNull(column) ? 0 : integer(column);
        return !query.isNull(column);
    }
    QString text(int column) const { return query.value(column).toString(); }
};

} // namespace

AssetTreeModel::AssetTreeModel(AssetTreeItem* root, QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(root)
{
}

AssetTreeModel::~AssetTreeModel() = default;

AssetTreeItem* AssetTreeModel::itemForIndex(const QModelIndex& index)
{
    return index.isValid() ? static_cast<AssetTreeItem*>(index.internalPointer()) : nullptr;
}

AssetTreeItem* AssetTreeModel::databaseItem() const
{
    return m_root ? m_root->child(0) : nullptr;
}

bool AssetTreeModel::inTree(const AssetTreeItem* item) const
{
    while (item && item != m_root)
        item = item->parent();
    return item && item == m_root;
}

QModelIndex AssetTreeModel::indexOf(AssetTreeItem* item) const
{
    if (!item || item == m_root || !inTree(item))
        return QModelIndex();
    return createIndex(item->row(), 0, item);
}

void AssetTreeModel::populate()
{
    AssetTreeItem* database = databaseItem();
    if (!database)
        return;
    // Every place in one statement; on SQLite its rows are stepped straight through the driver
    // and taken one by one as they come.
    SqlQuery places(currentDatabase()->connection());
    places.setForwardOnly(true);
    places.execOrReport(QStringLiteral("SELECT c.Id,c.Name,s.Id,s.Name,l.Id,l.Name FROM Client c "
                               "LEFT JOIN Site s ON s.ClientId=c.Id LEFT JOIN Location l ON l.SiteId=s.Id"));
    PlaceTreeBuilder builder(database);
    SqliteQueryRows rows;
    if (rows.attach(places)) {
        rows.visitRemaining([&builder](const SqliteQueryRows::CurrentRow& row) { builder.take(row); });
    } else {
        while (places.next())
            builder.take(QueryPlaceRow{places});
    }
    // A client comes into the tree with its sites and locations already under it.
    insertItems(database, builder.sortedClients());
}

void AssetTreeModel::addAssetLocation(int assetId)
{
    if (!databaseItem())
        return;
    if (const std::optional<AssetPlace> place = PlaceRows::placeOfAsset(*currentDatabase(), assetId))
        addAssetPlace(*place);
}

void AssetTreeModel::addAssetLocations(const QList<int>& assetIds)
{
    if (!databaseItem())
        return;
    for (const AssetPlace& place : PlaceRows::placesOfAssets(*currentDatabase(), assetIds))
        addAssetPlace(place);
}

void AssetTreeModel::addAssetPlace(const AssetPlace& place)
{
    AssetTreeItem* database = databaseItem();
    if (!database)
        return;
    AssetTreeItem* client = clientItem(place.clientId);
    if (!client) {
        client = new AssetTreeItem(place.clientId, place.clientName, AssetTreeItem::Client, database);
        insertItem(database, client);
    }
    AssetTreeItem* site = siteItem(place.siteId);
    if (!site) {
        site = new AssetTreeItem(place.siteId, place.siteName, AssetTreeItem::Site, client);
        insertItem(client, site);
    }
    if (!locationItem(place.locationId))
        insertItem(site, new AssetTreeItem(place.locationId, place.locationName, AssetTreeItem::Location, site));
}

AssetTreeItem* AssetTreeModel::clientItem(int id) const
{
    return AssetTreeItem::item(id, AssetTreeItem::Client);
}

AssetTreeItem* AssetTreeModel::siteItem(int id) const
{
    return AssetTreeItem::item(id, AssetTreeItem::Site);
}

AssetTreeItem* AssetTreeModel::locationItem(int id) const
{
    return AssetTreeItem::item(id, AssetTreeItem::Location);
}

QModelIndex AssetTreeModel::clientIndex(int id) const
{
    return indexOf(clientItem(id));
}

QModelIndex AssetTreeModel::siteIndex(int id) const
{
    return indexOf(siteItem(id));
}

QModelIndex AssetTreeModel::locationIndex(int id) const
{
    return indexOf(locationItem(id));
}

QModelIndex AssetTreeModel::databaseIndex() const
{
    return indexOf(databaseItem());
}

QModelIndex AssetTreeModel::recycledIndex() const
{
    AssetTreeItem* database = databaseItem();
    if (!database)
        return QModelIndex();
    const QList<AssetTreeItem*> children = database->children();
    for (AssetTreeItem* child : children) {
        if (child->type() == AssetTreeItem::Recycled)
            return indexOf(child);
    }
    return QModelIndex();
}

QModelIndex AssetTreeModel::indexForAsset(int assetId, int type) const
{
    SqlQuery query(QStringLiteral(
        "SELECT a.LocationId,l.SiteId,s.ClientId FROM Asset a LEFT JOIN Location l ON l.Id=a.LocationId "
        "LEFT JOIN Site s ON s.Id=l.SiteId LEFT JOIN Client c ON c.Id=s.ClientId WHERE a.Id=:assetId"),
                   currentDatabase()->connection());
    query.bindValue(QStringLiteral(":assetId"), assetId);
    query.execOrReport();
    if (!query.next())
        return QModelIndex();
    AssetTreeItem* client = clientItem(query.value(2).toInt());
    if (!client)
        return QModelIndex();
    if (type == AssetTreeItem::Client)
        return indexOf(client);
    AssetTreeItem* site = siteItem(query.value(1).toInt());
    if (!site)
        return QModelIndex();
    if (type == AssetTreeItem::Site)
        return indexOf(site);
    AssetTreeItem* location = locationItem(query.value(0).toInt());
    if (location && type == AssetTreeItem::Location)
        return indexOf(location);
    return QModelIndex();
}

QModelIndex AssetTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column > 0 || row < 0 || !m_root)
        return QModelIndex();
    if (parent.isValid() && parent.column() > 0)
        return QModelIndex();
    AssetTreeItem* parentItem = parent.isValid() ? itemForIndex(parent) : m_root;
    AssetTreeItem* child = parentItem->child(row);
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex AssetTreeModel::parent(const QModelIndex& index) const
{
    AssetTreeItem* item = itemForIndex(index);
    if (!item)
        return QModelIndex();
    AssetTreeItem* parentItem = item->parent();
    if (!parentItem || parentItem == m_root)
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

int AssetTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    AssetTreeItem* item = parent.isValid() ? itemForIndex(parent) : m_root;
    return item ? item->childCount() : 0;
}

int AssetTreeModel::columnCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant AssetTreeModel::data(const QModelIndex& index, int role) const
{
    AssetTreeItem* item = itemForIndex(index);
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item->data(0);
    case Qt::DecorationRole:
        return AssetTreeItem::icon(item->type());
    default:
        return QVariant();
    }
}

Qt::ItemFlags AssetTreeModel::flags(const QModelIndex& index) const
{
    AssetTreeItem* item = itemForIndex(index);
    if (!item)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (item->type() > AssetTreeItem::Recycled)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool AssetTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(role)
    AssetTreeItem* item = itemForIndex(index);
    Database* database = currentDatabase();
    if (!database || !item || item->type() < AssetTreeItem::Client || item->type() > AssetTreeItem::Location)
        return false;
    const QString name = value.toString();
    const int parentId = item->parent() ? item->parent()->id() : 0;
    const int targetId = database->otherPlaceNamed(placeOf(item), item->id(), parentId, name);
    if (targetId < 0)
        return false;

    if (targetId == 0) {
        const Database::EditOutcome renamed = database->renamePlace(placeOf(item), item->id(), name);
        if (renamed == Database::EditOutcome::Gone)
            placeGone(item);
        if (renamed != Database::EditOutcome::Stored)
            return false;
        // The name as it was stored.
        item->setName(AssetKey::storedText(name));
        emit dataChanged(index, index);
        if (item->type() == AssetTreeItem::Client)
            emit clientNameChanged(item->id());
        else if (item->type() == AssetTreeItem::Site)
            emit siteNameChanged(item->id());
        else
            emit locationNameChanged(item->id());
        return true;
    }

    QString question;
    if (item->type() == AssetTreeItem::Client)
        //: Asked when a client is renamed to the name of another client
        question = tr("A client already exists with the same name. Would you like to move the sites into this client?");
    else if (item->type() == AssetTreeItem::Site)
        //: Asked when a site is renamed to the name of another site of the same client
        question = tr("A site already exists with the same name. Would you like to move the locations into this site?");
    else
        //: Asked when a location is renamed to the name of another location of the same site
        question = tr("A location already exists with the same name. Would you like to move the assets into this location?");
    Zv::UserQuestion box;
    box.text = question;
    box.answers = Zv::UserQuestion::Yes | Zv::UserQuestion::Cancel;
    if (Zv::askUser(box) != Zv::UserQuestion::Yes)
        return false;
    return mergePlace(*database, item, targetId);
}

bool AssetTreeModel::mergePlace(Database& database, AssetTreeItem* source, int targetId)
{
    // The tree follows once the database holds the merge.
    const int sourceId = source->id();
    const int type = source->type();
    QHash<int, QString> renamed;
    const Database::EditOutcome merged =
        database.mergePlaces(placeOf(source), sourceId, targetId, AssetTreeItem::noName(), renamed);
    if (merged == Database::EditOutcome::Gone)
        placeGone(source);
    if (merged != Database::EditOutcome::Stored)
        return false;
    if (type == AssetTreeItem::Location) {
        removeLocation(sourceId);
        return true;
    }
    source = type == AssetTreeItem::Client ? clientItem(sourceId) : siteItem(sourceId);
    AssetTreeItem* target = type == AssetTreeItem::Client ? clientItem(targetId) : siteItem(targetId);
    if (source && target && inTree(source) && inTree(target))
        mergeChildren(target, source, renamed);
    if (type == AssetTreeItem::Client)
        removeClient(sourceId);
    else
        removeSite(sourceId);
    return true;
}

void AssetTreeModel::placeGone(const AssetTreeItem* item)
{
    QString text;
    if (item->type() == AssetTreeItem::Client)
        //: Told when a client the tree showed was renamed or merged after another copy of the program removed it; %1 is its name
        text = tr("The client \"%1\" is no longer in the database: another copy of the program has removed or merged it. "
                  "Nothing was stored; the places are read again.");
    else if (item->type() == AssetTreeItem::Site)
        //: Told when a site the tree showed was renamed or merged after another copy of the program removed it; %1 is its name
        text = tr("The site \"%1\" is no longer in the database: another copy of the program has removed or merged it. "
                  "Nothing was stored; the places are read again.");
    else
        //: Told when a location the tree showed was renamed or merged after another copy of the program removed it; %1 is its name
        text = tr("The location \"%1\" is no longer in the database: another copy of the program has removed or merged it. "
                  "Nothing was stored; the places are read again.");
    Zv::UserQuestion notice;
    notice.objectName = QStringLiteral("placeGone");
    notice.text = text.arg(item->name());
    notice.icon = Zv::UserQuestion::Warning;
    Zv::askUser(notice);
    // Not while the view still commits its editor's text to the item.
    QMetaObject::invokeMethod(this, &AssetTreeModel::readPlacesAgain, Qt::QueuedConnection);
}

void AssetTreeModel::readPlacesAgain()
{
    AssetTreeItem* database = databaseItem();
    if (!database || !currentDatabase())
        return;
    // Every client with its branch goes, then the places come as stored.
    for (int row = database->childCount() - 1; row >= 0; --row) {
        if (database->child(row)->type() == AssetTreeItem::Client)
            removeRows(row, 1, indexOf(database));
    }
    populate();
    emit placesReadAgain();
}

void AssetTreeModel::mergeChildren(AssetTreeItem* target, AssetTreeItem* source, const QHash<int, QString>& renamed)
{
    sortChildren(source);
    sortChildren(target);
    const QModelIndex sourceIndex = indexOf(source);
    const QModelIndex targetIndex = indexOf(target);
    while (source->childCount() > 0) {
        AssetTreeItem* child = source->child(0);
        const bool clash = renamed.contains(child->id());
        const QString name = clash ? renamed.value(child->id()) : child->name();
        const int row = target->rowForName(name);
        beginMoveRows(sourceIndex, 0, 0, targetIndex, row);
        child->setName(name);
        child->setParent(target);
        endMoveRows();
        if (clash) {
            const QModelIndex moved = indexOf(child);
            emit dataChanged(moved, moved);
        }
    }
}

bool AssetTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    AssetTreeItem* parentItem = parent.isValid() ? itemForIndex(parent) : m_root;
    if (!parentItem || row < 0 || count <= 0 || row + count > parentItem->childCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    QList<AssetTreeItem*> taken;
    for (int i = 0; i < count; ++i)
        taken.append(parentItem->takeChild(row));
    endRemoveRows();
    qDeleteAll(taken);
    sortChildren(parentItem);
    return true;
}

void AssetTreeModel::removeItem(AssetTreeItem* item)
{
    if (!item || !inTree(item))
        return;
    const QModelIndex index = indexOf(item);
    removeRows(index.row(), 1, index.parent());
}

void AssetTreeModel::removeClient(int id)
{
    removeItem(clientItem(id));
}

void AssetTreeModel::removeSite(int id)
{
    removeItem(siteItem(id));
}

void AssetTreeModel::removeLocation(int id)
{
    removeItem(locationItem(id));
}

void AssetTreeModel::onUpdateTranslations()
{
    const QModelIndex index = recycledIndex();
    if (AssetTreeItem* recycled = itemForIndex(index)) {
        recycled->setName(AssetTreeItem::recycledName());
        emit dataChanged(index, index);
    }
}

void AssetTreeModel::sortChildren(AssetTreeItem* parent)
{
    if (parent->childrenSorted())
        return;
    const QPersistentModelIndex parentIndex(indexOf(parent));
    emit layoutAboutToBeChanged({parentIndex}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    QList<AssetTreeItem*> items;
    for (const QModelIndex& index : persistent)
        items.append(itemForIndex(index));
    parent->sortChildren();
    QModelIndexList from;
    QModelIndexList to;
    for (int i = 0; i < persistent.size(); ++i) {
        AssetTreeItem* item = items.at(i);
        if (item && item->parent() == parent) {
            from.append(persistent.at(i));
            to.append(createIndex(item->row(), persistent.at(i).column(), item));
        }
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({parentIndex}, QAbstractItemModel::VerticalSortHint);
}

void AssetTreeModel::insertItems(AssetTreeItem* parent, QVector<AssetTreeItem*> items)
{
    sortChildren(parent);
    std::stable_sort(items.begin(), items.end(), AssetTreeItem::lessByName);
    const QModelIndex parentIndex = indexOf(parent);
    // The new items that fall between the same two children go in as one block, each after its
    // equals, where inserting them one by one would put them.
    for (int first = 0; first < items.size();) {
        const int row = parent->rowForName(items.at(first)->name());
        const AssetTreeItem* next = parent->child(row);
        int end = first + 1;
        while (end < items.size() && (!next || AssetTreeItem::lessByName(items.at(end), next)))
            ++end;
        beginInsertRows(parentIndex, row, row + end - first - 1);
        for (int i = first; i < end; ++i)
            parent->insertChild(row + i - first, items.at(i));
        endInsertRows();
        first = end;
    }
}

void AssetTreeModel::insertItem(AssetTreeItem* parent, AssetTreeItem* item)
{
    sortChildren(parent);
    const int row = parent->rowForName(item->name());
    beginInsertRows(indexOf(parent), row, row);
    parent->insertChild(row, item);
    endInsertRows();
}
