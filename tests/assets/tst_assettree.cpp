/*
 * Exercises the asset tree against a real test database: items and their registry by id and kind,
 * the model that populates, renames, merges and removes places, and the view and delegate on top.
 * Most tests build a Tree, populate the model from the rows that init() stores, make a change, and
 * compare the tree's outline as text with the stored rows. The item registry is shared by all
 * trees alive at once, so building a Tree empties it first and trees are kept in scopes of their
 * own. Questions the model asks are answered by a ModalAnswerer set up before the call, since the
 * dialog blocks inside it.
 */
#include "AssetsTestDatabase.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeItemDelegate.h"
#include "assets/AssetTreeModel.h"
#include "assets/AssetTreeView.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <limits>
#include <memory>

namespace {

// Clients, sites and locations with fixed ids; "beta" sorts after every capitalised name and
// client 4 has no name.
const QStringList Places = {
    QStringLiteral("INSERT INTO Client (Id,Name) VALUES (1,'Zeta'),(2,'Alpha'),(3,'beta'),(4,NULL)"),
    QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (10,1,'North'),(11,1,'Central'),(12,2,'Main'),"
                   "(13,2,'North'),(14,4,'North')"),
    QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (100,10,'Ward 2'),(101,10,'Ward 1'),(102,12,'Lab'),"
                   "(103,11,'Ward 2'),(104,11,'Ward 3'),(105,13,'Store')"),
    QStringLiteral("INSERT INTO Asset (Id,Name,LocationId,DeletedLocation) VALUES (1000,'A0',100,NULL),(1001,'A1',101,NULL),"
                   "(1002,'A2',102,NULL),(1003,'A3',NULL,NULL),(1004,'A4',103,NULL),(1005,'A5',104,'Zeta / Central / Ward 3')"),
};

// Every place with its parent and name, and where each asset lies, as stored.
const char* const StoredPlaces =
    "SELECT 'C'||Id||':'||IFNULL(Name,'') FROM Client UNION ALL SELECT 'S'||Id||'@'||ClientId||':'||Name FROM Site "
    "UNION ALL SELECT 'L'||Id||'@'||SiteId||':'||Name FROM Location "
    "UNION ALL SELECT 'A'||Id||'@'||IFNULL(LocationId,'') FROM Asset";

// The outline that populating from Places must give. Names sort by code unit, so capitals come
// before "beta" and '{' after it, and the recycle bin takes its place by name among the clients,
// here between Alpha and Zeta. Client 3 has no sites and therefore no brackets. Tests that must
// leave the tree unchanged compare with this text again.
const char* const Populated =
    "assets.db[Alpha[Main[Lab],North[Store]],Recycled,Zeta[Central[Ward 2,Ward 3],North[Ward 1,Ward 2]],beta,{No Name}[North]]";

// The three fixed items and the model over them, as the main window builds them.
struct Tree
{
    // The item constructor only records the parent; appendChild is what puts an item into the
    // parent's list, so both are needed for the database item and the recycle bin. Nothing is read
    // from the database here: a test calls populate() when it wants clients.
    Tree()
    {
        // Besides loading the icons this empties the registry, so it has to run before the first
        // item is made. Run later, it would drop the fixed items from the registry and the counts
        // in the tests would no longer hold.
        AssetTreeItem::initIcons();
        root.reset(new AssetTreeItem(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr));
        auto* database = new AssetTreeItem(0, QStringLiteral("assets.db"), AssetTreeItem::DatabaseItem, root.get());
        root->appendChild(database);
        database->appendChild(new AssetTreeItem(0, AssetTreeItem::recycledName(), AssetTreeItem::Recycled, database));
        model.reset(new AssetTreeModel(root.get()));
    }
    // The model goes first because it was built over the raw root pointer; the reverse order would
    // leave it for a moment over deleted items. Deleting the root then takes the whole tree with
    // it.
    ~Tree()
    {
        model.reset();
        root.reset();
    }
    std::unique_ptr<AssetTreeItem> root;
    std::unique_ptr<AssetTreeModel> model;
};

// "name[child,child[...]]" of an index and its subtree, from the model's point of view.
QString outline(const QAbstractItemModel* model, const QModelIndex& index)
{
    QString text = index.data().toString();
    QStringList children;
    // Children are taken in row order, so the text checks the order of rows as well as their names
    // and nesting. Going through rowCount() and index() rather than the items tests what a view
    // would see.
    for (int row = 0; row < model->rowCount(index); ++row)
        children << outline(model, model->index(row, 0, index));
    // A leaf gets no brackets at all, so "beta" means a client without sites, while "North[Store]"
    // is a site with one location.
    if (!children.isEmpty())
        text += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    return text;
}

// Starts at the database item, so the root above it does not show in the text and an outline
// begins with "assets.db".
QString outline(const AssetTreeModel* model)
{
    return outline(model, model->databaseIndex());
}

// A view whose editing state the test can read.
class ProbeTreeView : public AssetTreeView
{
public:
    // state() is protected in QAbstractItemView, which is why the test needs a subclass to see
    // whether an editor is open.
    bool editing() const { return state() == EditingState; }
};

// Shows the view over the model with every item expanded.
void showExpanded(ProbeTreeView& view, AssetTreeModel* model)
{
    // The model has to be set before expandAll(), which works on the items present at that time;
    // places added later are not expanded by it. Callers still wait for the window to be exposed
    // before they send keys or clicks.
    view.setModel(model);
    view.expandAll();
    view.resize(400, 600);
    view.show();
}

// Turns the kind and id of a data row into an index. The id is ignored for the database item and
// the recycle bin, of which a tree has one each, and a kind that is not listed, such as Root or
// -1, gives an invalid index.
QModelIndex indexOf(const AssetTreeModel* model, int type, int id)
{
    switch (type) {
    case AssetTreeItem::DatabaseItem:
        return model->databaseIndex();
    case AssetTreeItem::Recycled:
        return model->recycledIndex();
    case AssetTreeItem::Client:
        return model->clientIndex(id);
    case AssetTreeItem::Site:
        return model->siteIndex(id);
    case AssetTreeItem::Location:
        return model->locationIndex(id);
    default:
        return QModelIndex();
    }
}

} // namespace

// Qt Test runs the private slots, with init() before and cleanup() after each function and each
// row of its data. A slot ending in _data only fills the table for the function of the same name,
// which reads a row with QFETCH by the column's name and type, so both must be changed together.
class TestAssetTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void itemsAndRegistry();
    void registryThroughManyItems();
    void registryWhenATreeGoes();
    void populateOrder();
    void populatedNamesAsStored_data();
    void populatedNamesAsStored();
    void populateBesideShownClients();
    void populateOrderOfManyPlaces();
    void addAssetLocation_data();
    void addAssetLocation();
    void addAssetLocationFromWorkerThread();
    void plainRename_data();
    void plainRename();
    void mergeCancelled_data();
    void mergeCancelled();
    void mergeSites();
    void renameCheckFollowsTheFind_data();
    void renameCheckFollowsTheFind();
    void mergeClients();
    void mergeNamelessClient();
    void mergeLocations();
    void refusedWriteKeepsTheTree_data();
    void refusedWriteKeepsTheTree();
    void removeClientTakesSubtree();
    void modelTesterThroughChanges();
    void translationRenamesRecycleBin();

    void viewSelectAsset_data();
    void viewSelectAsset();
    void viewSelectSlots();
    void viewEditTriggers();
    void viewContextMenuAndUpdates();
    void delegateItalicForNameless();

private:
    // Opened and filled in init() and closed in cleanup(), so the tests may merge and delete
    // freely. Places is inserted with fixed ids every time, which relies on open() starting
    // without those rows.
    AssetsTestDatabase m_db;
};

// A failure here keeps Qt Test from running the test function, so the tests can take for granted
// that the places are stored.
void TestAssetTree::init()
{
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(Places));
}

void TestAssetTree::cleanup()
{
    m_db.close();
}

