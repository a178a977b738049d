#include "AssetsTestDatabase.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "assets/AssetDetailsTab.h"
#include "assets/AssetTabBase.h"
#include "assets/AssetTabs.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// What the tabs were asked to do, in order: "load 4 7" (tab flag, asset id), "apply 2",
// "clear 8", "created 2 42" (a new asset's id reaching a tab).
using CallLog = QStringList;

// A tab that records its calls; its apply refuses on request, and its load may run a hook.
class FakeTab : public AssetTabBase
{
    Q_OBJECT
public:
    FakeTab(ModifiedFlag flag, CallLog* log)
        : AssetTabBase(flag)
        , m_log(log)
    {
    }
    void load(int assetId) override
    {
        *m_log << QStringLiteral("load %1 %2").arg(int(tabFlag())).arg(assetId);
        if (onLoad)
            onLoad();
    }
    bool apply() override
    {
        *m_log << QStringLiteral("apply %1").arg(int(tabFlag()));
        return !refuse;
    }
    void clear() override
    {
        *m_log << QStringLiteral("clear %1").arg(int(tabFlag()));
        AssetTabBase::clear();
    }

    bool refuse = false;
    std::function<void()> onLoad;

public slots:
    // The slot the applied parts and test sequence tabs offer for a new asset's id.
    void newAssetCreated(int assetId)
    {
        *m_log << QStringLiteral("created %1 %2").arg(int(tabFlag())).arg(assetId);
        m_currentAssetId = assetId;
    }

private:
    CallLog* m_log;
};

// The details tab with its loading and applying recorded; applying a new asset "stores" it
// under the id given, or under none.
class FakeDetailsTab : public AssetDetailsTab
{
    Q_OBJECT
public:
    explicit FakeDetailsTab(CallLog* log)
        : m_log(log)
    {
    }
    void load(int assetId) override { *m_log << QStringLiteral("load 1 %1").arg(assetId); }
    bool apply() override
    {
        *m_log << QStringLiteral("apply 1");
        if (refuse)
            return false;
        if (m_currentAssetId <= 0 && newAssetId > 0) {
            m_currentAssetId = newAssetId;
            emit newAssetCreated(newAssetId);
        }
        return true;
    }
    void clear() override
    {
        *m_log << QStringLiteral("clear 1");
        AssetDetailsTab::clear();
    }

    bool refuse = false;
    int newAssetId = 0;

private:
    CallLog* m_log;
};

enum TabIndex { DetailsIndex = 0, TestResultsIndex = 1, AppliedPartsIndex = 2, TestSequenceIndex = 3 };

} // namespace

// The asset tabs over tabs that record what they are asked: which tab loads when, the stale
// mask, the apply order and its stop at the first refusal, and the path of a new asset.
class TestAssetTabs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadsOnlyTheCurrentTab();
    void staleTabsReloadAfterApplyAndReset();
    void editsWhileLoadingAreNoChanges();
    void applyOrder_data();
    void applyOrder();
    void newAsset_data();
    void newAsset();
    void deselectingClearsAndKeepsChanges();
    void saveAndRevertOnlyTheShownAsset();
    void selectionIsNotReentered();
    void buttonsActWhenPressed();
    void refreshReadsTheShownAssetAgain();

private:
    QTabWidget* tabWidget() const { return m_tabs->findChild<QTabWidget*>(QStringLiteral("assetTabWidget")); }
    QPushButton* button(const char* name) const { return m_tabs->findChild<QPushButton*>(QLatin1String(name)); }
    FakeTab* fake(ModifiedFlag flag) const;
    // Marks the tabs of the flags modified, as their widgets would.
    void modify(ModifiedFlags flags);

    AssetsTestDatabase m_database;
    CallLog m_log;
    FakeDetailsTab* m_details = nullptr;
    FakeTab* m_testResults = nullptr;
    FakeTab* m_appliedParts = nullptr;
    FakeTab* m_testSequence = nullptr;
    std::unique_ptr<AssetTabs> m_tabs;
};

void TestAssetTabs::init()
{
    // The details tab's boxes read the current database when a new asset is placed.
    QVERIFY(m_database.open());
    // The assets the tabs show are stored: an apply to one that is not tells that it is gone.
    QVERIFY(m_database.run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100) "
                                          "INSERT INTO Asset (Id, Name) SELECT i, 'Asset '||i FROM n")));
    m_log.clear();
    AssetTabPages pages;
    pages.details = m_details = new FakeDetailsTab(&m_log);
    pages.testResults = m_testResults = new FakeTab(TestResultsTabFlag, &m_log);
    pages.appliedParts = m_appliedParts = new FakeTab(AppliedPartsTabFlag, &m_log);
    pages.testSequence = m_testSequence = new FakeTab(TestSequenceTabFlag, &m_log);
    m_tabs.reset(new AssetTabs(pages, nullptr));
    QCOMPARE(m_log, CallLog());
    QCOMPARE(m_tabs->staleMask(), 15);
}

