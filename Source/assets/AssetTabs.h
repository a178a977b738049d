#pragma once

#include "assets/ModifiedFlags.h"
#include "database/Database.h"

#include <QByteArray>
#include <QFrame>

#include <memory>

namespace Ui {
class AssetTabs;
}

class AssetDetailsTab;
class AssetTabBase;
class AssetTreeItem;

// The pages of the asset tabs. A page left null gets the program's own.
struct AssetTabPages
{
    AssetDetailsTab* details = nullptr;
    AssetTabBase* testResults = nullptr;
    AssetTabBase* appliedParts = nullptr;
    AssetTabBase* testSequence = nullptr;
};

// The detail pane of the asset page: the asset chosen in the asset table, or the new asset
// being created, in four tabs (details, test results, applied parts, test sequence). It
// records which tabs hold unsaved changes, loads a tab only when it becomes the current one,
// applies the changed tabs in a fixed order (details, applied parts, test sequence, test
// results) stopping at the first that refuses, and discards the changes on Reset. An apply to an
// asset another copy of the program deleted, or moved to the recycle bin since it was shown,
// stores nothing and says so, and the asset table reads its list again; applied parts or a test
// sequence another copy removed take nothing of their tab's edit, which is told and dropped, the
// tab showing what is stored, while the other tabs are applied.
class AssetTabs : public QFrame
{
    Q_OBJECT
public:
    explicit AssetTabs(QWidget* parent = nullptr);
    AssetTabs(const AssetTabPages& pages, QWidget* parent);
    ~AssetTabs() override;

    // Empties the four tabs and disables the container; done whenever a database becomes
    // current.
    void clearTabs();

    // The test results tab's column widths (its format), and their restore.
    QByteArray saveState() const;
    void restoreState(const QByteArray& state);

    AssetDetailsTab* assetDetailsTab() const;
    AssetTabBase* testResultsTab() const;
    AssetTabBase* appliedPartsTab() const;
    AssetTabBase* testSequenceTab() const;

    // The tabs that reported changes since the last apply or reset.
    ModifiedFlags modifiedTabs() const;
    // The tabs to be reloaded the next time they become current, even for the asset they show.
    int staleMask() const;
    // 0 none, -1 a new asset being created, otherwise the asset's id.
    int currentAssetId() const;

signals:
    void assetModified(int assetId, bool modified);
    void assetUpdated(int assetId);
    // The asset table is to read its list again: the asset shown was found deleted or moved to
    // the recycle bin by another copy of the program.
    void refreshTableView();

public slots:
    void reset();
    bool apply();

    void assetSelected(int assetId);
    // The stored asset may have changed outside the tabs (a download filed results for it or
    // updated its record, its results' status was changed): when it is the asset shown, or
    // assetId is 0, the tabs read it again, the current one at once and the others when they are
    // next shown. A tab with unsaved changes keeps them: the details tab then reads only the date
    // of the next test again.
    void refreshAsset(int assetId);
    void newAsset(AssetTreeItem* item);
    bool saveAsset(int assetId);
    void revertAsset(int assetId);
    void newAssetCreated(int assetId);
    void showAppliedPartsTab();
    void clientNameChanged(int clientId);
    void siteNameChanged(int siteId);
    void locationNameChanged(int locationId);
    void onCurrentTabChanged(int index);
    void resetModified();
    void setModified(ModifiedFlags flags);

private:
    void loadCurrentTab();
    AssetTabBase* tab(ModifiedFlag flag) const;
    // The page the tab widget shows, each in a scroll area of its own.
    AssetTabBase* currentPage() const;
    void showPage(QWidget* page);
    // Tells the user that the asset shown was deleted or moved to the recycle bin by another copy
    // of the program, drops its changes, empties the tabs and has the asset table read again.
    void dropRemovedAsset(Database::EditOutcome standing);
    // Tells the user that what the tabs given showed (applied parts, the test sequence) was
    // removed by another copy of the program, and has them show what is stored.
    void dropRemovedTabs(ModifiedFlags gone);
    // The box that tells of a removal by another copy of the program.
    void tellRemoved(const QString& text, const QString& objectName);

    std::unique_ptr<Ui::AssetTabs> m_ui;
    AssetDetailsTab* m_details = nullptr;
    AssetTabBase* m_testResults = nullptr;
    AssetTabBase* m_appliedParts = nullptr;
    AssetTabBase* m_testSequence = nullptr;
    ModifiedFlags m_modified;
    int m_staleMask = AllTabFlags;
    int m_currentAssetId = 0;
    // The asset shown was in the recycle bin when it was chosen.
    bool m_shownRecycled = false;
};
