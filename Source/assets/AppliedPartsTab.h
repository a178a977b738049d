#pragma once

#include "assets/AssetTabBase.h"

class AppliedPartsWidget;

// The applied parts tab of the asset tabs: the selected asset's parts, edited in place and
// stored with the tabs' Apply.
class AppliedPartsTab : public AssetTabBase
{
    Q_OBJECT
public:
    explicit AppliedPartsTab(QWidget* parent = nullptr);

    void load(int assetId) override;
    // Stores the parts under the current asset; false when they were refused (the user was
    // told why) and the edits stay for correction, or when parts it showed are gone (Gone).
    bool apply() override;

    AppliedPartsWidget* appliedPartsWidget() const;

public slots:
    // The asset that a new asset's first Apply has just stored: the parts go under it.
    void newAssetCreated(int assetId);

private:
    AppliedPartsWidget* m_widget;
};