void TestAssetTabs::cleanup()
{
    m_tabs.reset();
    m_database.close();
}

FakeTab* TestAssetTabs::fake(ModifiedFlag flag) const
{
    switch (flag) {
    case TestResultsTabFlag:
        return m_testResults;
    case AppliedPartsTabFlag:
        return m_appliedParts;
    case TestSequenceTabFlag:
        return m_testSequence;
    default:
        return nullptr;
    }
}

void TestAssetTabs::modify(ModifiedFlags flags)
{
    if (flags & DetailsTabFlag)
        m_details->setModified();
    for (ModifiedFlag flag : {AppliedPartsTabFlag, TestResultsTabFlag, TestSequenceTabFlag})
        if (flags & flag)
            fake(flag)->setModified();
}

void TestAssetTabs::loadsOnlyTheCurrentTab()
{
    m_tabs->assetSelected(7);
    QCOMPARE(m_log, CallLog({"load 1 7"}));
    QCOMPARE(m_tabs->staleMask(), 14);
    QVERIFY(m_tabs->isEnabled());

    // An unsaved edit in the details tab survives switching away and back.
    m_details->setModified();
    tabWidget()->setCurrentIndex(TestResultsIndex);
    QCOMPARE(m_log, CallLog({"load 1 7", "load 4 7"}));
    QCOMPARE(m_tabs->staleMask(), 10);
    tabWidget()->setCurrentIndex(DetailsIndex);
    QCOMPARE(m_log.size(), 2);
    QVERIFY(m_details->isModified());
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags(DetailsTabFlag));

    // The same asset again: nothing reloads. Another asset: only the current tab loads.
    m_tabs->assetSelected(7);
    QCOMPARE(m_log.size(), 2);
    m_tabs->assetSelected(8);
    QCOMPARE(m_log, CallLog({"load 1 7", "load 4 7", "load 1 8"}));
    tabWidget()->setCurrentIndex(TestSequenceIndex);
    QCOMPARE(m_log.last(), QStringLiteral("load 8 8"));
    QCOMPARE(m_tabs->staleMask(), 2);
}

void TestAssetTabs::staleTabsReloadAfterApplyAndReset()
{
    m_tabs->assetSelected(7);
    tabWidget()->setCurrentIndex(TestResultsIndex);
    modify(TestResultsTabFlag);
    QVERIFY(m_tabs->apply());
    QCOMPARE(m_tabs->staleMask(), 15);
    m_log.clear();

    // The tab that was current during the apply is stale too.
    tabWidget()->setCurrentIndex(DetailsIndex);
    tabWidget()->setCurrentIndex(TestResultsIndex);
    QCOMPARE(m_log, CallLog({"load 1 7", "load 4 7"}));

    // Reset reloads the current tab at once and leaves all four stale.
    m_log.clear();
    modify(TestResultsTabFlag);
    QSignalSpy modified(m_tabs.get(), &AssetTabs::assetModified);
    m_tabs->reset();
    QCOMPARE(m_log, CallLog({"load 4 7"}));
    QCOMPARE(m_tabs->staleMask(), 15);
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags());
    QVERIFY(!button("applyButton")->isEnabled());
    QVERIFY(!button("resetButton")->isEnabled());
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.first(), QVariantList({7, false}));
}

// Stored data of the shown asset changed outside the tabs (a download): the current tab reads
// it again at once, the others when next shown, except a tab that holds unsaved changes.
void TestAssetTabs::refreshReadsTheShownAssetAgain()
{
    m_tabs->assetSelected(7);
    tabWidget()->setCurrentIndex(AppliedPartsIndex);
    modify(AppliedPartsTabFlag);
    tabWidget()->setCurrentIndex(TestResultsIndex);
    QCOMPARE(m_log, CallLog({"load 1 7", "load 2 7", "load 4 7"}));
    m_log.clear();

    // Another asset's data: nothing.
    m_tabs->refreshAsset(8);
    QCOMPARE(m_log, CallLog());

    m_tabs->refreshAsset(7);
    QCOMPARE(m_log, CallLog({"load 4 7"}));
    tabWidget()->setCurrentIndex(DetailsIndex);
    tabWidget()->setCurrentIndex(AppliedPartsIndex);
    QCOMPARE(m_log, CallLog({"load 4 7", "load 1 7"}));
    QVERIFY(m_appliedParts->isModified());
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags(AppliedPartsTabFlag));

    // Nothing is shown: nothing to read.
    m_tabs->clearTabs();
    m_log.clear();
    m_tabs->refreshAsset(0);
    QCOMPARE(m_log, CallLog());
}

