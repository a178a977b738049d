/*
 * Keeps the loading and change state that the asset tabs share. setAsset raises the loading flag
 * around the derived load, so that setModified ignores the signals of widgets being filled; it
 * then marks the tab unmodified and records the new id last.
 */
#include "assets/AssetTabBase.h"

#include "support/OrvalisMsg.h"

AssetTabBase::AssetTabBase(ModifiedFlags tabFlag, QWidget* parent)
    : QWidget(parent)
    , m_tabFlag(tabFlag)
{
}

void AssetTabBase::setAsset(int assetId, bool force)
{
    if (!force && assetId == m_currentAssetId)
        return;
    OrvalisMsg::instance()->debug(1, QStringLiteral("m_currentAssetId = %1").arg(m_currentAssetId), __FILE__,
                                  __LINE__);
    m_loading = true;
    load(assetId);
    m_loading = false;
    m_modified = false;
    m_currentAssetId = assetId;
}

void AssetTabBase::clear()
{
    // With the id at 0, a later setAsset for the asset shown before loads it again even without
    // force.
    m_currentAssetId = 0;
}

void AssetTabBase::setModified()
{
    if (m_loading)
        return;
    m_modified = true;
    emit notifyModified(m_tabFlag);
}

ModifiedFlags AssetTabBase::tabFlag() const
{
    return m_tabFlag;
}

bool AssetTabBase::isModified() const
{
    return m_modified;
}

bool AssetTabBase::isLoading() const
{
    return m_loading;
}

int AssetTabBase::currentAssetId() const
{
    return m_currentAssetId;
}

void AssetTabBase::setLoading(bool loading)
{
    m_loading = loading;
}

void AssetTabBase::clearModified()
{
    m_modified = false;
}

Database::EditOutcome AssetTabBase::appliedOutcome() const
{
    return m_applied;
}

void AssetTabBase::setAppliedOutcome(Database::EditOutcome outcome)
{
    m_applied = outcome;
}
