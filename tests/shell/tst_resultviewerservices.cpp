/*
 * Checks that after registerResultViewerServices() has run, a result row gets the details widget
 * that belongs to its test id, and the results tab can open the dialog that lists one result set.
 * Registration is done once in initTestCase(), which Qt Test runs before the other slots, so both
 * tests rest on it. The second test goes the whole way: rows in a test database, a selected table
 * row, the opened dialog, and the rows found inside it.
 */
#include "TestHarness.h"

#include "ModalAnswerer.h"
#include "assets/AssetsTestDatabase.h"

#include "assets/TestResultsTab.h"
#include "results/DialogTestResults.h"
#include "results/TestResult.h"
#include "results/TestResultBase.h"
#include "shell/ResultViewerServices.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class TestResultViewerServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void infusionDetails_data();
    void infusionDetails();
    void resultsTabOpensViewer();
};

void TestResultViewerServices::initTestCase()
{
    registerResultViewerServices();
}

void TestResultViewerServices::infusionDetails_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QString>("details");
    QTest::newRow("flow_and_volume") << 235 << "TestResultIrvenaVolume";
    QTest::newRow("occlusion") << 236 << "TestResultIrvenaOcclusion";
    QTest::newRow("pca") << 237 << "TestResultIrvenaPCA";
    QTest::newRow("defibrillator_energy") << 229 << "TestResultDxEnergy";
}

void TestResultViewerServices::infusionDetails()
{
    QFETCH(int, testId);
    QFETCH(QString, details);
    QWidget list;
    // list is declared first so that it outlives the row built on it.
    TestResult row(testId, -1, -1, &list);
    QVERIFY(row.resultWidget());
    QCOMPARE(QString::fromLatin1(row.resultWidget()->metaObject()->className()), details);
}

void TestResultViewerServices::resultsTabOpensViewer()
{
    AssetsTestDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.run({"INSERT INTO Equipment (Id, EquipmentClass) VALUES (1, 1)",
                    "INSERT INTO Asset (Id, Name, EquipmentId, RetestPeriod) VALUES (1, 'a1', 1, 12)",
                    "INSERT INTO ResultSet (Id, AssetId, TesterType, Date, OverallResult) VALUES "
                    "(5, 1, 1, '2013-05-01T08:00:00', 2)",
                    "INSERT INTO Result (ResultSetId, TestId, Status) VALUES (5, 17, 1), (5, 80, 2), (5, 80, 1)"}));
    TestResultsTab tab;
    // What the main window tells the tab when a database is installed.
    QVERIFY(QMetaObject::invokeMethod(&tab, "connectNewDatabase"));
    tab.load(1);
    auto* table = tab.findChild<QTableView*>(QStringLiteral("resultSetsTable"));
    QCOMPARE(table->model()->rowCount(), 1);
    // showResults is invoked without arguments, so the result set to open has to be selected
    // beforehand.
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ModalAnswerer answerer;
    QList<int> shown;
    bool printable = false;
    // Queued before showResults is invoked, because the count and the captured locals are checked
    // as soon as that call returns.
    answerer.answerWith([&shown, &printable](QWidget* widget) {
        auto* dialog = qobject_cast<DialogTestResults*>(widget);
        if (!dialog)
            return;
        // The certificate generator is there to print with.
        printable = dialog->findChild<QPushButton*>(QStringLiteral("printCertificateBtn"))->isEnabled();
        for (TestResult* row : dialog->findChildren<TestResult*>())
            shown << row->testId();
        dialog->reject();
    });
    QMetaObject::invokeMethod(&tab, "showResults");
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(printable);
    // Three Result rows were inserted, two of them for test 80 with status 2 and 1; the dialog
    // shows that test once, so the list is 17, 80.
    QCOMPARE(shown, (QList<int>{17, 80}));
}

ORVALIS_TEST_MAIN(TestResultViewerServices)

#include "tst_resultviewerservices.moc"
