#include "assets/AssetTabs.h"

#include "assets/AppliedPartsTab.h"
#include "assets/AssetDetailsTab.h"
#include "assets/AssetTabBase.h"
#include "assets/AssetTreeItem.h"
#include "assets/DeclaredConnection.h"
#include "assets/EmptyAssetTab.h"
#include "assets/TestResultsTab.h"
#include "assets/TestSequenceTab.h"
#include "database/Database.h"
#include "support/OrvalisMsg.h"

#include "ui_AssetTabs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>

namespace {
// One asset selection at a time in the whole program: a selection made while another is
// still being shown (a tab's load can run an event loop) is dropped.
bool s_selectingAsset = false;

struct SelectionScope
{
    SelectionScope() { s_selectingAsset = true; }
    ~SelectionScope() { s_selectingAsset = false; }
};

// The order in which apply writes the tabs.
const ModifiedFlag kApplyOrder[] = {DetailsTabFlag, AppliedPartsTabFlag, TestSequenceTabFlag, TestResultsTabFlag};
} // namespace

AssetTabs::AssetTabs(QWidget* parent)
    : AssetTabs(AssetTabPages(), parent)
{
}

AssetTabs::AssetTabs(const AssetTabPages& pages, QWidget* parent)
    : QFrame(parent)
    , m_ui(new Ui::AssetTabs)
{
    m_ui->setupUi(this);

    // The pages are made without a parent; the tab widget takes them.
    m_details = pages.details ? pages.details : new AssetDetailsTab;
    m_testResults = pages.testResults ? pages.testResults : new TestResultsTab;
    m_appliedParts = pages.appliedParts ? pages.appliedParts : new AppliedPartsTab;
    m_testSequence = pages.testSequence ? pages.testSequence : new TestSequenceTab;
    m_details->setObjectName(QStringLiteral("assetDetailsTab"));
    m_testResults->setObjectName(QStringLiteral("testResultsTab"));
    m_appliedParts->setObjectName(QStringLiteral("appliedPartsTab"));
    m_testSequence->setObjectName(QStringLiteral("testSequenceTab"));

    QTabWidget* tabs = m_ui->assetTabWidget;
    // Each page scrolls where the window leaves the tabs less room than it needs (a small
    // screen, a large desktop font), its fields kept whole, instead of making the main window
    // larger than the screen.
    const auto scrolled = [](QWidget* page) {
        auto* area = new QScrollArea;
        area->setObjectName(page->objectName() + QStringLiteral("Area"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(page);
        return area;
    };
    tabs->addTab(scrolled(m_details), tr("Asset Details", "The asset details tab text"));
    tabs->addTab(scrolled(m_testResults), tr("Test Results", "The asset test results tab text"));
    tabs->addTab(scrolled(m_appliedParts), tr("Applied Parts", "The asset applied parts tab text"));
    tabs->addTab(scrolled(m_testSequence), tr("Test Sequence", "The asset test sequence tab text"));
    tabs->setCurrentIndex(0);

    // Connected once the pages are in place: adding them is not a change of tab.
    connect(tabs, &QTabWidget::currentChanged, this, &AssetTabs::onCurrentTabChanged);
    for (AssetTabBase* page : {static_cast<AssetTabBase*>(m_details), m_appliedParts, m_testResults, m_testSequence})
        connect(page, &AssetTabBase::notifyModified, this, &AssetTabs::setModified);
    connect(m_details->appliedPartsButton(), &QPushButton::pressed, this, &AssetTabs::showAppliedPartsTab);
    // The buttons act when pressed, not when released.
    connect(m_ui->resetButton, &QPushButton::pressed, this, &AssetTabs::reset);
    connect(m_ui->applyButton, &QPushButton::pressed, this, &AssetTabs::apply);

    // By signature: a page offers these slots only when it has a widget of its own.
    connectDeclared(m_details, SIGNAL(equipmentClassChanged(int)), m_testSequence, SLOT(equipmentClassChanged(int)));
    connect(m_details, &AssetDetailsTab::newAssetCreated, this, &AssetTabs::newAssetCreated);
    connectDeclared(m_details, SIGNAL(newAssetCreated(int)), m_appliedParts, SLOT(newAssetCreated(int)));
    connectDeclared(m_details, SIGNAL(newAssetCreated(int)), m_testSequence, SLOT(newAssetCreated(int)));
}

AssetTabs::~AssetTabs() = default;

AssetDetailsTab* AssetTabs::assetDetailsTab() const
{
    return m_details;
}

AssetTabBase* AssetTabs::testResultsTab() const
{
    return m_testResults;
}

QByteArray AssetTabs::saveState() const
{
    auto* results = qobject_cast<TestResultsTab*>(m_testResults);
    return results ? results->saveState() : QByteArray();
}

void AssetTabs::restoreState(const QByteArray& state)
{
    if (auto* results = qobject_cast<TestResultsTab*>(m_testResults))
        results->restoreState(state);
}

AssetTabBase* AssetTabs::appliedPartsTab() const
{
    return m_appliedParts;
}

AssetTabBase* AssetTabs::testSequenceTab() const
{
    return m_testSequence;
}

ModifiedFlags AssetTabs::modifiedTabs() const
{
    return m_modified;
}

int AssetTabs::staleMask() const
{
    return m_staleMask;
}

int AssetTabs::currentAssetId() const
{
    return m_currentAssetId;
}

AssetTabBase* AssetTabs::tab(ModifiedFlag flag) const
{
    switch (flag) {
    case DetailsTabFlag:
        return m_details;
    case AppliedPartsTabFlag:
        return m_appliedParts;
    case TestResultsTabFlag:
        return m_testResults;
    case TestSequenceTabFlag:
        return m_testSequence;
    default:
        return nullptr;
    }
}

AssetTabBase* AssetTabs::currentPage() const
{
    auto* area = qobject_cast<QScrollArea*>(m_ui->assetTabWidget->currentWidget());
    return area ? qobject_cast<AssetTabBase*>(area->widget()) : nullptr;
}

void AssetTabs::showPage(QWidget* page)
{
    for (int i = 0; i < m_ui->assetTabWidget->count(); ++i) {
        auto* area = qobject_cast<QScrollArea*>(m_ui->assetTabWidget->widget(i));
        if (area && area->widget() == page)
            m_ui->assetTabWidget->setCurrentIndex(i);
    }
}

void AssetTabs::loadCurrentTab()
{
    AssetTabBase* page = currentPage();
    if (!page)
        return;
    const int bit = int(page->tabFlag());
    const bool force = (m_staleMask & bit) != 0;
    if (force)
        m_staleMask &= AllTabFlags - bit;
    OrvalisMsg::instance()->debug(1, QStringLiteral("setAsset(%1, %2);").arg(m_currentAssetId).arg(force ? 1 : 0),
                                  __FILE__, __LINE__);
    page->setAsset(m_currentAssetId, force);
}

void AssetTabs::onCurrentTabChanged(int /*index*/)
{
    loadCurrentTab();
}

void AssetTabs::assetSelected(int assetId)
{
    if (s_selectingAsset)
        return;
    SelectionScope scope;
    if (assetId != 0) {
        m_currentAssetId = assetId;
        // Where it stands when shown: an asset in the recycle bin may be edited there.
        m_shownRecycled = assetId > 0 && currentDatabase()
                          && currentDatabase()->assetStanding(assetId) == Database::EditOutcome::Recycled;
        loadCurrentTab();
        setEnabled(true);
    } else {
        clearTabs();
    }
}

void AssetTabs::refreshAsset(int assetId)
{
    // The current tab always shows the asset the tabs show; after a deselection it shows none.
    AssetTabBase* page = currentPage();
    if (!page || m_currentAssetId <= 0 || page->currentAssetId() != m_currentAssetId
        || (assetId != 0 && assetId != m_currentAssetId))
        return;
    for (ModifiedFlag flag : kApplyOrder) {
        if (!m_modified.testFlag(flag))
            m_staleMask |= int(flag);
    }
    if (m_modified.testFlag(DetailsTabFlag))
        m_details->reloadNextTest();
    if (m_staleMask & int(page->tabFlag()))
        loadCurrentTab();
}

void AssetTabs::clearTabs()
{
    m_details->clear();
    m_appliedParts->clear();
    m_testResults->clear();
    m_testSequence->clear();
    setEnabled(false);
}

void AssetTabs::newAsset(AssetTreeItem* item)
{
    m_currentAssetId = -1;
    m_details->newAsset(item ? item->type() : 0, item ? item->id() : 0);
    loadCurrentTab();
    setEnabled(true);
    showPage(m_details);
}

void AssetTabs::newAssetCreated(int assetId)
{
    m_currentAssetId = assetId;
}

void AssetTabs::setModified(ModifiedFlags flags)
{
    m_modified |= flags;
    m_ui->applyButton->setEnabled(true);
    m_ui->resetButton->setEnabled(true);
    emit assetModified(m_currentAssetId, true);
}

void AssetTabs::resetModified()
{
    m_modified = ModifiedFlags();
    m_staleMask = AllTabFlags;
    m_ui->applyButton->setEnabled(false);
    m_ui->resetButton->setEnabled(false);
    emit assetModified(m_currentAssetId, false);
}

void AssetTabs::reset()
{
    m_staleMask = AllTabFlags;
    loadCurrentTab();
    resetModified();
}

bool AssetTabs::apply()
{
    OrvalisMsg::instance()->trace(1, QStringLiteral("beginning of AssetTabs::apply()"), __FILE__, __LINE__);
    const ModifiedFlags modified = m_modified;
    const int stale = m_staleMask;
    resetModified();

    // An asset another copy of the program deleted, or moved to the recycle bin since it was
    // shown, takes no edit of any tab.
    if (m_currentAssetId > 0 && currentDatabase()) {
        const Database::EditOutcome standing = currentDatabase()->assetStanding(m_currentAssetId);
        if (standing == Database::EditOutcome::Gone
            || (standing == Database::EditOutcome::Recycled && !m_shownRecycled)) {
            dropRemovedAsset(standing);
            return false;
        }
    }
    bool applied = true;
    const bool detailsApplied = m_currentAssetId <= 0 || modified.testFlag(DetailsTabFlag);
    if (m_currentAssetId <= 0) {
        // Stores the new asset; its newAssetCreated gives this container the id.
        m_details->apply();
        applied = m_currentAssetId > 0;
    }
    // The tabs whose rows another copy of the program removed: their edits were not stored and
    // go; the others are applied all the same.
    ModifiedFlags gone;
    if (applied) {
        for (ModifiedFlag flag : kApplyOrder) {
            if (!modified.testFlag(flag) || tab(flag)->apply())
                continue;
            if (flag != DetailsTabFlag && tab(flag)->appliedOutcome() == Database::EditOutcome::Gone) {
                gone |= flag;
                continue;
            }
            applied = false;
            break;
        }
    }

    const Database::EditOutcome details = detailsApplied ? m_details->appliedOutcome() : Database::EditOutcome::Stored;
    if (!applied && (details == Database::EditOutcome::Gone || details == Database::EditOutcome::Recycled)) {
        dropRemovedAsset(details);
        return false;
    }
    if (applied) {
        emit assetUpdated(m_currentAssetId);
    } else {
        setModified(modified & ~gone);
        m_staleMask = stale;
    }
    if (gone)
        dropRemovedTabs(gone);
    OrvalisMsg::instance()->trace(1, QStringLiteral("end of AssetTabs::apply()"), __FILE__, __LINE__);
    return applied && !gone;
}

void AssetTabs::tellRemoved(const QString& text, const QString& objectName)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, this);
    box.setObjectName(objectName);
    box.exec();
}