void TestAssetTree::itemsAndRegistry()
{
    AssetTreeItem::initIcons();
    // The registry is static and outlives a test. A count other than zero at this point would
    // spoil the exact counts checked later on.
    QCOMPARE(AssetTreeItem::registeredCount(), 0);
    QVERIFY(!AssetTreeItem::icon(AssetTreeItem::Client).isNull());
    QVERIFY(AssetTreeItem::icon(AssetTreeItem::Root).isNull());
    for (int type = AssetTreeItem::DatabaseItem; type <= AssetTreeItem::Location; ++type)
        QVERIFY2(!AssetTreeItem::icon(type).pixmap(16, 16).isNull(), qPrintable(QString::number(type)));

    // An empty name is replaced when the item is made, so name() already gives the placeholder.
    // The lookup needs both id and kind: 7 as a site is found, 7 as a location is not.
    auto* first = new AssetTreeItem(7, QString(), AssetTreeItem::Site, nullptr);
    QCOMPARE(first->name(), QStringLiteral("{No Name}"));
    QCOMPARE(AssetTreeItem::item(7, AssetTreeItem::Site), first);
    QVERIFY(!AssetTreeItem::item(7, AssetTreeItem::Location));
    // A second item with the same key takes it; the first one's end leaves it alone.
    auto* second = new AssetTreeItem(7, QStringLiteral("Two"), AssetTreeItem::Site, nullptr);
    QCOMPARE(AssetTreeItem::item(7, AssetTreeItem::Site), second);
    // An item may take its key out of the registry only while the registry still points to it.
    // Without that check, deleting the first item would make the second, living one impossible to
    // find.
    delete first;
    QCOMPARE(AssetTreeItem::item(7, AssetTreeItem::Site), second);
    delete second;
    QVERIFY(!AssetTreeItem::item(7, AssetTreeItem::Site));
    // The kind is shifted above the id and the signed id is then added. For id -1 and kind 3 this
    // gives 844424930131968 - 1, which falls below the kind's base. Keys of different kinds still
    // cannot meet, because a 32-bit id moves at most 2^31 from a base while the bases lie 2^48
    // apart.
    QCOMPARE(AssetTreeItem::key(-1, 3), (qint64(3) << 48) - 1);
    QCOMPARE(AssetTreeItem::key(5, 4), (qint64(4) << 48) + 5);

    // Children stay in name order; a rename keeps its row until the list is sorted again.
    AssetTreeItem parent(1, QStringLiteral("p"), AssetTreeItem::Client, nullptr);
    // Despite its name, appendChild inserts by name: "b", "C", "a", "B" end up as B, C, a, b,
    // which is the order of their code units.
    for (const char* name : {"b", "C", "a", "B"})
        parent.appendChild(new AssetTreeItem(0, QString::fromLatin1(name), AssetTreeItem::Site, &parent));
    auto names = [&parent]() {
        QStringList list;
        for (AssetTreeItem* child : parent.children())
            list << child->name();
        return list.join(QLatin1Char(','));
    };
    QCOMPARE(names(), QStringLiteral("B,C,a,b"));
    // Item 0 was "B". The rename leaves it in row 0, so the list is now out of order: z, C, a, b.
    parent.child(0)->setName(QStringLiteral("z"));
    QCOMPARE(names(), QStringLiteral("z,C,a,b"));
    // Row 3 is "b". Taking its parent away removes it from the list, and this change sorts the
    // rest, so "z" moves from first to last. The detached item no longer belongs to a parent, so
    // the test has to delete it.
    AssetTreeItem* moved = parent.child(3);
    moved->setParent(nullptr);
    QCOMPARE(names(), QStringLiteral("C,a,z"));
    delete moved;
    // Three children are left, so row 3 is one past the end. Rows outside the list give a null
    // pointer at either end.
    QCOMPARE(parent.child(3), nullptr);
    QCOMPARE(parent.child(-1), nullptr);
    QCOMPARE(parent.child(1)->row(), 1);
    QCOMPARE(parent.data(0).toString(), QStringLiteral("p"));
    QCOMPARE(parent.data(-1).toString(), QStringLiteral("p"));
    QVERIFY(!parent.data(1).isValid());
}

void TestAssetTree::registryThroughManyItems()
{
    // Neighbouring ids of every kind, ids that share their last bits, negative and extreme ids:
    // each found as its own item while the others come and go in an order of their own.
    AssetTreeItem::initIcons();
    // Each of the three kinds gets 700 + 300 + 3 = 1003 ids, 3009 keys in all, and no two are the
    // same. The count checked below depends on that, since a repeated key would be registered
    // once.
    QVector<QPair<int, int>> keys;
    for (int type = AssetTreeItem::Client; type <= AssetTreeItem::Location; ++type) {
        for (int id = 0; id < 700; ++id)
            keys.append({id, type});
        // Multiples of 4096 have their lowest twelve bits clear, so they would crowd together in a
        // table that placed keys by those bits alone.
        for (int id = 1; id <= 300; ++id)
            keys.append({id * 4096, type});
        keys.append({-1, type});
        keys.append({std::numeric_limits<int>::max(), type});
        keys.append({std::numeric_limits<int>::min(), type});
    }
    QVector<AssetTreeItem*> items;
    for (const auto& key : qAsConst(keys))
        items.append(new AssetTreeItem(key.first, QString(), key.second, nullptr));
    QCOMPARE(AssetTreeItem::registeredCount(), keys.size());

    // Gives an empty string when the registry is right, or else names the first key that is wrong.
    // A removed item has a null entry in items, so the same comparison also checks that its key is
    // no longer found.
    auto check = [&]() {
        for (int i = 0; i < keys.size(); ++i) {
            if (AssetTreeItem::item(keys.at(i).first, keys.at(i).second) != items.at(i))
                return QStringLiteral("id %1 of kind %2").arg(keys.at(i).first).arg(keys.at(i).second);
        }
        int living = 0;
        for (AssetTreeItem* item : qAsConst(items))
            living += item ? 1 : 0;
        return AssetTreeItem::registeredCount() == living ? QString() : QStringLiteral("count");
    };
    // Every third item goes, then the rest from the last back, checking after each step of 97.
    QVector<int> order;
    // Removes indices 0, 3, 6 and so on first, which leaves gaps spread through the whole
    // registry, and then the others from the end. Keys that neighbour each removed one must still
    // be found.
    for (int i = 0; i < keys.size(); i += 3)
        order.append(i);
    for (int i = keys.size() - 1; i >= 0; --i) {
        if (i % 3 != 0)
            order.append(i);
    }
    for (int step = 0; step < order.size(); ++step) {
        delete items.at(order.at(step));
        // Cleared so that check() expects this key to be missing and does not count it as living.
        items[order.at(step)] = nullptr;
        // One check looks up all 3009 keys, so running it after each removal would mean about nine
        // million lookups. The second condition makes sure that the final, empty state is checked
        // too.
        if (step % 97 == 0 || step + 1 == order.size())
            QVERIFY2(check().isEmpty(), qPrintable(QStringLiteral("after %1 removals: %2").arg(step + 1).arg(check())));
        // Half-way, a kept id comes back as a new item.
        if (step == order.size() / 2) {
            const int i = order.at(0);
            items[i] = new AssetTreeItem(keys.at(i).first, QStringLiteral("again"), keys.at(i).second, nullptr);
            order.append(i);
        }
    }
    QCOMPARE(AssetTreeItem::registeredCount(), 0);
}

