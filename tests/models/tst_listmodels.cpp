// Every item model of the program reads what it lists at once and holds no statement open after:
// a statement left open keeps a read lock on a SQLite file (it keeps its rollback journal), which
// refuses every write of another connection, a download's worker or another copy of the program,
// for as long as the list is shown. Each model is shown on tables of many rows beside another
// connection's write, and a walk over the sources finds every model class so that a new one has a
// case here.

#include "SourceClasses.h"
#include "TestHarness.h"

#include "assets/AssetsTestDatabase.h"
#include "database/OtherProgramConnection.h"

#include "assets/AppliedPartsModel.h"
#include "assets/AssetQueryModel.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "assets/InstrumentTypeModel.h"
#include "database/GlobalTestSequenceTableModel.h"
#include "database/InstrumentListModel.h"
#include "database/ReferenceGraphTableModel.h"
#include "database/ResultSetListModel.h"
#include "database/WholeTableModel.h"
#include "infusion/GTSQueryModel.h"
#include "results/RefGraphLimitsChooserModel.h"
#include "transfer/UploadInstrumentModel.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Rows of each list: more than a query model reads in its first block (256).
const int kMany = 300;

// A model as a window shows it, with what keeps it alive.
struct ShownModel
{
    // Goes after the model.
    std::shared_ptr<void> keep;
    std::shared_ptr<QAbstractItemModel> model;
    // The rows the model lists of the many stored, under this parent.
    QModelIndex parent;
};

struct ModelCase
{
    const char* className;
    // Shows the model on the current database.
    std::function<ShownModel()> show;
    // The rows it lists there.
    int rows;
};

template <typename Model>
ShownModel shown(Model* model)
{
    return ShownModel{nullptr, std::shared_ptr<QAbstractItemModel>(model), QModelIndex()};
}

const QVector<ModelCase>& modelCases()
{
    static const QVector<ModelCase> cases{
        {"AppliedPartsModel",
         [] {
             auto* model = new AppliedPartsModel(currentDatabase());
             model->load(1);
             return shown(model);
         },
         kMany},
        {"AssetQueryModel",
         [] {
             auto* model = new AssetQueryModel;
             model->selectAllAssets();
             return shown(model);
         },
         kMany},
        {"AssetTreeModel",
         [] {
             auto root = std::make_shared<AssetTreeItem>(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr);
             auto* database =
                 new AssetTreeItem(0, QStringLiteral("models.db"), AssetTreeItem::DatabaseItem, root.get());
             root->appendChild(database);
             auto* model = new AssetTreeModel(root.get());
             model->populate();
             ShownModel shownModel = shown(model);
             shownModel.keep = root;
             // The locations of the one site.
             shownModel.parent = model->siteIndex(1);
             return shownModel;
         },
         kMany},
        {"InstrumentTypeModel", [] { return shown(new InstrumentTypeModel); }, 11},
        {"GlobalTestSequenceTableModel",
         [] { return shown(new GlobalTestSequenceTableModel(currentDatabase(), nullptr)); }, kMany},
        {"InstrumentListModel",
         [] {
             auto* model = new InstrumentListModel;
             model->refresh(*currentDatabase());
             return shown(model);
         },
         kMany},
        {"ReferenceGraphTableModel",
         [] { return shown(new ReferenceGraphTableModel(currentDatabase(), nullptr)); }, kMany},
        {"WholeTableModel",
         [] {
             auto* model = new WholeTableModel(nullptr, currentDatabase()->connection());
             model->setTable(QStringLiteral("Instrument"));
             model->select();
             return shown(model);
         },
         kMany},
        {"ResultSetListModel",
         [] {
             auto* model = new ResultSetListModel;
             model->load(*currentDatabase(), 1);
             return shown(model);
         },
         kMany},
        {"GTSQueryModel",
         [] {
             auto* model = new GTSQueryModel;
             model->loadSequences(*currentDatabase(), 512);
             return shown(model);
         },
         kMany},
        {"RefGraphLimitsChooserModel",
         [] { return shown(new RefGraphLimitsChooserModel(nullptr, currentDatabase()->connection())); }, kMany},
        {"UploadInstrumentModel",
         [] {
             auto source = std::make_shared<InstrumentTypeModel>();
             auto* model = new UploadInstrumentModel;
             model->setSourceModel(source.get());
             ShownModel shownModel = shown(model);
             shownModel.keep = source;
             return shownModel;
         },
         11},
    };
    return cases;
}