void TestAssetTabs::editsWhileLoadingAreNoChanges()
{
    QSignalSpy modified(m_tabs.get(), &AssetTabs::assetModified);
    m_testResults->onLoad = [this] { m_testResults->setModified(); };
    m_tabs->assetSelected(7);
    tabWidget()->setCurrentIndex(TestResultsIndex);
    QCOMPARE(m_log.last(), QStringLiteral("load 4 7"));
    QVERIFY(!m_testResults->isModified());
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags());
    QVERIFY(!button("applyButton")->isEnabled());
    QCOMPARE(modified.size(), 0);

    // After loading, the same edit is a change, reported on every call.
    m_testResults->setModified();
    m_testResults->setModified();
    QCOMPARE(modified.size(), 2);
    QCOMPARE(modified.last(), QVariantList({7, true}));
    QVERIFY(button("applyButton")->isEnabled());
    QVERIFY(button("resetButton")->isEnabled());
}

void TestAssetTabs::applyOrder_data()
{
    QTest::addColumn<int>("modified");
    QTest::addColumn<int>("refusing");
    QTest::addColumn<QStringList>("applied");
    QTest::addColumn<bool>("result");

    QTest::newRow("all_four_in_order") << 15 << 0 << QStringList{"apply 1", "apply 2", "apply 8", "apply 4"} << true;
    QTest::newRow("results_and_sequence") << 12 << 0 << QStringList{"apply 8", "apply 4"} << true;
    QTest::newRow("nothing_modified") << 0 << 0 << QStringList() << true;
    QTest::newRow("applied_parts_refuse_results_not_applied")
        << 6 << 2 << QStringList{"apply 2"} << false;
    QTest::newRow("details_refuse") << 9 << 1 << QStringList{"apply 1"} << false;
    QTest::newRow("sequence_refuses_after_two_applied")
        << 15 << 8 << QStringList{"apply 1", "apply 2", "apply 8"} << false;
    QTest::newRow("unmodified_tab_refusing_is_not_asked") << 1 << 4 << QStringList{"apply 1"} << true;
}

void TestAssetTabs::applyOrder()
{
    QFETCH(int, modified);
    QFETCH(int, refusing);
    QFETCH(QStringList, applied);
    QFETCH(bool, result);

    m_tabs->assetSelected(7);
    const int staleBefore = m_tabs->staleMask();
    QCOMPARE(staleBefore, 14);
    if (refusing == DetailsTabFlag)
        m_details->refuse = true;
    else if (refusing)
        fake(ModifiedFlag(refusing))->refuse = true;
    modify(ModifiedFlags(modified));
    m_log.clear();

    QSignalSpy updated(m_tabs.get(), &AssetTabs::assetUpdated);
    QSignalSpy modifiedSpy(m_tabs.get(), &AssetTabs::assetModified);
    QCOMPARE(m_tabs->apply(), result);
    QCOMPARE(m_log, applied);

    if (result) {
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.first().first().toInt(), 7);
        QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags());
        QCOMPARE(m_tabs->staleMask(), 15);
        QVERIFY(!button("applyButton")->isEnabled());
        QCOMPARE(modifiedSpy.last(), QVariantList({7, false}));
    } else {
        // Every flag comes back, also those of tabs applied before the refusing one.
        QCOMPARE(updated.size(), 0);
        QCOMPARE(int(m_tabs->modifiedTabs()), modified);
        QCOMPARE(m_tabs->staleMask(), staleBefore);
        QVERIFY(button("applyButton")->isEnabled());
        QVERIFY(button("resetButton")->isEnabled());
        QCOMPARE(modifiedSpy.last(), QVariantList({7, true}));
    }
}

void TestAssetTabs::newAsset_data()
{
    QTest::addColumn<int>("newAssetId");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("modified");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("assetAfter");

    // The details tab stores the asset first; when it was edited it runs again in its place.
    QTest::newRow("stored_with_changed_sequence")
        << 42 << false << 9 << QStringList{"apply 1", "created 2 42", "created 8 42", "apply 1", "apply 8"} << true
        << 42;
    QTest::newRow("stored_without_changes") << 43 << false << 0 << QStringList{"apply 1", "created 2 43", "created 8 43"}
                                            << true << 43;
    QTest::newRow("details_refuse") << 0 << true << 9 << QStringList{"apply 1"} << false << -1;
    QTest::newRow("details_give_no_id") << 0 << false << 1 << QStringList{"apply 1"} << false << -1;
}

