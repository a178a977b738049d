#pragma once

#include "assets/AssetTabBase.h"

// An asset tab page that shows nothing: it loads nothing and applies without writing. Stands
// in for a tab the asset tabs have no widget for.
class EmptyAssetTab : public AssetTabBase
{
    Q_OBJECT
public:
    explicit EmptyAssetTab(ModifiedFlags tabFlag, QWidget* parent = nullptr);

    void load(int assetId) override;
    bool apply() override;
};
