#include "assets/AssetTreeItem.h"

#include "assets/AssetResources.h"
#include "assets/ItemTable.h"

#include <QCoreApplication>
#include <QVector>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ORVALIS_ITEM_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ORVALIS_ITEM_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define ORVALIS_ITEM_POISON(address, size) ((void)(address), (void)(size))
#define ORVALIS_ITEM_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

ItemTable<AssetTreeItem>& registry()
{
    static ItemTable<AssetTreeItem> items;
    return items;
}

QVector<QIcon>& icons()
{
    static QVector<QIcon> table(6);
    return table;
}

// The memory of the items: blocks of many item-sized slots, handed out in turn, a freed slot
// used again first. The blocks stay for the next tree (as many as the largest tree needed), so
// that a database opened again is not filled page fault by page fault. Slots not in use stay
// poisoned for the address sanitizer, which sees a use after free as it would with items of
// their own.
class TreeItemSlots
{
public:
    explicit TreeItemSlots(size_t size)
        : m_size((size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t))
    {
    }

    void* take()
    {
        void* slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else {
            if (m_blocks.empty() || m_usedInLast == SlotsPerBlock) {
                void* block = std::malloc(m_size * SlotsPerBlock);
                if (!block)
                    throw std::bad_alloc();
                ORVALIS_ITEM_POISON(block, m_size * SlotsPerBlock);
                m_blocks.push_back(static_cast<char*>(block));
                m_usedInLast = 0;
            }
            slot = m_blocks.back() + m_size * m_usedInLast++;
        }
        ORVALIS_ITEM_UNPOISON(slot, m_size);
        return slot;
    }

    void give(void* slot)
    {
        ORVALIS_ITEM_POISON(slot, m_size);
        m_free.push_back(slot);
    }

private:
    static const size_t SlotsPerBlock = 2048;
    const size_t m_size;
    std::vector<char*> m_blocks;
    std::vector<void*> m_free;
    size_t m_usedInLast = 0;
};

// The keys of the registered items of the branch being destroyed, gathered as its items go;
// null while no branch goes.
std::vector<qint64>* g_goneKeys = nullptr;

// Never destroyed, so that an item that outlives the statics at exit still has its slots.
TreeItemSlots& treeItemSlots()
{
    static auto* pool = new TreeItemSlots(sizeof(AssetTreeItem));
    return *pool;
}

// Orders as QString's operator< does: by code units, a prefix first.
int compareAsciiNames(const char* a, int aSize, const char* b, int bSize)
{
    const int common = std::min(aSize, bSize);
    const int order = common > 0 ? std::memcmp(a, b, size_t(common)) : 0;
    return order != 0 ? order : aSize - bSize;
}

int compareWithAscii(const QString& a, const char* b, int bSize)
{
    const int common = std::min(a.size(), bSize);
    const QChar* units = a.constData();
    for (int i = 0; i < common; ++i) {
        const ushort unit = units[i].unicode();
        const ushort byte = uchar(b[i]);
        if (unit != byte)
            return unit < byte ? -1 : 1;
    }
    return a.size() - bSize;
}