void TestAssetTree::registryWhenATreeGoes()
{
    AssetTreeItem::initIcons();
    // A root with 3 clients of 3 sites of 3 locations, ids from 1 in each kind.
    auto makeTree = []() {
        // The ids follow from the position: client 2 and its second site give site 3 * 1 + 2 = 5,
        // and that site's second location is 3 * 4 + 2 = 14. Location 14, used throughout below,
        // thus lies under client 2. A tree holds 1 + 3 + 9 + 27 = 40 items, and the caller owns
        // the root.
        auto* root = new AssetTreeItem(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr);
        for (int c = 1; c <= 3; ++c) {
            auto* client = new AssetTreeItem(c, QStringLiteral("C%1").arg(c), AssetTreeItem::Client, root);
            root->appendChild(client);
            for (int s = 1; s <= 3; ++s) {
                const int site = 3 * (c - 1) + s;
                auto* siteItem = new AssetTreeItem(site, QStringLiteral("S%1").arg(site), AssetTreeItem::Site, client);
                client->appendChild(siteItem);
                for (int l = 1; l <= 3; ++l) {
                    const int location = 3 * (site - 1) + l;
                    siteItem->appendChild(new AssetTreeItem(location, QStringLiteral("L%1").arg(location),
                                                            AssetTreeItem::Location, siteItem));
                }
            }
        }
        return root;
    };

    // The whole registry in one tree: all of it goes with the tree.
    AssetTreeItem* root = makeTree();
    QCOMPARE(AssetTreeItem::registeredCount(), 1 + 3 + 9 + 27);
    delete root;
    QCOMPARE(AssetTreeItem::registeredCount(), 0);
    QVERIFY(!AssetTreeItem::item(27, AssetTreeItem::Location));

    // Items outside the tree stay: one of their own, and one that took a tree item's key.
    root = makeTree();
    auto* outside = new AssetTreeItem(500, QStringLiteral("outside"), AssetTreeItem::Location, nullptr);
    // The taker has the same id and kind as the tree's L14 and is made later, so the registry now
    // points to it. Deleting the tree must leave this key alone although an item in the tree has
    // it as well.
    auto* taker = new AssetTreeItem(14, QStringLiteral("taker"), AssetTreeItem::Location, nullptr);
    delete root;
    QCOMPARE(AssetTreeItem::registeredCount(), 2);
    QCOMPARE(AssetTreeItem::item(500, AssetTreeItem::Location), outside);
    QCOMPARE(AssetTreeItem::item(14, AssetTreeItem::Location), taker);
    QVERIFY(!AssetTreeItem::item(13, AssetTreeItem::Location));
    QVERIFY(!AssetTreeItem::item(1, AssetTreeItem::Client));

    // A tree one of whose keys an outside item took, and that took it back: the tree again
    // holds every registered item but the outside one, which stays when the tree goes.
    root = makeTree();
    // Building a tree again makes a newer item 14, which takes the key back from the taker. The
    // taker lives on without being registered, so after the tree is gone the count is 1, for the
    // outside item, and deleting the taker later changes nothing.
    QCOMPARE(AssetTreeItem::item(14, AssetTreeItem::Location)->name(), QStringLiteral("L14"));
    delete root;
    QCOMPARE(AssetTreeItem::registeredCount(), 1);
    QCOMPARE(AssetTreeItem::item(500, AssetTreeItem::Location), outside);
    delete outside;
    delete taker;
    QCOMPARE(AssetTreeItem::registeredCount(), 0);

    // A tree holding two items of one key (the later one registered): the whole registry
    // still, and all of it goes; a branch of a tree goes alone, the rest of the tree stays.
    root = makeTree();
    // This is site 1, so the second item 14 hangs under another client than the first. Both are in
    // the same tree with one registry entry between them, and the count stays at 40.
    AssetTreeItem* site = root->child(0)->child(0);
    site->appendChild(new AssetTreeItem(14, QStringLiteral("again"), AssetTreeItem::Location, site));
    QCOMPARE(AssetTreeItem::item(14, AssetTreeItem::Location)->name(), QStringLiteral("again"));
    AssetTreeItem* branch = root->child(2);
    // removeChild only detaches; the branch still has to be deleted. It is client 3 with 3 sites
    // and 9 locations, 13 items, which leaves 40 - 13 = 27.
    root->removeChild(branch);
    delete branch;
    QCOMPARE(AssetTreeItem::registeredCount(), 1 + 2 + 6 + 18);
    QVERIFY(!AssetTreeItem::item(3, AssetTreeItem::Client));
    QVERIFY(!AssetTreeItem::item(27, AssetTreeItem::Location));
    QCOMPARE(AssetTreeItem::item(2, AssetTreeItem::Client), root->child(1));
    delete root;
    QCOMPARE(AssetTreeItem::registeredCount(), 0);

    // A tree built after the registry was emptied for it, while the tree before still lives
    // (as when another database is opened): the old tree's end leaves the new one registered.
    AssetTreeItem* old = makeTree();
    AssetTreeItem::initIcons();
    QCOMPARE(AssetTreeItem::registeredCount(), 0);
    root = makeTree();
    // The old tree holds the same ids and kinds as the new one. Its items were dropped from the
    // registry by initIcons(), so their end must not remove the entries that now belong to the new
    // tree.
    delete old;
    QCOMPARE(AssetTreeItem::registeredCount(), 1 + 3 + 9 + 27);
    AssetTreeItem* location = AssetTreeItem::item(14, AssetTreeItem::Location);
    QVERIFY(location);
    // Walks from location to site to client to root. The id alone would not show which tree the
    // found item belongs to, since both trees had a location 14.
    QCOMPARE(location->parent()->parent()->parent(), root);
    delete root;
    QCOMPARE(AssetTreeItem::registeredCount(), 0);
}