void TestAssetTabs::newAsset()
{
    QFETCH(int, newAssetId);
    QFETCH(bool, refuse);
    QFETCH(int, modified);
    QFETCH(QStringList, calls);
    QFETCH(bool, result);
    QFETCH(int, assetAfter);

    // Started from another tab: the details tab becomes current and shows the new asset.
    m_tabs->clearTabs();
    tabWidget()->setCurrentIndex(TestSequenceIndex);
    m_log.clear();
    m_tabs->newAsset(nullptr);
    QCOMPARE(m_tabs->currentAssetId(), -1);
    QVERIFY(m_tabs->isEnabled());
    QCOMPARE(tabWidget()->currentIndex(), int(DetailsIndex));
    QCOMPARE(m_log, CallLog({"clear 1", "load 8 -1", "load 1 -1"}));
    QCOMPARE(m_details->currentAssetId(), -1);

    m_details->newAssetId = newAssetId;
    m_details->refuse = refuse;
    modify(ModifiedFlags(modified));
    m_log.clear();
    QSignalSpy updated(m_tabs.get(), &AssetTabs::assetUpdated);
    QCOMPARE(m_tabs->apply(), result);
    QCOMPARE(m_log, calls);
    QCOMPARE(m_tabs->currentAssetId(), assetAfter);
    if (result) {
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.first().first().toInt(), newAssetId);
    } else {
        QCOMPARE(updated.size(), 0);
        QCOMPARE(int(m_tabs->modifiedTabs()), modified);
        QVERIFY(button("applyButton")->isEnabled());
    }
}

void TestAssetTabs::deselectingClearsAndKeepsChanges()
{
    m_tabs->assetSelected(7);
    modify(AppliedPartsTabFlag);
    m_log.clear();
    m_tabs->assetSelected(0);
    QCOMPARE(m_log, CallLog({"clear 1", "clear 2", "clear 4", "clear 8"}));
    QVERIFY(!m_tabs->isEnabled());
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags(AppliedPartsTabFlag));
    QCOMPARE(m_tabs->staleMask(), 14);
    QCOMPARE(m_tabs->currentAssetId(), 7);
    QCOMPARE(m_details->currentAssetId(), 0);
}

void TestAssetTabs::saveAndRevertOnlyTheShownAsset()
{
    m_tabs->assetSelected(6);
    modify(TestSequenceTabFlag);
    m_log.clear();
    QSignalSpy updated(m_tabs.get(), &AssetTabs::assetUpdated);

    QVERIFY(!m_tabs->saveAsset(5));
    m_tabs->revertAsset(5);
    QCOMPARE(m_log, CallLog());
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags(TestSequenceTabFlag));

    QVERIFY(m_tabs->saveAsset(6));
    QCOMPARE(m_log, CallLog({"apply 8"}));
    QCOMPARE(updated.size(), 1);

    modify(DetailsTabFlag);
    m_log.clear();
    m_tabs->revertAsset(6);
    QCOMPARE(m_log, CallLog({"load 1 6"}));
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags());
}

void TestAssetTabs::selectionIsNotReentered()
{
    // A load that selects another asset (as a nested event loop could) is not followed.
    tabWidget()->setCurrentIndex(TestResultsIndex);
    m_log.clear();
    m_testResults->onLoad = [this] { m_tabs->assetSelected(9); };
    m_tabs->assetSelected(7);
    QCOMPARE(m_log, CallLog({"load 4 7"}));
    QCOMPARE(m_tabs->currentAssetId(), 7);

    // Once it has returned, the next selection runs.
    m_testResults->onLoad = nullptr;
    m_tabs->assetSelected(8);
    QCOMPARE(m_log.last(), QStringLiteral("load 4 8"));
}

void TestAssetTabs::buttonsActWhenPressed()
{
    m_tabs->assetSelected(7);
    modify(AppliedPartsTabFlag);
    m_log.clear();
    QSignalSpy updated(m_tabs.get(), &AssetTabs::assetUpdated);
    QTest::mousePress(button("applyButton"), Qt::LeftButton);
    QCOMPARE(m_log, CallLog({"apply 2"}));
    QCOMPARE(updated.size(), 1);
    QTest::mouseRelease(button("applyButton"), Qt::LeftButton);
    QCOMPARE(m_log.size(), 1);

    // The details tab's View button shows the applied parts tab, which loads.
    m_log.clear();
    QTest::mousePress(m_details->appliedPartsButton(), Qt::LeftButton);
    QCOMPARE(tabWidget()->currentIndex(), int(AppliedPartsIndex));
    QCOMPARE(m_log, CallLog({"load 2 7"}));
    QTest::mouseRelease(m_details->appliedPartsButton(), Qt::LeftButton);

    modify(TestResultsTabFlag);
    m_log.clear();
    QTest::mousePress(button("resetButton"), Qt::LeftButton);
    QCOMPARE(m_log, CallLog({"load 2 7"}));
    QVERIFY(!button("resetButton")->isEnabled());
}

ORVALIS_TEST_MAIN(TestAssetTabs)
#include "tst_assettabs.moc"