int sign(int order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

AssetTreeItem::AssetTreeItem(int id, const QString& name, int type, AssetTreeItem* parent)
    : m_parent(parent)
    , m_name(name.isEmpty() ? noName() : name)
    , m_id(id)
    , m_type(quint8(type))
    , m_registered(false)
    , m_shortSize(LongName)
{
    enterRegistry();
}

AssetTreeItem::AssetTreeItem(int id, const char* utf8, int size, int type, AssetTreeItem* parent)
    : m_parent(parent)
    , m_id(id)
    , m_type(quint8(type))
    , m_registered(false)
    , m_shortSize(LongName)
{
    if (!utf8 || size <= 0) {
        m_name = noName();
    } else if (size <= ShortNameBytes
               && std::all_of(utf8, utf8 + size, [](char byte) { return uchar(byte) < 0x80; })) {
        std::memcpy(m_short, utf8, size_t(size));
        m_shortSize = quint8(size);
    } else {
        m_name = QString::fromUtf8(utf8, size);
    }
    enterRegistry();
}

void AssetTreeItem::enterRegistry()
{
    if (AssetTreeItem* replaced = registry().insert(key(m_id, m_type), this))
        replaced->m_registered = false;
    m_registered = true;
}

void* AssetTreeItem::operator new(std::size_t size)
{
    return size == sizeof(AssetTreeItem) ? treeItemSlots().take() : ::operator new(size);
}

void AssetTreeItem::operator delete(void* item, std::size_t size)
{
    if (!item)
        return;
    if (size == sizeof(AssetTreeItem))
        treeItemSlots().give(item);
    else
        ::operator delete(item);
}

AssetTreeItem::~AssetTreeItem()
{
    if (g_goneKeys || m_children.isEmpty()) {
        qDeleteAll(m_children);
        m_children.clear();
        if (!m_registered)
            return;
        if (g_goneKeys)
            g_goneKeys->push_back(key(m_id, m_type));
        else
            registry().remove(key(m_id, m_type), this);
        return;
    }
    // The outermost item of a branch: its registered items leave the registry once the branch
    // has gone, all at once when they are all it holds (as when the asset tree goes because
    // another database is opened): removing them one by one moves back, for each, every key
    // after it in its run of taken slots, and neighbouring ids lie in long runs.
    std::vector<qint64> gone;
    g_goneKeys = &gone;
    qDeleteAll(m_children);
    g_goneKeys = nullptr;
    m_children.clear();
    if (m_registered)
        gone.push_back(key(m_id, m_type));
    // A registered item is the registry's only item of its key.
    if (gone.size() == size_t(registry().size())) {
        registry().clear();
        return;
    }
    for (qint64 goneKey : gone)
        registry().remove(goneKey);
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
    return column <= 0 ? QVariant(name()) : QVariant();
}

void AssetTreeItem::setData(int column, const QVariant& value)
{
    if (column == 0)
        setName(value.toString());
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
    return m_children.toList();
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
    return m_shortSize == LongName ? m_name : QString::fromLatin1(m_short, m_shortSize);
}

void AssetTreeItem::setName(const QString& name)
{
    m_name = name;
    m_shortSize = LongName;
}

int AssetTreeItem::compareName(const QString& name) const
{
    if (m_shortSize == LongName)
        return sign(m_name.compare(name));
    return -sign(compareWithAscii(name, m_short, m_shortSize));
}

int AssetTreeItem::compareNames(const AssetTreeItem* a, const AssetTreeItem* b)
{
    if (a->m_shortSize != LongName && b->m_shortSize != LongName)
        return sign(compareAsciiNames(a->m_short, a->m_shortSize, b->m_short, b->m_shortSize));
    if (b->m_shortSize == LongName)
        return a->compareName(b->m_name);
    return -b->compareName(a->m_name);
}

void AssetTreeItem::insertChild(int row, AssetTreeItem* item)
{
    if (row >= m_children.size())
        m_children.append(item);
    else
        m_children.insert(std::max(0, row), item);
}

void AssetTreeItem::appendChildren(AssetTreeItem* const* items, int count)
{
    m_children.reserve(m_children.size() + count);
    for (int i = 0; i < count; ++i)
        m_children.append(items[i]);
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
                                     [](const QString& n, const AssetTreeItem* item) { return item->compareName(n) > 0; });
    return int(it - m_children.cbegin());
}

bool AssetTreeItem::lessByName(const AssetTreeItem* a, const AssetTreeItem* b)
{
    // Case-sensitive, by UTF-16 code units: lower-case names sort after every upper-case one.
    return compareNames(a, b) < 0;
}

void AssetTreeItem::sortChildren()
{
    // Children that came in name order are left as they are, without a sort's buffer.
    if (!childrenSorted())
        std::stable_sort(m_children.begin(), m_children.end(), lessByName);
}

AssetTreeItem* AssetTreeItem::item(int id, int type)
{
    return registry().value(key(id, type));
}

int AssetTreeItem::registeredCount()
{
    return registry().size();
}

void AssetTreeItem::initIcons()
{
    registry().forEachValue([](AssetTreeItem* item) { item->m_registered = false; });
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