void AssetTabs::dropRemovedTabs(ModifiedFlags gone)
{
    QStringList texts;
    if (gone.testFlag(AppliedPartsTabFlag))
        //: Told when the applied parts of the asset shown were edited and applied after another copy of the
        //: program removed one of them
        texts << tr("Applied parts shown for this asset are no longer in the database: another copy of the program has "
                    "removed them. Your changes to the applied parts were not stored; the tab shows them as they are "
                    "stored now.");
    if (gone.testFlag(TestSequenceTabFlag))
        //: Told when the test sequence of the asset shown was edited and applied after another copy of the program
        //: deleted it
        texts << tr("The test sequence shown for this asset is no longer in the database: another copy of the "
                    "program has deleted it. Your changes to it were not stored; the tab shows the asset's sequence "
                    "as it is stored now.");
    tellRemoved(texts.join(QStringLiteral("\n\n")), QStringLiteral("assetTabRemoved"));
    // The tabs show what is stored: the current one at once, the others when next shown.
    m_staleMask |= int(gone);
    if (currentPage() && (gone & currentPage()->tabFlag()))
        loadCurrentTab();
}

void AssetTabs::dropRemovedAsset(Database::EditOutcome standing)
{
    tellRemoved(standing == Database::EditOutcome::Gone
                    ? tr("This asset is no longer in the database: another copy of the program has deleted it. "
                         "Your changes were not stored.",
                         "Message when an asset with unapplied changes was deleted by another copy of the program")
                    : tr("This asset has been moved to the recycle bin by another copy of the program. Your "
                         "changes were not stored.",
                         "Message when an asset with unapplied changes was moved to the recycle bin by another "
                         "copy of the program"),
                QStringLiteral("assetRemoved"));
    // The changes go with the asset; the list is read again and shows where it now stands.
    m_modified = ModifiedFlags();
    resetModified();
    clearTabs();
    m_currentAssetId = 0;
    emit refreshTableView();
}

bool AssetTabs::saveAsset(int assetId)
{
    return assetId == m_currentAssetId ? apply() : false;
}

void AssetTabs::revertAsset(int assetId)
{
    if (assetId == m_currentAssetId)
        reset();
}

void AssetTabs::showAppliedPartsTab()
{
    showPage(m_appliedParts);
}

void AssetTabs::clientNameChanged(int clientId)
{
    m_details->clientNameChanged(clientId);
}

void AssetTabs::siteNameChanged(int siteId)
{
    m_details->siteNameChanged(siteId);
}

void AssetTabs::locationNameChanged(int locationId)
{
    m_details->locationNameChanged(locationId);
}
