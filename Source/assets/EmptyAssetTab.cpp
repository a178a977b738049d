/*
 * Does nothing on load and reports success on apply, having nothing to store.
 */
#include "assets/EmptyAssetTab.h"

EmptyAssetTab::EmptyAssetTab(ModifiedFlags tabFlag, QWidget* parent)
    : AssetTabBase(tabFlag, parent)
{
}

void EmptyAssetTab::load(int /*assetId*/)
{
}

bool EmptyAssetTab::apply()
{
    return true;
}
