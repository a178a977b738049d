#include "assets/AssetTreeItem.h"

#include "assets/AssetResources.h"

#include <QCoreApplication>
#include <QHash>
#include <QVector>

#include <algorithm>

namespace {

QHash<qint64, AssetTreeItem*>& registry()
{
    static QHash<qint64, AssetTreeItem*> items;
    return items;
}

QVector<QIcon>& icons()
{
    static QVector<QIcon> table(6);
    return table;
}

} // namespace

AssetTreeItem::AssetTreeItem(int id, const QString& name, int type, AssetTreeItem* parent)
    : m_id(id)
    , m_name(name.isEmpty() ? noName() : name)
    , m_type(type)
    , m_parent(parent)
{
    registry().insert(key(id, type), this);
}

AssetTreeItem::~AssetTreeItem()
{
    qDeleteAll(m_children);
    m_children.clear();
    // Removed by key, not erased by iterator: erase() looks for the next node, which scans the
    // emptied buckets again and again while a large tree goes.
    const qint64 own = key(m_id, m_type);
    if (registry().value(own) == this)
        registry().remove(own);
}

void AssetTreeItem::appendChild(AssetTreeItem* item)
{
    if (childrenSorted()) {
        m_children.insert(rowForName(item->name()), item);
    } else {
        m_children.append(item);
        sortChildren();
    }
}

void AssetTreeItem::removeChild(AssetTreeItem* item)
{
    m_children.removeOne(item);
    sortChildren();
}

AssetTreeItem* AssetTreeItem::child(int row) const
{
    return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

int AssetTreeItem::childCount() const
{
    return m_children.size();
}

int AssetTreeItem::columnCount() const
{
    return 1;
}

QVariant AssetTreeItem::data(int column) const
{
    return column <= 0 ? QVariant(m_name) : QVariant();
}

void AssetTreeItem::setData(int column, const QVariant& value)
{
    if (column == 0)
        m_name = value.toString();
}

int AssetTreeItem::row() const
{
    return m_parent ? m_parent->m_children.indexOf(const_cast<AssetTreeItem*>(this)) : 0;
}

AssetTreeItem* AssetTreeItem::parent() const
{
    return m_parent;
}

void AssetTreeItem::setParent(AssetTreeItem* parent)
{
    if (m_parent)
        m_parent->removeChild(this);
    if (parent)
        parent->appendChild(this);
    m_parent = parent;
}

QList<AssetTreeItem*> AssetTreeItem::children() const
{
    return m_children;
}

int AssetTreeItem::id() const
{
    return m_id;
}

int AssetTreeItem::type() const
{
    return m_type;
}

QString AssetTreeItem::name() const
{
    return m_name;
}

void AssetTreeItem::setName(const QString& name)
{
    m_name = name;
}

void AssetTreeItem::insertChild(int row, AssetTreeItem* item)
{
    if (row >= m_children.size())
        m_children.append(item);
    else
        m_children.insert(std::max(0, row), item);
}

AssetTreeItem* AssetTreeItem::takeChild(int row)
{
    return row >= 0 && row < m_children.size() ? m_children.takeAt(row) : nullptr;
}

bool AssetTreeItem::childrenSorted() const
{
    return std::is_sorted(m_children.cbegin(), m_children.cend(), lessByName);
}

int AssetTreeItem::rowForName(const QString& name) const
{
    const auto it = std::upper_bound(m_children.cbegin(), m_children.cend(), name,
                                     [](const QString& n, const AssetTreeItem* item) { return n < item->m_name; });
    return int(it - m_children.cbegin());
}

bool AssetTreeItem::lessByName(const AssetTreeItem* a, const AssetTreeItem* b)
{
    // Case-sensitive, by UTF-16 code units: lower-case names sort after every upper-case one.
    return a->m_name < b->m_name;
}

void AssetTreeItem::sortChildren()
{
    // Children that came in name order are left as they are, without a sort's buffer.
    if (!childrenSorted())
        std::stable_sort(m_children.begin(), m_children.end(), lessByName);
}

AssetTreeItem* AssetTreeItem::item(int id, int type)
{
    return registry().value(key(id, type), nullptr);
}

int AssetTreeItem::registeredCount()
{
    return registry().size();
}

void AssetTreeItem::initIcons()
{
    registry().clear();
    QVector<QIcon>& table = icons();
    // The icons are read once; a new tree finds them ready.
    if (!table.at(Location).isNull())
        return;
    initAssetResources();
    table[Root] = QIcon();
    table[DatabaseItem] = QIcon(QStringLiteral(":/icons/icons/database.png"));
    table[Recycled] = QIcon(QStringLiteral(":/icons/icons/recycled.png"));
    table[Client] = QIcon(QStringLiteral(":/icons/icons/client.png"));
    table[Site] = QIcon(QStringLiteral(":/icons/icons/building.png"));
    table[Location] = QIcon(QStringLiteral(":/icons/icons/door_open.png"));
}

QIcon AssetTreeItem::icon(int type)
{
    return type >= 0 && type < icons().size() ? icons().at(type) : QIcon();
}

QString AssetTreeItem::noName()
{
    return QCoreApplication::translate("Database", "{No Name}",
                                       "The text that is shown for clients, sites or locations that have no name");
}

QString AssetTreeItem::recycledName()
{
    return QCoreApplication::translate("AssetTreeView", "Recycled", "The recycled item is where the deleted assets go");
}

qint64 AssetTreeItem::key(int id, int type)
{
    return (qint64(type) << 48) + qint64(id);
}
