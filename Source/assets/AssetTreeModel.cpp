#include "assets/AssetTreeModel.h"

#include "assets/AssetTreeItem.h"
#include "database/DatabaseTransaction.h"
#include "database/SqlQuery.h"
#include "database/SqliteQueryRows.h"
#include "core/Accessors.h"

#include <QHash>
#include <QMessageBox>
#include <QPair>

#include <algorithm>

namespace {

// What differs between renaming a client and renaming a site or location.
struct PlaceStatements
{
    const char* duplicate; // finds another item of the same name (and parent)
    const char* parentPlaceholder; // null for clients
    const char* rename;
};

PlaceStatements statementsFor(int type)
{
    switch (type) {
    case AssetTreeItem::Client:
        return {"SELECT Id FROM Client WHERE Name=:Name AND Id<>:Id", nullptr,
                "UPDATE Client SET Name=:Name WHERE Id=:Id"};
    case AssetTreeItem::Site:
        return {"SELECT Id FROM Site WHERE Name=:Name AND Id<>:Id AND ClientId=:ClientId", ":ClientId",
                "UPDATE Site SET Name=:Name WHERE Id=:Id"};
    default:
        return {"SELECT Id FROM Location WHERE Name=:Name AND Id<>:Id AND SiteId=:SiteId", ":SiteId",
                "UPDATE Location SET Name=:Name WHERE Id=:Id"};
    }
}

} // namespace