// Many rows in every table a list shows: one client and site with many locations, many assets at
// the first location, many applied parts and result sets of the first asset, many instruments,
// global test sequences and reference graphs.
bool addManyRows(AssetsTestDatabase& db)
{
    const QString many = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) ")
                             .arg(kMany);
    return db.run(QStringList{
        QStringLiteral("INSERT INTO Client (Id,Name) VALUES (1,'Client')"),
        QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (1,1,'Site')"),
        many + QStringLiteral("INSERT INTO Location (Id,SiteId,Name) SELECT i,1,'Ward '||i FROM n"),
        many + QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) SELECT i,'Asset '||i,1 FROM n"),
        many + QStringLiteral("INSERT INTO AppliedPart (AssetId,Name,ConnectionClass,Connection,NumConnections) "
                              "SELECT 1,'Part '||i,1,i,1 FROM n"),
        many + QStringLiteral("INSERT INTO ResultSet (AssetId,Date,TesterType,OverallResult) "
                              "SELECT 1,datetime('2020-01-01',i||' days'),1,1 FROM n"),
        many + QStringLiteral("INSERT INTO Instrument (InstrumentType,SerialNo) SELECT 1,'SN'||i FROM n"),
        many + QStringLiteral("INSERT INTO GlobalTestSequence (Name,EquipmentClass,InstrumentType) "
                              "SELECT 'Sequence '||i,1,512 FROM n"),
        many + QStringLiteral("INSERT INTO RefGraphs (Name,NumPoints,Points) SELECT 'Graph '||i,2,'0,0;1,1' FROM n"),
    });
}

// Every class under the folder deriving from a Qt item model, directly or through another such
// class: its name and the file declaring it.
QHash<QString, QString> modelClassesUnder(const QString& folder)
{
    static const QRegularExpression qtModel(QStringLiteral("^Q\\w*Model$"));
    QHash<QString, QString> models;
    const QHash<QString, QString> found = SourceClasses::derivedFrom(folder, [](const QString& base) {
        // The selection model is no item model.
        return qtModel.match(base).hasMatch() && base != QLatin1String("QItemSelectionModel");
    });
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        models.insert(it.key().section(QStringLiteral("::"), -1), it.value());
    return models;
}

} // namespace

class TestListModels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listedWholeBesideAnotherWrite_data();
    void listedWholeBesideAnotherWrite();
    void everyModelClassHasACase();

private:
    AssetsTestDatabase m_db;
};

void TestListModels::init()
{
    QVERIFY(m_db.open(QStringLiteral("models.db")));
    QVERIFY(addManyRows(m_db));
}

void TestListModels::cleanup()
{
    m_db.close();
}

void TestListModels::listedWholeBesideAnotherWrite_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < modelCases().size(); ++i)
        QTest::newRow(modelCases().at(i).className) << i;
}

// The model is shown on tables of many rows, as its window shows it: it lists every row, and
// another program stores its write at once beside it (a statement still open would refuse it with
// "database is locked").
void TestListModels::listedWholeBesideAnotherWrite()
{
    QFETCH(int, index);
    const ModelCase& modelCase = modelCases().at(index);
    const ShownModel shown = modelCase.show();
    QVERIFY(shown.model);
    OtherProgramConnection other(m_db.file());
    QCOMPARE(other.run(QStringLiteral("UPDATE Asset SET Description='stored beside the list' WHERE Id=1")), QString());
    QCOMPARE(m_db.value(QStringLiteral("SELECT Description FROM Asset WHERE Id=1")).toString(),
             QStringLiteral("stored beside the list"));
    QCOMPARE(shown.model->rowCount(shown.parent), modelCase.rows);
    QVERIFY(!shown.model->canFetchMore(shown.parent));
}

// Every class under Source/ deriving from a Qt item model (directly or through another) has its
// case above, and every case names such a class: a new model cannot leave its list's statement
// open unseen.
void TestListModels::everyModelClassHasACase()
{
    const QHash<QString, QString> found = modelClassesUnder(QStringLiteral(ORVALIS_SOURCE_DIR "/Source"));
    QSet<QString> cased;
    for (const ModelCase& modelCase : modelCases())
        cased.insert(QString::fromLatin1(modelCase.className));
    const QStringList missing = SourceClasses::uncased(found, cased);
    const QStringList stale = SourceClasses::staleCases(found, cased);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("model classes without a case in listedWholeBesideAnotherWrite: ")
                        + missing.join(QStringLiteral(", "))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("cases of no model class under Source/: ")
                                         + stale.join(QStringLiteral(", "))));
}

ORVALIS_TEST_MAIN(TestListModels)
#include "tst_listmodels.moc"