void TestAssetTree::populateOrder()
{
    Tree tree;
    tree.model->populate();
    QCOMPARE(outline(tree.model.get()), QString::fromUtf8(Populated));
    // root, database, recycle bin, 4 clients, 5 sites, 6 locations
    QCOMPARE(AssetTreeItem::registeredCount(), 18);
    QCOMPARE(tree.model->clientItem(4)->name(), QStringLiteral("{No Name}"));
    QCOMPARE(tree.model->recycledIndex().row(), 1);
    QCOMPARE(tree.model->siteIndex(10).parent(), tree.model->clientIndex(1));
    // QIcon has no comparison operator. An equal cache key shows that the model hands out the
    // shared icon of the kind and not one built anew.
    QCOMPARE(tree.model->data(tree.model->clientIndex(1), Qt::DecorationRole).value<QIcon>().cacheKey(),
             AssetTreeItem::icon(AssetTreeItem::Client).cacheKey());
    QVERIFY(!tree.model->data(tree.model->clientIndex(1), Qt::ToolTipRole).isValid());
    // The database item and the recycle bin lack ItemIsEditable, which is what keeps F2 from
    // opening an editor on them; clients, sites and locations have it.
    QCOMPARE(tree.model->flags(tree.model->databaseIndex()), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(tree.model->flags(tree.model->recycledIndex()), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(tree.model->flags(tree.model->locationIndex(100)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QCOMPARE(tree.model->flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!tree.model->clientIndex(99).isValid());
    // Without a parent, row 0 is the database item, and a sibling at the same position is that
    // item again. Its five rows are the four clients and the recycle bin.
    QCOMPARE(tree.model->rowCount(tree.model->index(0, 0).sibling(0, 0)), 5);
}

void TestAssetTree::populatedNamesAsStored_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("shown");

    // The locations of one site, stored as SQL values; shown in QString's order of code units.
    QTest::newRow("case") << "'b','B','a','A b'"
                          << "A b,B,a,b";
    // Names of 24, 23, 22 and 2 letters that begin alike. A name that is the beginning of another
    // sorts before it, so the shortest comes first.
    QTest::newRow("short_and_long") << "'ABCDEFGHIJKLMNOPQRSTUVWX','ABCDEFGHIJKLMNOPQRSTUVW','ABCDEFGHIJKLMNOPQRSTUV','AB'"
                                    << "AB,ABCDEFGHIJKLMNOPQRSTUV,ABCDEFGHIJKLMNOPQRSTUVW,ABCDEFGHIJKLMNOPQRSTUVWX";
    // The capital umlaut is U+00C4 and the small one U+00E4. Both come after 'z', unlike in a
    // dictionary, and the capital comes first.
    QTest::newRow("beyond_ascii") << "'Zimmer ä','Zimmer z','Zimmer Ä','Zimmer'"
                                  << "Zimmer,Zimmer z,Zimmer Ä,Zimmer ä";
    // A character beyond the basic plane sorts by its surrogates, before U+E000.
    QTest::newRow("surrogates") << "'x\uE000','x\U0001D11E','x~'"
                                << "x~,x\U0001D11E,x\uE000";
    // An empty name and NULL both show the placeholder, but a single blank is a name of its own
    // and is shown as stored. The blank sorts first and '{' last.
    QTest::newRow("unnamed") << "'',NULL,' '"
                             << " ,{No Name},{No Name}";
    QTest::newRow("equal_names") << "'Lab','Lab','Labor ü','Lab 2'"
                                 << "Lab,Lab,Lab 2,Labor ü";
}

void TestAssetTree::populatedNamesAsStored()
{
    QFETCH(QString, names);
    QFETCH(QString, shown);
    // The columns are split at commas here and again further down, so a name in the data table
    // must not contain one.
    const QStringList values = names.split(QLatin1Char(','));
    QStringList rows;
    for (int i = 0; i < values.size(); ++i)
        rows << QStringLiteral("(%1,70,%2)").arg(700 + i).arg(values.at(i));
    QVERIFY(m_db.run({QStringLiteral("INSERT INTO Client (Id,Name) VALUES (7,'Test')"),
                      QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (70,7,'Site')"),
                      QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES ") + rows.join(QLatin1Char(','))}));
    Tree tree;
    tree.model->populate();
    QAbstractItemModelTester tester(tree.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex site = tree.model->siteIndex(70);
    QCOMPARE(outline(tree.model.get(), site), QStringLiteral("Site[%1]").arg(shown));
    for (int i = 0; i < values.size(); ++i) {
        const QModelIndex location = tree.model->locationIndex(700 + i);
        // toString() gives an empty string for NULL as well as for a stored empty name, so one
        // test covers both cases that show the placeholder.
        const QString stored = m_db.value(QStringLiteral("SELECT Name FROM Location WHERE Id=%1").arg(700 + i)).toString();
        QCOMPARE(location.data().toString(), stored.isEmpty() ? QStringLiteral("{No Name}") : stored);
        QCOMPARE(AssetTreeModel::itemForIndex(location)->name(), location.data(Qt::EditRole).toString());
    }

    // A place added later, named by its QString, lands after its equals among the stored names.
    for (const QString& name : shown.split(QLatin1Char(','))) {
        // One location is added in each pass, so the row count grows and the id stays unused: with
        // four stored names the new ids are 804, 805 and so on. The asset gets the same number as
        // its location, which lets a single id serve the insert and the call.
        const int id = 800 + tree.model->rowCount(site);
        QVERIFY(m_db.run({QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (%1,70,'%2')").arg(id).arg(name),
                          QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (%1,'N',%1)").arg(id)}));
        tree.model->addAssetLocation(id);
        const QModelIndex added = tree.model->locationIndex(id);
        QVERIFY2(added.isValid(), qPrintable(name));
        QCOMPARE(added.data().toString(), name);
        // The next row must be strictly greater and the previous one not greater, which together
        // mean "after its equals". For Lab, Lab, Lab 2, Labor ü, a new "Lab" has to land in row 2,
        // not in row 0 or 1.
        if (added.row() + 1 < tree.model->rowCount(site))
            QVERIFY2(name < tree.model->index(added.row() + 1, 0, site).data().toString(), qPrintable(name));
        if (added.row() > 0)
            QVERIFY2(!(name < tree.model->index(added.row() - 1, 0, site).data().toString()), qPrintable(name));
    }
}

void TestAssetTree::populateBesideShownClients()
{
    // Clients already shown (not stored) split the new ones into several runs of rows; each new
    // client lands after its equals, as inserting them one by one puts it.
    Tree tree;
    // Ids 50 to 52 are not stored, so populate() does not find them among the rows it reads, but
    // two of their names equal those of stored clients.
    AssetTreeItem* database = tree.root->child(0);
    database->appendChild(new AssetTreeItem(50, QStringLiteral("Main"), AssetTreeItem::Client, database));
    database->appendChild(new AssetTreeItem(51, QStringLiteral("Zeta"), AssetTreeItem::Client, database));
    database->appendChild(new AssetTreeItem(52, QStringLiteral("beta"), AssetTreeItem::Client, database));
    QAbstractItemModelTester tester(tree.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QList<QPair<int, int>> inserted;
    // Connected before populate() and for insertions under every parent. The list compared at the
    // end therefore also shows that sites and locations arrive together with their client, without
    // insertions of their own.
    connect(tree.model.get(), &QAbstractItemModel::rowsInserted, this,
            [&inserted](const QModelIndex&, int first, int last) { inserted.append({first, last}); });
    tree.model->populate();
    QCOMPARE(outline(tree.model.get()),
             QStringLiteral("assets.db[Alpha[Main[Lab],North[Store]],Main,Recycled,Zeta,Zeta[Central[Ward 2,Ward 3],"
                            "North[Ward 1,Ward 2]],beta,beta,{No Name}[North]]"));
    QCOMPARE(tree.model->clientIndex(1).row(), 4);
    QCOMPARE(tree.model->clientIndex(3).row(), 6);
    // Alpha; Zeta; beta and {No Name}: one insertion a run.
    QCOMPARE(inserted, (QList<QPair<int, int>>{{0, 0}, {4, 4}, {6, 7}}));
}

// Clients of many sites of many locations, whose names repeat and come in and out of name order
// with their ids: each branch shows its children in name order, equal names in id order.
void TestAssetTree::populateOrderOfManyPlaces()
{
    // Five names that the formulas below hand out by remainder, so they repeat. In code units they
    // sort as Lab, Lab 2, Ward, ward, and the one with the umlaut last.
    const QStringList names = {QStringLiteral("Ward"), QStringLiteral("Lab"), QStringLiteral("ward"),
                               QStringLiteral("Lab 2"), QStringLiteral("\u00c4rztezimmer")};
    // In place of the usual places.
    QStringList statements = {QStringLiteral("DELETE FROM Asset"), QStringLiteral("DELETE FROM Location"),
                              QStringLiteral("DELETE FROM Site"), QStringLiteral("DELETE FROM Client")};
    QStringList expectedClients;
    int site = 0;
    int location = 0;
    for (int client = 1; client <= 3; ++client) {
        statements << QStringLiteral("INSERT INTO Client (Id,Name) VALUES (%1,'Client %1')").arg(client);
        QVector<QPair<QString, QString>> sites; // name, outline
        for (int s = 0; s < 12; ++s) {
            ++site;
            // The first client's sites come in name order, the others' do not.
            const QString siteName = client == 1 ? QStringLiteral("Site %1").arg(s, 2, 10, QLatin1Char('0'))
                                                 : names.at((site * 7) % names.size());
            statements << QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (%1,%2,'%3')").arg(site).arg(client).arg(siteName);
            QStringList locations;
            // The number of locations goes 0, 3, 6, 9 and starts over, so empty sites lie between
            // filled ones. Twelve sites make 54 locations for each client.
            for (int l = 0; l < (s % 4) * 3; ++l) {
                ++location;
                // Odd sites switch between Ward and Lab, so these come out of order and repeated;
                // even ones run through the five names in steps of three.
                const QString locationName = s % 2 ? names.at(l % 2) : names.at((location * 3) % names.size());
                statements << QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (%1,%2,'%3')")
                                  .arg(location).arg(site).arg(locationName);
                locations << locationName;
            }
            std::stable_sort(locations.begin(), locations.end());
            sites.append({siteName, locations.isEmpty() ? siteName
                                                        : siteName + QLatin1Char('[') + locations.join(QLatin1Char(',')) + QLatin1Char(']')});
        }
        // Has to be stable. Sites of equal name can hold different locations, so their outlines
        // differ, and keeping them in the order they were generated is what puts equal names in id
        // order in the expected text.
        std::stable_sort(sites.begin(), sites.end(),
                         [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) { return a.first < b.first; });
        QStringList siteOutlines;
        for (const auto& entry : qAsConst(sites))
            siteOutlines << entry.second;
        expectedClients << QStringLiteral("Client %1[%2]").arg(client).arg(siteOutlines.join(QLatin1Char(',')));
    }
    QVERIFY(m_db.run(statements));
    Tree tree;
    tree.model->populate();
    QAbstractItemModelTester tester(tree.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(outline(tree.model.get()), QStringLiteral("assets.db[%1,Recycled]").arg(expectedClients.join(QLatin1Char(','))));
    // Root, database and recycle bin, then 3 clients, 36 sites and 162 locations: 204 items.
    QCOMPARE(AssetTreeItem::registeredCount(), 3 + 3 + site + location);
}

void TestAssetTree::addAssetLocation_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("assetId");
    QTest::addColumn<QString>("expected");

    QTest::newRow("place_already_shown") << QStringList() << 1000 << QString::fromUtf8(Populated);
    QTest::newRow("no_such_asset") << QStringList() << 4711 << QString::fromUtf8(Populated);
    // An asset without a location still gets a place: a nameless client, site and location are
    // added to the tree. The new client lands after the stored nameless one, which equals it in
    // name, and is not merged with it.
    QTest::newRow("asset_without_location")
        << QStringList() << 1003
        << QStringLiteral("assets.db[Alpha[Main[Lab],North[Store]],Recycled,Zeta[Central[Ward 2,Ward 3],North[Ward 1,Ward 2]],"
                          "beta,{No Name}[North],{No Name}[{No Name}[{No Name}]]]");
    // The site is already shown, so only the location is added, at its place by name: Lobby before
    // the wards.
    QTest::newRow("new_location_in_shown_site")
        << QStringList{QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (106,10,'Lobby')"),
                       QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (1006,'A6',106)")}
        << 1006
        << QStringLiteral("assets.db[Alpha[Main[Lab],North[Store]],Recycled,Zeta[Central[Ward 2,Ward 3],North[Lobby,Ward 1,Ward 2]],"
                          "beta,{No Name}[North]]");
    // Here the whole path is missing from the tree and has to be made from the client down. Mid
    // sorts between Alpha and the recycle bin.
    QTest::newRow("new_client_site_and_location")
        << QStringList{QStringLiteral("INSERT INTO Client (Id,Name) VALUES (5,'Mid')"),
                       QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (15,5,'East')"),
                       QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (107,15,'Hall')"),
                       QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (1007,'A7',107)")}
        << 1007
        << QStringLiteral("assets.db[Alpha[Main[Lab],North[Store]],Mid[East[Hall]],Recycled,Zeta[Central[Ward 2,Ward 3],"
                          "North[Ward 1,Ward 2]],beta,{No Name}[North]]");
}

void TestAssetTree::addAssetLocation()
{
    QFETCH(QStringList, setup);
    QFETCH(int, assetId);
    QFETCH(QString, expected);
    QVERIFY(m_db.run(setup));
    Tree tree;
    tree.model->populate();
    QAbstractItemModelTester tester(tree.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree.model->addAssetLocation(assetId);
    QCOMPARE(outline(tree.model.get()), expected);
}

void TestAssetTree::addAssetLocationFromWorkerThread()
{
    Tree tree;
    // Handing the model to the database also fills it: the outline is complete although populate()
    // is not called here.
    currentDatabase()->setAssetTreeModel(tree.model.get());
    QCOMPARE(outline(tree.model.get()), QString::fromUtf8(Populated));
    QVERIFY(m_db.run({QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (106,12,'Basement')"),
                      QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (1006,'A6',106)")}));

    // A worker that stored an asset tells the database; the tree hears of it on its own thread.
    Database* database = currentDatabase();
    QThread* worker = QThread::create([database]() { database->notifyAssetAdded(1006); });
    worker->start();
    // While this waits, the test's thread runs no events, so a call queued for the model's thread
    // is not delivered yet. QTRY_VERIFY below runs the event loop until the location shows up or
    // its time is over.
    QVERIFY(worker->wait(60000));
    delete worker;
    QTRY_VERIFY(tree.model->locationItem(106));
    QCOMPARE(tree.model->locationIndex(106).parent(), tree.model->siteIndex(12));
    // The tree dies at the end of this function while the database lives on until cleanup(), so
    // the database must let go of the model first.
    currentDatabase()->setAssetTreeModel(nullptr);
}

void TestAssetTree::plainRename_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownAfterRebuild");

    QTest::newRow("client") << int(AssetTreeItem::Client) << 1 << "Omega" << "Omega" << "Omega";
    QTest::newRow("site") << int(AssetTreeItem::Site) << 10 << "South" << "South" << "South";
    QTest::newRow("location") << int(AssetTreeItem::Location) << 100 << "Ward 7" << "Ward 7" << "Ward 7";
    // Committing the name an item already has must not find the item itself as a clash: no
    // question is asked, and it counts as a rename with its signal.
    QTest::newRow("own_name") << int(AssetTreeItem::Client) << 2 << "Alpha" << "Alpha" << "Alpha";
    // A site name only has to be free within its own client. Site 14 belongs to client 4, so the
    // Main of client 2 does not matter.
    QTest::newRow("site_name_of_another_client") << int(AssetTreeItem::Site) << 14 << "Main" << "Main" << "Main";
    QTest::newRow("blanks_around_dropped") << int(AssetTreeItem::Location) << 102 << " Lab\t " << "Lab" << "Lab";
    // Right after the rename the item shows the empty name; the placeholder appears when the tree
    // is built again, because it is put in when an item is made.
    QTest::newRow("empty") << int(AssetTreeItem::Site) << 11 << "" << "" << "{No Name}";
    // The placeholder is not turned back into an empty name: when typed, it is stored as ordinary
    // text.
    QTest::newRow("placeholder_committed") << int(AssetTreeItem::Client) << 4 << "{No Name}" << "{No Name}" << "{No Name}";
}

void TestAssetTree::plainRename()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, shownAfterRebuild);
    // Indexed by the item's kind, so the three empty entries stand for the kinds before Client and
    // the order must follow the enum.
    static const char* const tables[] = {"", "", "", "Client", "Site", "Location"};

    {
        Tree tree;
        tree.model->populate();
        QSignalSpy clients(tree.model.get(), &AssetTreeModel::clientNameChanged);
        QSignalSpy sites(tree.model.get(), &AssetTreeModel::siteNameChanged);
        QSignalSpy locations(tree.model.get(), &AssetTreeModel::locationNameChanged);
        const QModelIndex index = indexOf(tree.model.get(), type, id);
        const int row = index.row();
        QVERIFY(tree.model->setData(index, name));
        QCOMPARE(index.data().toString(), stored);
        QCOMPARE(index.row(), row); // a rename does not move the item
        // The sum over the three signals shows that just one was sent in all; the check after it
        // shows that it was the one for the renamed kind.
        QCOMPARE(clients.count() + sites.count() + locations.count(), 1);
        QSignalSpy& spy = type == AssetTreeItem::Client ? clients : type == AssetTreeItem::Site ? sites : locations;
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), id);
        QCOMPARE(m_db.value(QStringLiteral("SELECT Name FROM %1 WHERE Id=%2").arg(QLatin1String(tables[type])).arg(id)).toString(),
                 stored);
    }
    // Built after the block above has destroyed the first tree. What it shows comes from the
    // stored rows and not from an item renamed in memory.
    Tree rebuilt;
    rebuilt.model->populate();
    QCOMPARE(indexOf(rebuilt.model.get(), type, id).data().toString(), shownAfterRebuild);
}

void TestAssetTree::mergeCancelled_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("question");

    QTest::newRow("client") << int(AssetTreeItem::Client) << 2 << "Zeta"
                            << "A client already exists with the same name. Would you like to move the sites into this client?";
    QTest::newRow("site") << int(AssetTreeItem::Site) << 11 << "North"
                          << "A site already exists with the same name. Would you like to move the locations into this site?";
    QTest::newRow("location") << int(AssetTreeItem::Location) << 101 << "Ward 2"
                              << "A location already exists with the same name. Would you like to move the assets into this location?";
    QTest::newRow("location_with_blanks_around") << int(AssetTreeItem::Location) << 101 << " Ward 2 "
                              << "A location already exists with the same name. Would you like to move the assets into this location?";
}

void TestAssetTree::mergeCancelled()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, question);
    // One line of text for each location with its site and client, taken before the attempt.
    // Together with the assets' locations it shows afterwards that a cancelled merge stored
    // nothing.
    const QString before = m_db.column(QStringLiteral(
        "SELECT c.Id||c.Name||s.Id||s.Name||l.Id||l.Name FROM Client c JOIN Site s ON s.ClientId=c.Id "
        "JOIN Location l ON l.SiteId=s.Id ORDER BY l.Id"));
    const QString assets = m_db.column(QStringLiteral("SELECT LocationId FROM Asset ORDER BY Id"));

    Tree tree;
    tree.model->populate();
    QSignalSpy renamed(tree.model.get(), &AssetTreeModel::clientNameChanged);
    ModalAnswerer answerer;
    // Set before setData(), because the question is modal and setData() does not return until it
    // is answered.
    answerer.answer(QMessageBox::Cancel);
    QVERIFY(!tree.model->setData(indexOf(tree.model.get(), type, id), name));
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts().value(0), question);
    QCOMPARE(answerer.seenTitles().value(0), QString());
    QCOMPARE(outline(tree.model.get()), QString::fromUtf8(Populated));
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(m_db.column(QStringLiteral(
                 "SELECT c.Id||c.Name||s.Id||s.Name||l.Id||l.Name FROM Client c JOIN Site s ON s.ClientId=c.Id "
                 "JOIN Location l ON l.SiteId=s.Id ORDER BY l.Id")),
             before);
    QCOMPARE(m_db.column(QStringLiteral("SELECT LocationId FROM Asset ORDER BY Id")), assets);
}

void TestAssetTree::renameCheckFollowsTheFind_data()
{
    QTest::addColumn<QString>("otherName"); // location 100's, beside 101 in site 10, as an SQL literal
    QTest::addColumn<QString>("typed");     // location 101 renamed to it
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("after");     // where the assets of 100 and 101 lie, and 101's name

    // The rename finds location 100 by the rule a download finds a place with: the question comes.
    QTest::newRow("null_beside-typed_blank-cancel") << "NULL" << "  " << int(QMessageBox::Cancel) << "100|101|'Ward 1'";
    // After Yes, asset 1001 lies in location 100 as well and location 101 is gone. The query for
    // its name then finds no row, so the text ends with the bar.
    QTest::newRow("null_beside-typed_blank-yes") << "NULL" << "  " << int(QMessageBox::Yes) << "100|100|";
    QTest::newRow("null_beside-typed_empty-yes") << "NULL" << "" << int(QMessageBox::Yes) << "100|100|";
    QTest::newRow("empty_beside-typed_blank-yes") << "''" << "   " << int(QMessageBox::Yes) << "100|100|";
    QTest::newRow("named_beside-typed_with_blanks-yes") << "'Ward 2'" << " Ward 2 " << int(QMessageBox::Yes) << "100|100|";
    // No other location of the site has the key: a plain rename, no question.
    QTest::newRow("case_differs") << "'Ward 2'" << "WARD 2" << int(QMessageBox::NoButton) << "100|101|'WARD 2'";
    QTest::newRow("named_beside-typed_blank") << "'Ward 2'" << "  " << int(QMessageBox::NoButton) << "100|101|''";
    QTest::newRow("own_name") << "'Ward 2'" << "Ward 1" << int(QMessageBox::NoButton) << "100|101|'Ward 1'";
}

// A location renamed in the tree with F2 onto the key of another location of its site (one
// stored without a name too) brings the question about moving its assets; any other name is a
// plain rename.
void TestAssetTree::renameCheckFollowsTheFind()
{
    QFETCH(QString, otherName);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, after);
    QVERIFY(m_db.run(QStringLiteral("UPDATE Location SET Name=%1 WHERE Id=100").arg(otherName)));

    Tree tree;
    tree.model->populate();
    ProbeTreeView view;
    showExpanded(view, tree.model.get());
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(tree.model->locationIndex(101));
    QTest::keyClick(&view, Qt::Key_F2);
    QLineEdit* editor = view.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // The editor opens with the old name, which has to go before typing. For the row with an empty
    // name keyClicks() types nothing, so the field stays empty.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, typed);
    ModalAnswerer answerer;
    // An answer is prepared only for rows that expect the question. The list of seen texts is
    // compared in either case, so a question that comes without being expected is noticed.
    if (answer != QMessageBox::NoButton)
        answerer.answer(QMessageBox::StandardButton(answer));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the edit from the event loop.
    QTRY_VERIFY(!view.editing());
    QCOMPARE(answerer.seenTexts(),
             answer == QMessageBox::NoButton
                 ? QStringList()
                 : QStringList{"A location already exists with the same name. Would you like to move the assets into "
                               "this location?"});
    QCOMPARE(m_db.column(QStringLiteral("SELECT LocationId FROM Asset WHERE Id IN (1000,1001) ORDER BY Id")) + '|'
                 + m_db.column(QStringLiteral("SELECT quote(Name) FROM Location WHERE Id=101")),
             after);
    QCOMPARE(m_db.column(QStringLiteral("SELECT quote(Name) FROM Location WHERE Id=100")), otherName);
    // Location 101 leaves the tree on Yes and stays on Cancel and on a plain rename, the same as
    // in the database.
    QCOMPARE(bool(tree.model->locationItem(101)), answer != QMessageBox::Yes);
}

void TestAssetTree::mergeSites()
{
    Tree tree;
    tree.model->populate();
    QSignalSpy renamed(tree.model.get(), &AssetTreeModel::siteNameChanged);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    // Central (Ward 2, Ward 3) into North (Ward 1, Ward 2) of the same client.
    QVERIFY(tree.model->setData(tree.model->siteIndex(11), QStringLiteral("North")));
    QCOMPARE(answerer.answered(), 1);
    // The renamed site no longer exists after the merge, so no rename is announced for it.
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(outline(tree.model.get(), tree.model->clientIndex(1)),
             QStringLiteral("Zeta[North[Central-Ward 2,Ward 1,Ward 2,Ward 3]]"));
    QVERIFY(!tree.model->siteItem(11));
    QCOMPARE(m_db.column(QStringLiteral("SELECT Id||':'||Name FROM Location WHERE SiteId=10 ORDER BY Id")),
             QStringLiteral("100:Ward 2|101:Ward 1|103:Central-Ward 2|104:Ward 3"));
    QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM Site WHERE Id=11")).toInt(), 0);
    // The other client's North is untouched.
    QCOMPARE(outline(tree.model.get(), tree.model->clientIndex(2)), QStringLiteral("Alpha[Main[Lab],North[Store]]"));
    // The transaction ended.
    QVERIFY(!currentDatabase()->inTransaction());
}

void TestAssetTree::mergeClients()
{
    Tree tree;
    tree.model->populate();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    // Alpha (Main, North) into Zeta (Central, North).
    QVERIFY(tree.model->setData(tree.model->clientIndex(2), QStringLiteral("Zeta")));
    QCOMPARE(outline(tree.model.get()),
             QStringLiteral("assets.db[Recycled,Zeta[Alpha-North[Store],Central[Ward 2,Ward 3],Main[Lab],North[Ward 1,Ward 2]],"
                            "beta,{No Name}[North]]"));
    QCOMPARE(m_db.column(QStringLiteral("SELECT Id||':'||Name FROM Site WHERE ClientId=1 ORDER BY Id")),
             QStringLiteral("10:North|11:Central|12:Main|13:Alpha-North"));
    QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM Client WHERE Id=2")).toInt(), 0);
    // The moved sites keep their locations, in the database as in the tree.
    QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM Location WHERE SiteId IN (12,13)")).toInt(), 2);
    QVERIFY(tree.model->locationItem(105));
}

void TestAssetTree::mergeNamelessClient()
{
    Tree tree;
    tree.model->populate();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    // Client 4 is stored with a NULL name, so the text put in front of its clashing site is the
    // shown placeholder, and that text is stored as part of the site's name.
    QVERIFY(tree.model->setData(tree.model->clientIndex(4), QStringLiteral("Zeta")));
    QCOMPARE(outline(tree.model.get(), tree.model->clientIndex(1)),
             QStringLiteral("Zeta[Central[Ward 2,Ward 3],North[Ward 1,Ward 2],{No Name}-North]"));
    QCOMPARE(m_db.value(QStringLiteral("SELECT Name FROM Site WHERE Id=14")).toString(), QStringLiteral("{No Name}-North"));
}

void TestAssetTree::mergeLocations()
{
    Tree tree;
    tree.model->populate();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    // Locations have nothing below them in the tree, so this merge moves assets instead: asset
    // 1001 goes from location 101 to 100, and only then is 101 deleted.
    QVERIFY(tree.model->setData(tree.model->locationIndex(101), QStringLiteral("Ward 2")));
    QCOMPARE(outline(tree.model.get(), tree.model->siteIndex(10)), QStringLiteral("North[Ward 2]"));
    QCOMPARE(m_db.column(QStringLiteral("SELECT LocationId FROM Asset WHERE Id IN (1000,1001) ORDER BY Id")),
             QStringLiteral("100|100"));
    QCOMPARE(m_db.value(QStringLiteral("SELECT COUNT(*) FROM Location WHERE Id=101")).toInt(), 0);
    QVERIFY(!tree.model->locationItem(101));
}

void TestAssetTree::refusedWriteKeepsTheTree_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("refused"); // the statement the database refuses: "<event> ON <table>"

    QTest::newRow("rename_client") << int(AssetTreeItem::Client) << 1 << "Omega" << false << "UPDATE ON Client";
    QTest::newRow("rename_location") << int(AssetTreeItem::Location) << 100 << "Ward 7" << false << "UPDATE ON Location";
    // A merge refused at its last statement, the delete, has stored the others by then.
    QTest::newRow("merge_clients_delete") << int(AssetTreeItem::Client) << 2 << "Zeta" << true << "DELETE ON Client";
    // Refuses the step that gives Alpha's sites their new client.
    QTest::newRow("merge_clients_move") << int(AssetTreeItem::Client) << 2 << "Zeta" << true << "UPDATE OF ClientId ON Site";
    // Fires only for updates that set Name, so it hits the step that renames the clashing Ward 2
    // of site 11.
    QTest::newRow("merge_sites_rename") << int(AssetTreeItem::Site) << 11 << "North" << true << "UPDATE OF Name ON Location";
    QTest::newRow("merge_sites_delete") << int(AssetTreeItem::Site) << 11 << "North" << true << "DELETE ON Site";
    QTest::newRow("merge_locations_move") << int(AssetTreeItem::Location) << 101 << "Ward 2" << true << "UPDATE ON Asset";
    QTest::newRow("merge_locations_delete") << int(AssetTreeItem::Location) << 101 << "Ward 2" << true << "DELETE ON Location";
}

void TestAssetTree::refusedWriteKeepsTheTree()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(bool, merge);
    QFETCH(QString, refused);
    // In SQLite, ABORT undoes the failing statement but keeps the earlier ones of the same
    // transaction. A merge refused half-way therefore has to roll back itself, which the
    // comparison of the stored places and the check for an open transaction below prove.
    QVERIFY(m_db.run(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(refused)));
    const QString stored = m_db.column(QString::fromLatin1(StoredPlaces));

    Tree tree;
    tree.model->populate();
    QSignalSpy clients(tree.model.get(), &AssetTreeModel::clientNameChanged);
    QSignalSpy sites(tree.model.get(), &AssetTreeModel::siteNameChanged);
    QSignalSpy locations(tree.model.get(), &AssetTreeModel::locationNameChanged);
    ModalAnswerer answerer;
    if (merge)
        answerer.answer(QMessageBox::Yes);
    ReportCapture capture;
    QVERIFY(!tree.model->setData(indexOf(tree.model.get(), type, id), name));
    QCOMPARE(answerer.answered(), merge ? 1 : 0);
    // A failure is reported once, with the database's own message in the text, even when the
    // refused statement comes after others that succeeded.
    QCOMPARE(capture.count(), 1);
    QVERIFY2(capture.reports().first().text.contains(QStringLiteral("refused")), qPrintable(capture.reports().first().text));
    QCOMPARE(outline(tree.model.get()), QString::fromUtf8(Populated));
    QCOMPARE(clients.count() + sites.count() + locations.count(), 0);
    QCOMPARE(m_db.column(QString::fromLatin1(StoredPlaces)), stored);
    QVERIFY(!currentDatabase()->inTransaction());

    // With the refusal gone, the same write goes through.
    QVERIFY(m_db.run(QStringLiteral("DROP TRIGGER refuse")));
    // The first answer was used up by the refused attempt. The model asks again for the second
    // one, so it needs a new answer.
    if (merge)
        answerer.answer(QMessageBox::Yes);
    QVERIFY(tree.model->setData(indexOf(tree.model.get(), type, id), name));
    QVERIFY(m_db.column(QString::fromLatin1(StoredPlaces)) != stored);
    QVERIFY(outline(tree.model.get()) != QString::fromUtf8(Populated));
}

void TestAssetTree::removeClientTakesSubtree()
{
    Tree tree;
    tree.model->populate();
    const int before = AssetTreeItem::registeredCount();
    QAbstractItemModelTester tester(tree.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree.model->removeClient(1);
    QVERIFY(!tree.model->clientItem(1));
    QVERIFY(!tree.model->siteItem(10));
    QVERIFY(!tree.model->locationItem(104));
    // Client 1 with sites 10 and 11 and locations 100, 101, 103 and 104 makes seven items, so the
    // count falls from 18 to 11.
    QCOMPARE(AssetTreeItem::registeredCount(), before - 7);
    // Ids not in the tree change nothing.
    tree.model->removeClient(1);
    tree.model->removeSite(999);
    tree.model->removeLocation(999);
    QCOMPARE(AssetTreeItem::registeredCount(), before - 7);
    QCOMPARE(outline(tree.model.get()), QStringLiteral("assets.db[Alpha[Main[Lab],North[Store]],Recycled,beta,{No Name}[North]]"));
}

void TestAssetTree::modelTesterThroughChanges()
{
    Tree tree;
    QAbstractItemModelTester tester(tree.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree.model->populate();
    // A selection model keeps persistent indexes, so it shows whether the model carries them along
    // correctly when rows are sorted, moved and removed. Comparing outlines alone would not notice
    // an index left on the wrong row.
    QItemSelectionModel selection(tree.model.get());

    // A renamed location keeps its row, and the selection, until the next insertion sorts.
    selection.select(tree.model->locationIndex(101), QItemSelectionModel::ClearAndSelect);
    QVERIFY(tree.model->setData(tree.model->locationIndex(101), QStringLiteral("Ward 9")));
    QCOMPARE(outline(tree.model.get(), tree.model->siteIndex(10)), QStringLiteral("North[Ward 9,Ward 2]"));
    QVERIFY(m_db.run({QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (106,10,'Ward 5')"),
                      QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (1006,'A6',106)")}));
    int layoutChanges = 0;
    connect(tree.model.get(), &QAbstractItemModel::layoutChanged, this, [&layoutChanges]() { ++layoutChanges; });
    // Before this the rows are Ward 9, Ward 2. The list has to be sorted before Ward 5 can be
    // placed, which moves location 101; that is announced as one layout change, and the selection
    // follows from row 0 to row 2.
    tree.model->addAssetLocation(1006);
    QCOMPARE(layoutChanges, 1);
    QCOMPARE(outline(tree.model.get(), tree.model->siteIndex(10)), QStringLiteral("North[Ward 2,Ward 5,Ward 9]"));
    QCOMPARE(selection.selectedIndexes().size(), 1);
    QCOMPARE(selection.selectedIndexes().at(0), tree.model->locationIndex(101));
    QCOMPARE(selection.selectedIndexes().at(0).row(), 2);

    // A client renamed out of order is sorted again by the next removal among its siblings.
    selection.select(tree.model->clientIndex(3), QItemSelectionModel::ClearAndSelect);
    QVERIFY(tree.model->setData(tree.model->clientIndex(3), QStringLiteral("Beta")));
    tree.model->removeClient(2);
    // The first 30 characters end just inside Zeta's brackets, which is enough to see that Beta
    // has moved from behind Zeta to the front.
    QCOMPARE(outline(tree.model.get(), tree.model->databaseIndex()).left(30), QStringLiteral("assets.db[Beta,Recycled,Zeta[C"));
    QCOMPARE(selection.selectedIndexes().value(0), tree.model->clientIndex(3));

    // A merge moves rows; a selected moved location stays selected under its new parent.
    selection.select(tree.model->locationIndex(103), QItemSelectionModel::ClearAndSelect);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    QVERIFY(tree.model->setData(tree.model->siteIndex(11), QStringLiteral("North")));
    // Location 103 changes its parent and its name in the merge. Had the model removed and
    // inserted it again, the selection would be lost; it has to move the row.
    QCOMPARE(selection.selectedIndexes().value(0), tree.model->locationIndex(103));
    QCOMPARE(selection.selectedIndexes().value(0).data().toString(), QStringLiteral("Central-Ward 2"));
    QCOMPARE(outline(tree.model.get(), tree.model->siteIndex(10)),
             QStringLiteral("North[Central-Ward 2,Ward 2,Ward 3,Ward 5,Ward 9]"));

    // Takes the selected location with it, so the selection must become empty. Zeta lost site 11
    // in the merge and now site 10, and therefore shows no brackets.
    tree.model->removeSite(10);
    QVERIFY(selection.selectedIndexes().isEmpty());
    QCOMPARE(outline(tree.model.get()), QStringLiteral("assets.db[Beta,Recycled,Zeta,{No Name}[North]]"));
}

void TestAssetTree::translationRenamesRecycleBin()
{
    Tree tree;
    AssetTreeItem* recycled = AssetTreeModel::itemForIndex(tree.model->recycledIndex());
    // Gives the bin another name to stand for an earlier language. The update has to fetch the
    // name again and send dataChanged once, or views would go on showing the old text.
    recycled->setName(QStringLiteral("Papierkorb"));
    QSignalSpy changed(tree.model.get(), &QAbstractItemModel::dataChanged);
    tree.model->onUpdateTranslations();
    QCOMPARE(tree.model->recycledIndex().data().toString(), QStringLiteral("Recycled"));
    QCOMPARE(changed.count(), 1);
}

void TestAssetTree::viewSelectAsset_data()
{
    QTest::addColumn<int>("selectedType");
    QTest::addColumn<int>("selectedId");
    QTest::addColumn<int>("assetId");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<int>("expectedId");

    const int none = -1;
    // The view picks the asset's place at the level of the current selection. Asset 1000 lies in
    // location 100 of site 10 of client 1, so a selected client leads to client 1 and a selected
    // site to site 10. With nothing or the recycle bin selected it goes to the location, and a
    // selected database item stays, as it contains everything.
    QTest::newRow("nothing_selected") << none << 0 << 1000 << int(AssetTreeItem::Location) << 100;
    QTest::newRow("database_selected") << int(AssetTreeItem::DatabaseItem) << 0 << 1000 << int(AssetTreeItem::DatabaseItem) << 0;
    QTest::newRow("recycle_bin_selected") << int(AssetTreeItem::Recycled) << 0 << 1000 << int(AssetTreeItem::Location) << 100;
    QTest::newRow("own_client") << int(AssetTreeItem::Client) << 1 << 1000 << int(AssetTreeItem::Client) << 1;
    QTest::newRow("other_client") << int(AssetTreeItem::Client) << 2 << 1000 << int(AssetTreeItem::Client) << 1;
    QTest::newRow("own_site") << int(AssetTreeItem::Site) << 10 << 1001 << int(AssetTreeItem::Site) << 10;
    QTest::newRow("other_site") << int(AssetTreeItem::Site) << 11 << 1001 << int(AssetTreeItem::Site) << 10;
    QTest::newRow("own_location") << int(AssetTreeItem::Location) << 100 << 1000 << int(AssetTreeItem::Location) << 100;
    QTest::newRow("other_location") << int(AssetTreeItem::Location) << 102 << 1000 << int(AssetTreeItem::Location) << 100;
    // Asset 1003 has no location and the tree has no item for such a place yet. The old selection
    // is cleared rather than left on a place where the asset does not lie.
    QTest::newRow("place_not_in_tree") << int(AssetTreeItem::Location) << 102 << 1003 << none << 0;
    QTest::newRow("no_such_asset") << int(AssetTreeItem::Client) << 2 << 4711 << none << 0;
}

void TestAssetTree::viewSelectAsset()
{
    QFETCH(int, selectedType);
    QFETCH(int, selectedId);
    QFETCH(int, assetId);
    QFETCH(int, expectedType);
    QFETCH(int, expectedId);

    Tree tree;
    tree.model->populate();
    AssetTreeView view;
    view.setModel(tree.model.get());
    if (selectedType >= 0)
        view.selectionModel()->select(indexOf(tree.model.get(), selectedType, selectedId), QItemSelectionModel::ClearAndSelect);
    view.selectAsset(assetId);
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    if (expectedType < 0) {
        QVERIFY(selected.isEmpty());
    } else {
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0), indexOf(tree.model.get(), expectedType, expectedId));
    }
}

void TestAssetTree::viewSelectSlots()
{
    // Done before populate(), so that the bin has two clients in front of it and its row is 2
    // here. A fixed row number would not find it.
    QVERIFY(m_db.run(QStringLiteral("UPDATE Client SET Name='Able' WHERE Id=3")));
    Tree tree;
    tree.model->populate();
    AssetTreeView view;
    // Without a tree model the slots do nothing.
    view.selectDatabase();
    view.selectAsset(1000);
    view.assetUpdated(1003);

    view.setModel(tree.model.get());
    QItemSelectionModel* selection = view.selectionModel();
    view.selectDatabase();
    QCOMPARE(selection->selectedIndexes(), QModelIndexList{tree.model->databaseIndex()});
    view.selectRecycled();
    QCOMPARE(tree.model->recycledIndex().row(), 2); // after Able and Alpha
    QCOMPARE(selection->selectedIndexes(), QModelIndexList{tree.model->recycledIndex()});
    view.selectClient(2);
    QCOMPARE(selection->selectedIndexes(), QModelIndexList{tree.model->clientIndex(2)});
    view.selectSite(13);
    QCOMPARE(selection->selectedIndexes(), QModelIndexList{tree.model->siteIndex(13)});
    view.selectLocation(105);
    QCOMPARE(selection->selectedIndexes(), QModelIndexList{tree.model->locationIndex(105)});
    // An id that is not in the tree clears the selection instead of keeping the previous one.
    view.selectClient(99);
    QVERIFY(selection->selectedIndexes().isEmpty());

    // Updated and restored assets bring their places into the tree.
    QVERIFY(m_db.run({QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (106,14,'Shed')"),
                      QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (1006,'A6',106)")}));
    view.assetUpdated(1006);
    QVERIFY(tree.model->locationItem(106));
    view.assetsRestored({1003, 4711});
    // Asset 1003 has no location, and the places made for it have id 0 at each level. The other id
    // in the list belongs to no asset and adds nothing.
    QVERIFY(tree.model->locationItem(0));
    QCOMPARE(tree.model->locationIndex(0).parent().parent(), tree.model->clientIndex(0));
}

void TestAssetTree::viewEditTriggers()
{
    Tree tree;
    tree.model->populate();
    ProbeTreeView view;
    showExpanded(view, tree.model.get());
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // F2 edits clients, sites and locations, never the database item or the recycle bin.
    for (const QModelIndex& index : {tree.model->clientIndex(1), tree.model->siteIndex(10), tree.model->locationIndex(100)}) {
        view.setCurrentIndex(index);
        QTest::keyClick(&view, Qt::Key_F2);
        QVERIFY(view.editing());
        QLineEdit* editor = view.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), index.data().toString());
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!view.editing());
        // A closed editor is deleted later, through a posted event. Without sending that event
        // here, findChild() in the next pass could still find the old editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const QModelIndex& index : {tree.model->databaseIndex(), tree.model->recycledIndex()}) {
        view.setCurrentIndex(index);
        QTest::keyClick(&view, Qt::Key_F2);
        QVERIFY(!view.editing());
    }
    // A double click on an item that is not selected does not edit it.
    view.clearSelection();
    const QModelIndex site = tree.model->siteIndex(11);
    // The click has to hit the item, which is why the view was shown with everything expanded. The
    // item is not selected when the click arrives, so the trigger for selected items must not
    // start an edit.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(site).center());
    QVERIFY(!view.editing());
    QCOMPARE(view.editTriggers(), QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
}

void TestAssetTree::viewContextMenuAndUpdates()
{
    Tree tree;
    AssetTreeView view;
    view.setModel(tree.model.get());
    view.move(40, 50);
    view.resize(200, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.contextMenuPolicy(), Qt::CustomContextMenu);
    QSignalSpy requests(&view, &AssetTreeView::requestShowContextMenu);
    // Sent by hand in place of a real right click. The point is in viewport coordinates, and the
    // view has to pass it on in global ones, which is what a menu needs to open in the right
    // place.
    emit view.customContextMenuRequested(QPoint(5, 6));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toPoint(), view.viewport()->mapToGlobal(QPoint(5, 6)));
    QVERIFY(qobject_cast<AssetTreeItemDelegate*>(view.itemDelegate()));
}

void TestAssetTree::delegateItalicForNameless()
{
    Tree tree;
    tree.model->populate();
    AssetTreeItemDelegate delegate;
    QStyledItemDelegate plain;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 20);
    option.state = QStyle::State_Enabled;
    option.font = QFont();
    // A fixed size and a plain option make the pictures depend on the delegate and the font style
    // alone.
    option.font.setPixelSize(14);

    // Paints one row onto a white image and returns it for comparison pixel by pixel. The option
    // is copied, so switching to italic for one picture does not carry over to the next.
    auto render = [&option](const QStyledItemDelegate& d, const QModelIndex& index, bool italic) {
        QImage image(120, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem o(option);
        o.font.setItalic(italic);
        d.paint(&painter, o, index);
        return image;
    };
    const QModelIndex nameless = tree.model->clientIndex(4);
    const QModelIndex named = tree.model->clientIndex(1);
    QCOMPARE(render(delegate, nameless, false), render(plain, nameless, true));
    // Guards the comparison before it: if italic and upright looked the same in this font, the
    // first check would pass even with a delegate that does nothing.
    QVERIFY(render(delegate, nameless, false) != render(plain, nameless, false));
    QCOMPARE(render(delegate, named, false), render(plain, named, false));
}

// Qt Test finds the test slots through the class's meta-object. As the class is declared in a
// source file, the moc output included below has to provide it.
ORVALIS_TEST_MAIN(TestAssetTree)
#include "tst_assettree.moc"
