#pragma once

#include "assets/ModifiedFlags.h"
#include "database/Database.h"

#include <QWidget>

// Base of the asset tabs: a tab fills itself for one asset from the current database, reports
// that it holds unsaved changes, and writes them back when asked. Edits its widgets signal
// while the tab is being filled are not changes.
class AssetTabBase : public QWidget
{
    Q_OBJECT
public:
    AssetTabBase(ModifiedFlags tabFlag, QWidget* parent = nullptr);

    // Shows the asset: loads it unless it is already shown and force is false. Loading never
    // reports a change and leaves the tab unmodified.
    void setAsset(int assetId, bool force);

    // Fills the tab for the asset from the current database; the asset the tab showed before
    // is still in m_currentAssetId while this runs.
    virtual void load(int assetId) = 0;
    // Writes the tab's changes for the asset in m_currentAssetId; false after telling the user
    // why it could not, or where what the tab showed is gone (appliedOutcome), which the asset
    // page tells.
    virtual bool apply() = 0;
    // What the last apply found: Stored; Gone where what the tab showed and the user edited is
    // no longer in the database (another copy of the program removed it: nothing was stored, and
    // the user is yet to be told); Recycled (the details tab only) where the asset was moved to
    // the recycle bin meanwhile; Failed where it was refused and the user told why.
    Database::EditOutcome appliedOutcome() const;
    // Empties the tab. An override empties its widgets and then calls this one.
    virtual void clear();

    ModifiedFlags tabFlag() const;
    bool isModified() const;
    bool isLoading() const;
    // 0 none, -1 a new asset not stored yet, otherwise the asset's id.
    int currentAssetId() const;

signals:
    void notifyModified(ModifiedFlags flags);

public slots:
    // Marks the tab modified and reports it, on every call; nothing while the tab is loading.
    void setModified();

protected:
    void setAppliedOutcome(Database::EditOutcome outcome);
    void setLoading(bool loading);
    void clearModified();

    int m_currentAssetId = 0;

private:
    ModifiedFlags m_tabFlag;
    bool m_modified = false;
    bool m_loading = false;
    Database::EditOutcome m_applied = Database::EditOutcome::Stored;
};