AssetTreeModel::AssetTreeModel(AssetTreeItem* root, QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(root)
{
    if (MainWindowBase* window = mainWindow())
        connect(window, &MainWindowBase::updateTranslations, this, &AssetTreeModel::onUpdateTranslations);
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
    // Every place in one statement; on SQLite its rows are stepped straight through the driver.
    SqlQuery places;
    places.setForwardOnly(true);
    places.exec(QStringLiteral("SELECT c.Id,c.Name,s.Id,s.Name,l.Id,l.Name FROM Client c "
                               "LEFT JOIN Site s ON s.ClientId=c.Id LEFT JOIN Location l ON l.SiteId=s.Id"));
    SqliteQueryRows rows;
    const bool compact = rows.attach(places);
    if (compact)
        rows.fetch(-1);
    QVector<AssetTreeItem*> clients;
    QHash<int, AssetTreeItem*> clientById;
    QHash<int, AssetTreeItem*> siteById;
    AssetTreeItem* client = nullptr;
    AssetTreeItem* site = nullptr;
    for (int row = 0; compact ? row < rows.rowCount() : places.next(); ++row) {
        const auto isNull = [&](int column) { return compact ? rows.isNull(row, column) : places.isNull(column); };
        const auto id = [&](int column) { return compact ? int(rows.integer(row, column)) : places.value(column).toInt(); };
        const auto name = [&](int column) { return compact ? rows.text(row, column) : places.value(column).toString(); };
        const int clientId = id(0);
        if (!client || client->id() != clientId) {
            client = clientById.value(clientId);
            if (!client) {
                client = new AssetTreeItem(clientId, name(1), AssetTreeItem::Client, database);
                clientById.insert(clientId, client);
                clients.append(client);
            }
            site = nullptr;
        }
        if (isNull(2))
            continue;
        const int siteId = id(2);
        if (!site || site->id() != siteId) {
            site = siteById.value(siteId);
            if (!site) {
                site = new AssetTreeItem(siteId, name(3), AssetTreeItem::Site, client);
                siteById.insert(siteId, site);
                client->insertChild(client->childCount(), site);
            }
        }
        if (!isNull(4))
            site->insertChild(site->childCount(), new AssetTreeItem(id(4), name(5), AssetTreeItem::Location, site));
    }
    // Each branch sorted once, in the order the rows came for equal names; a client comes into
    // the tree with its sites and locations already under it: one insertion for the whole branch.
    for (AssetTreeItem* shownSite : qAsConst(siteById))
        shownSite->sortChildren();
    for (AssetTreeItem* shownClient : qAsConst(clients)) {
        shownClient->sortChildren();
        insertItem(database, shownClient);
    }
}

void AssetTreeModel::addAssetLocation(int assetId)
{
    AssetTreeItem* database = databaseItem();
    if (!database)
        return;
    SqlQuery query(QStringLiteral(
        "SELECT a.Name,a.LocationId,l.Name,l.SiteId,s.Name,s.ClientId,c.Name FROM Asset a "
        "LEFT JOIN Location l ON l.Id=a.LocationId LEFT JOIN Site s ON s.Id=l.SiteId "
        "LEFT JOIN Client c ON c.Id=s.ClientId WHERE a.Id=:assetId"));
    query.bindValue(QStringLiteral(":assetId"), assetId);
    query.exec();
    if (!query.next())
        return;
    const int locationId = query.value(1).toInt();
    const int siteId = query.value(3).toInt();
    const int clientId = query.value(5).toInt();

    AssetTreeItem* client = clientItem(clientId);
    if (!client) {
        client = new AssetTreeItem(clientId, query.value(6).toString(), AssetTreeItem::Client, database);
        insertItem(database, client);
    }
    AssetTreeItem* site = siteItem(siteId);
    if (!site) {
        site = new AssetTreeItem(siteId, query.value(4).toString(), AssetTreeItem::Site, client);
        insertItem(client, site);
    }
    if (!locationItem(locationId))
        insertItem(site, new AssetTreeItem(locationId, query.value(2).toString(), AssetTreeItem::Location, site));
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
        "LEFT JOIN Site s ON s.Id=l.SiteId LEFT JOIN Client c ON c.Id=s.ClientId WHERE a.Id=:assetId"));
    query.bindValue(QStringLiteral(":assetId"), assetId);
    query.exec();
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
    if (!item || item->type() < AssetTreeItem::Client || item->type() > AssetTreeItem::Location)
        return false;
    const QString name = value.toString();
    const PlaceStatements statements = statementsFor(item->type());

    SqlQuery duplicate(QString::fromLatin1(statements.duplicate));
    duplicate.bindValue(QStringLiteral(":Name"), name);
    duplicate.bindValue(QStringLiteral(":Id"), item->id());
    if (statements.parentPlaceholder)
        duplicate.bindValue(QString::fromLatin1(statements.parentPlaceholder), item->parent() ? item->parent()->id() : 0);
    duplicate.exec();

    if (!duplicate.next()) {
        SqlQuery rename(QString::fromLatin1(statements.rename));
        rename.bindValue(QStringLiteral(":Name"), name);
        rename.bindValue(QStringLiteral(":Id"), item->id());
        rename.exec();
        item->setName(name);
        emit dataChanged(index, index);
        if (item->type() == AssetTreeItem::Client)
            emit clientNameChanged(item->id());
        else if (item->type() == AssetTreeItem::Site)
            emit siteNameChanged(item->id());
        else
            emit locationNameChanged(item->id());
        return true;
    }

    const int targetId = duplicate.value(0).toInt();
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
    QMessageBox box(QMessageBox::NoIcon, QString(), question, QMessageBox::Yes | QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Yes)
        return false;

    if (item->type() == AssetTreeItem::Location)
        return mergeLocation(item, targetId);
    return mergeClientOrSite(item, targetId);
}

