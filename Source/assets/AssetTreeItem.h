#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstddef>

// One node of the asset tree: the invisible root, the database item, the recycle bin, or a
// client, site or location. An item owns its children and keeps them sorted by name. Every
// living item is found by kind and id through one process-wide registry; the tree and its
// registry belong to the GUI thread.
//
// A tree of a hundred thousand places is made as it is read: items come from blocks of many
// (kept for the next tree), the registry is one flat table, and a short ASCII name is kept as
// its bytes inside the item, made a QString only when it is asked for.
class AssetTreeItem
{
public:
    enum Type { Root = 0, DatabaseItem = 1, Recycled = 2, Client = 3, Site = 4, Location = 5 };

    // An empty name becomes the "{No Name}" placeholder. The item enters the registry (in place
    // of any item with the same kind and id) but not its parent's child list.
    AssetTreeItem(int id, const QString& name, int type, AssetTreeItem* parent);
    // The same with the name given as UTF-8 bytes (read as QString::fromUtf8 reads them).
    AssetTreeItem(int id, const char* utf8, int size, int type, AssetTreeItem* parent);
    // Destroys the subtree, then leaves the registry unless another item took its key since.
    // (The subtree's items leave it together once they have gone; when they are all it holds,
    // the registry is emptied at once.)
    virtual ~AssetTreeItem();

    AssetTreeItem(const AssetTreeItem&) = delete;
    AssetTreeItem& operator=(const AssetTreeItem&) = delete;

    // Appends the item and sorts the children again; the item's parent field stays as it is.
    void appendChild(AssetTreeItem* item);
    // Takes the item out of the children (when it is there) and sorts them again; it lives on.
    void removeChild(AssetTreeItem* item);
    AssetTreeItem* child(int row) const;
    int childCount() const;
    int columnCount() const;
    QVariant data(int column) const;
    void setData(int column, const QVariant& value);
    // Position among the parent's children; 0 for the root.
    int row() const;
    AssetTreeItem* parent() const;
    // Leaves the old parent and joins the new one at the row its name gives.
    void setParent(AssetTreeItem* parent);
    QList<AssetTreeItem*> children() const;

    int id() const;
    int type() const;
    QString name() const;
    void setName(const QString& name);

    // Children in place, without sorting: the model uses these to change exactly the rows it
    // announced.
    void insertChild(int row, AssetTreeItem* item);
    // Appends the items after the children in the order given, the list grown once.
    void appendChildren(AssetTreeItem* const* items, int count);
    AssetTreeItem* takeChild(int row);
    // True when the children are in name order.
    bool childrenSorted() const;
    // The row that name order gives a new child of that name (after its equals).
    int rowForName(const QString& name) const;
    // Sorts the children by name (equal names keep their order).
    void sortChildren();
    // The order of the children: true when a's name sorts before b's.
    static bool lessByName(const AssetTreeItem* a, const AssetTreeItem* b);

    // Registry lookup by kind and id; null when no such item lives.
    static AssetTreeItem* item(int id, int type);
    // Number of items in the registry.
    static int registeredCount();
    // Fills the icon table and empties the registry; called before a new tree is built.
    static void initIcons();
    // Icon of an item kind; empty before initIcons and for the root.
    static QIcon icon(int type);
    // The name shown for a client, site or location without one.
    static QString noName();
    // The recycle bin's name in the current translation.
    static QString recycledName();

    static qint64 key(int id, int type);

    // Items of this class are made in blocks (any subclass by the global operators).
    static void* operator new(std::size_t size);
    static void operator delete(void* item, std::size_t size);

private:
    // Enters the registry, in place of any item with the same kind and id.
    void enterRegistry();
    // The sign of the order of this item's name against the name: as QString's operator<.
    int compareName(const QString& name) const;
    static int compareNames(const AssetTreeItem* a, const AssetTreeItem* b);

    static const int ShortNameBytes = 23;
    static const quint8 LongName = 0xff;

    AssetTreeItem* m_parent;
    QVector<AssetTreeItem*> m_children;
    QString m_name; // the name unless it is kept in m_short
    int m_id;
    quint8 m_type;
    bool m_registered; // whether the registry finds this item under its kind and id
    quint8 m_shortSize; // the size of the ASCII name in m_short, or LongName
    char m_short[ShortNameBytes];
};
