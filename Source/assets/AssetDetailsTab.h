#pragma once

#include "assets/AssetTabBase.h"
#include "database/Database.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Ui {
class AssetDetailsTab;
}

class QLineEdit;
class QPushButton;

// The asset's own record: name, serial number, description, its place (client, site and
// location, picked or typed as new names), its equipment (manufacturer, model, class), service
// code, re-test period with the date of the next test, and a summary of its applied parts.
// Applying creates the asset or updates the columns the user changed, finding or creating the
// place and equipment rows by name first.
class AssetDetailsTab : public AssetTabBase
{
    Q_OBJECT
public:
    explicit AssetDetailsTab(QWidget* parent = nullptr);
    ~AssetDetailsTab() override;

    void load(int assetId) override;
    bool apply() override;
    void clear() override;

    // Empties the tab for a new asset placed under a tree item of the given type and id
    // (3 client, 4 site, 5 location; any other type places it nowhere).
    void newAsset(int itemType, int itemId);

    // A place was renamed in the asset tree: its box shows the new name. Not a change.
    void clientNameChanged(int clientId);
    void siteNameChanged(int siteId);
    void locationNameChanged(int locationId);

    // Reads the date of the shown asset's newest result again and shows the next test from it,
    // leaving every other field, edited or not, as it is. Not a change.
    void reloadNextTest();

    // The button that asks for the applied parts tab.
    QPushButton* appliedPartsButton() const;

signals:
    // After every successful apply.
    void updateAsset(int assetId);
    // When apply has stored a new asset.
    void newAssetCreated(int assetId);
    // Whenever the class box changes, also while the tab is being filled.
    void equipmentClassChanged(int equipmentClass);

public:
    using AssetTabBase::setModified;

public slots:
    void setModified(const QString& text);
    void setModified(int value);
    void equipmentIndexChanged(int index);

private:
    // Empties every field; the loading state and the asset id stay as they are.
    void clearFields();
    // Empties the fields the equipment row fills.
    void clearEquipmentFields();
    // True when another asset has the name and serial number (a case-insensitive match of
    // the whole texts).
    void reportMissing(int assetId);

    // The line edits of the text fields, those of the editable boxes included.
    QList<QLineEdit*> textEdits() const;
    // The texts the place boxes, and those the equipment fields, show now.
    QStringList shownPlaces() const;
    QStringList shownEquipment() const;

    // The asset as the tab last showed or stored it: an apply writes only what the user changed
    // of it, so that the rest keeps what is stored, also what a download or another copy of the
    // program stored meanwhile (the same names may be stored more than once, a period beyond the
    // box shows as its maximum).
    struct Shown
    {
        int assetId = 0;
        QString name;
        QString description;
        QString serviceCode;
        QStringList places;
        int locationId = 0;
        QStringList equipment;
        int equipmentClass = 0;
        int equipmentId = 0;
        int retestPeriod = 0;
        // The period the box showed for it, and whether the user set the box since.
        int retestShown = 0;
        bool retestTouched = false;
        bool recycled = false;
    };
    Shown m_shown;

    std::unique_ptr<Ui::AssetDetailsTab> m_ui;
    bool m_renaming = false;
};