bool AssetTreeModel::mergeClientOrSite(AssetTreeItem* source, int targetId)
{
    const bool client = source->type() == AssetTreeItem::Client;
    const int sourceId = source->id();
    AssetTreeItem* target = client ? clientItem(targetId) : siteItem(targetId);
    if (target && inTree(target))
        mergeChildren(target, source);

    DatabaseTransaction transaction;
    SqlQuery stored(client ? QStringLiteral("SELECT Name FROM Client WHERE Id=:Id") : QStringLiteral("SELECT Name FROM Site WHERE Id=:Id"));
    stored.bindValue(QStringLiteral(":Id"), sourceId);
    stored.exec();
    QString sourceName = stored.next() ? stored.value(0).toString() : QString();
    if (sourceName.isEmpty())
        sourceName = AssetTreeItem::noName();

    // The children are read first: the loop changes the column the listing selects by.
    SqlQuery list(client ? QStringLiteral("SELECT Id,Name FROM Site WHERE ClientId=:OldId")
                         : QStringLiteral("SELECT Id,Name FROM Location WHERE SiteId=:OldId"));
    list.bindValue(QStringLiteral(":OldId"), sourceId);
    list.exec();
    QList<QPair<int, QString>> children;
    while (list.next())
        children.append(qMakePair(list.value(0).toInt(), list.value(1).toString()));
    list.finish();

    SqlQuery clash(client ? QStringLiteral("SELECT Id,Name FROM Site WHERE ClientId=:NewId AND Name=:Name")
                          : QStringLiteral("SELECT Id,Name FROM Location WHERE SiteId=:NewId AND Name=:Name"));
    SqlQuery rename(client ? QStringLiteral("UPDATE Site SET Name=:Name WHERE Id=:Id")
                           : QStringLiteral("UPDATE Location SET Name=:Name WHERE Id=:Id"));
    SqlQuery move(client ? QStringLiteral("UPDATE Site SET ClientId=:NewId WHERE Id=:Id")
                         : QStringLiteral("UPDATE Location SET SiteId=:NewId WHERE Id=:Id"));
    for (const auto& child : qAsConst(children)) {
        clash.bindValue(QStringLiteral(":NewId"), targetId);
        clash.bindValue(QStringLiteral(":Name"), child.second);
        clash.exec();
        const bool exists = clash.next();
        clash.finish();
        if (exists) {
            rename.bindValue(QStringLiteral(":Name"), sourceName + QLatin1Char('-') + child.second);
            rename.bindValue(QStringLiteral(":Id"), child.first);
            rename.exec();
        }
        move.bindValue(QStringLiteral(":NewId"), targetId);
        move.bindValue(QStringLiteral(":Id"), child.first);
        move.exec();
    }

    if (client)
        removeClient(sourceId);
    else
        removeSite(sourceId);

    SqlQuery remove(client ? QStringLiteral("DELETE FROM Client WHERE Id=:ClientId") : QStringLiteral("DELETE FROM Site WHERE Id=:SiteId"));
    remove.bindValue(client ? QStringLiteral(":ClientId") : QStringLiteral(":SiteId"), sourceId);
    remove.exec();
    return false;
}

bool AssetTreeModel::mergeLocation(AssetTreeItem* source, int targetId)
{
    const int sourceId = source->id();
    DatabaseTransaction transaction;
    SqlQuery move(QStringLiteral("UPDATE Asset SET LocationId=:NewId WHERE LocationId=:OldId"));
    move.bindValue(QStringLiteral(":NewId"), targetId);
    move.bindValue(QStringLiteral(":OldId"), sourceId);
    move.exec();
    removeLocation(sourceId);
    SqlQuery remove(QStringLiteral("DELETE FROM Location WHERE Id=:LocationId"));
    remove.bindValue(QStringLiteral(":LocationId"), sourceId);
    remove.exec();
    return false;
}

void AssetTreeModel::mergeChildren(AssetTreeItem* target, AssetTreeItem* source)
{
    sortChildren(source);
    sortChildren(target);
    const QModelIndex sourceIndex = indexOf(source);
    const QModelIndex targetIndex = indexOf(target);
    while (source->childCount() > 0) {
        AssetTreeItem* child = source->child(0);
        const QList<AssetTreeItem*> present = target->children();
        const bool clash = std::any_of(present.cbegin(), present.cend(),
                                       [child](const AssetTreeItem* other) { return other->name() == child->name(); });
        QString name = child->name();
        if (clash)
            name = source->name() + QLatin1Char('-') + name;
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

void AssetTreeModel::insertItem(AssetTreeItem* parent, AssetTreeItem* item)
{
    sortChildren(parent);
    const int row = parent->rowForName(item->name());
    beginInsertRows(indexOf(parent), row, row);
    parent->insertChild(row, item);
    endInsertRows();
}
