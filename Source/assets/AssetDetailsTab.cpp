#include "assets/AssetDetailsTab.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/AssetRows.h"
#include "database/EquipmentRows.h"
#include "support/MessageHandler.h"

#include "ui_AssetDetailsTab.h"

#include <QLineEdit>
#include <QMessageBox>

namespace {
const int kMaxFieldLength = 25;
// Message code of an asset that is not in the database.
const int kAssetNotFound = 7;

// Removes the entries and the typed text: clear() alone keeps the text of an editable box
// whose list was never filled.
void assetDetailsEmptyBox(QComboBox* box)
{
    box->clear();
    box->clearEditText();
}
} // namespace

AssetDetailsTab::AssetDetailsTab(QWidget* parent)
    : AssetTabBase(DetailsTabFlag, parent)
    , m_ui(new Ui::AssetDetailsTab)
{
    m_ui->setupUi(this);
    for (QComboBox* box : {static_cast<QComboBox*>(m_ui->client), static_cast<QComboBox*>(m_ui->site),
                           static_cast<QComboBox*>(m_ui->location), static_cast<QComboBox*>(m_ui->manufacturer),
                           static_cast<QComboBox*>(m_ui->model), static_cast<QComboBox*>(m_ui->serviceCode)}) {
        if (QLineEdit* edit = box->lineEdit())
            edit->setMaxLength(kMaxFieldLength);
    }

    connect(m_ui->client, &ClientComboBox::clientChanged, m_ui->site, &SiteComboBox::clientChanged);
    connect(m_ui->site, &SiteComboBox::siteChanged, m_ui->location, &LocationComboBox::siteChanged);
    connect(m_ui->manufacturer, &ManufacturerComboBox::manufacturerChanged, m_ui->model,
            &ModelComboBox::manufacturerChanged);
    // A typed manufacturer is a change of manufacturer too: the models are those it has.
    if (QLineEdit* edit = m_ui->manufacturer->lineEdit())
        connect(edit, &QLineEdit::textEdited, m_ui->model, &ModelComboBox::manufacturerChanged);
    connect(m_ui->testPeriodTime, QOverload<int>::of(&QSpinBox::valueChanged), m_ui->testPeriodNextTest,
            &NextTestLineEdit::setRetestPeriod);

    auto textChanged = QOverload<const QString&>::of(&AssetDetailsTab::setModified);
    // Only typing counts in the line edits; in the boxes every change of the text does.
    for (QLineEdit* edit : {m_ui->assetId, m_ui->description, m_ui->serialNo})
        connect(edit, &QLineEdit::textEdited, this, textChanged);
    for (QComboBox* box : {static_cast<QComboBox*>(m_ui->client), static_cast<QComboBox*>(m_ui->site),
                           static_cast<QComboBox*>(m_ui->location), static_cast<QComboBox*>(m_ui->manufacturer),
                           static_cast<QComboBox*>(m_ui->model), static_cast<QComboBox*>(m_ui->serviceCode)})
        connect(box, &QComboBox::editTextChanged, this, textChanged);
    connect(m_ui->testPeriodTime, QOverload<int>::of(&QSpinBox::valueChanged), this,
            QOverload<int>::of(&AssetDetailsTab::setModified));
    connect(m_ui->equipmentClass, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AssetDetailsTab::equipmentIndexChanged);
}

AssetDetailsTab::~AssetDetailsTab() = default;

QPushButton* AssetDetailsTab::appliedPartsButton() const
{
    return m_ui->apConfigViewBtn;
}

void AssetDetailsTab::setModified(const QString& /*text*/)
{
    if (!m_renaming)
        AssetTabBase::setModified();
}

void AssetDetailsTab::setModified(int /*value*/)
{
    if (!m_renaming)
        AssetTabBase::setModified();
}

void AssetDetailsTab::equipmentIndexChanged(int /*index*/)
{
    setModified(0);
    emit equipmentClassChanged(m_ui->equipmentClass->currentIndex());
}

void AssetDetailsTab::reportMissing(int assetId)
{
    // An asset without its row, or without an equipment row, is shown with those fields empty;
    // the user is told and the program goes on.
    Zv::showWarning(kAssetNotFound,
                    tr("Id: %1", "Warning: an asset or its equipment is missing from the database; %1 is the asset id")
                        .arg(assetId),
                    __FILE__, __LINE__);
}

void AssetDetailsTab::load(int assetId)
{
    if (assetId < 1)
        return;

    Database* database = currentDatabase();
    const std::optional<AssetDetails> asset = AssetRows::details(*database, assetId);
    if (!asset) {
        clearFields();
        reportMissing(assetId);
        return;
    }

    m_ui->assetId->setText(asset->name);
    m_ui->description->setText(asset->description);
    m_ui->client->setClient(asset->clientId);
    m_ui->site->setSite(asset->siteId, asset->clientId);
    m_ui->location->setLocation(asset->locationId, asset->siteId);
    m_ui->serviceCode->setServiceCode(asset->serviceCode);
    m_ui->equipmentClass->setStoredEquipmentClass(asset->equipmentClass);
    // A stored period above the box's range shows as its maximum; the next test date is
    // still computed from the stored one.
    m_ui->testPeriodTime->setValue(asset->retestPeriod);
    m_ui->testPeriodNextTest->setLastTestDate(asset->latestResultDate.date(), asset->retestPeriod);

    if (const std::optional<EquipmentRow> equipment = EquipmentRows::equipment(*database, asset->equipmentId)) {
        m_ui->manufacturer->setManufacturer(equipment->manufacturer);
        m_ui->model->setModelName(equipment->manufacturer, equipment->model);
        m_ui->serialNo->setText(equipment->serialNo);
    } else {
        clearEquipmentFields();
        reportMissing(assetId);
    }

    m_ui->apConfigSummary->setText(database->appliedPartSummary(assetId));
}

void AssetDetailsTab::reloadNextTest()
{
    if (m_currentAssetId <= 0 || !currentDatabase())
        return;
    if (const std::optional<AssetDetails> asset = AssetRows::details(*currentDatabase(), m_currentAssetId))
        m_ui->testPeriodNextTest->setLastTestDate(asset->latestResultDate.date());
}

void AssetDetailsTab::clearEquipmentFields()
{
    assetDetailsEmptyBox(m_ui->manufacturer);
    assetDetailsEmptyBox(m_ui->model);
    m_ui->serialNo->clear();
}

void AssetDetailsTab::clearFields()
{
    m_ui->assetId->clear();
    m_ui->description->clear();
    for (QComboBox* box : {static_cast<QComboBox*>(m_ui->client), static_cast<QComboBox*>(m_ui->site),
                           static_cast<QComboBox*>(m_ui->location), static_cast<QComboBox*>(m_ui->serviceCode)})
        assetDetailsEmptyBox(box);
    m_ui->equipmentClass->setCurrentIndex(0);
    m_ui->testPeriodTime->setValue(0);
    m_ui->testPeriodNextTest->clear();
    clearEquipmentFields();
    m_ui->apConfigSummary->clear();
}

void AssetDetailsTab::clear()
{
    setLoading(true);
    clearFields();
    setLoading(false);
    AssetTabBase::clear();
}

void AssetDetailsTab::newAsset(int itemType, int itemId)
{
    setLoading(true);
    clear();

    int locationId = 0;
    int siteId = 0;
    int clientId = 0;
    if (itemType == 5) {
        locationId = itemId;
        siteId = currentDatabase()->siteOfLocation(itemId);
    } else if (itemType == 4) {
        siteId = itemId;
    } else if (itemType == 3) {
        clientId = itemId;
    }
    if (siteId != 0)
        clientId = currentDatabase()->clientOfSite(siteId);

    // Not loading any more: the names the boxes now show are the new asset's first edits.
    m_ui->client->setClient(clientId);
    m_ui->site->setSite(siteId, clientId);
    m_ui->location->setLocation(locationId, siteId);

    clearModified();
    setEnabled(true);
    setLoading(false);
}

namespace {
// The id of the entry current in a place box; 0 when none is.
int currentPlaceId(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->itemData(box->currentIndex(), Qt::UserRole).toInt() : 0;
}
} // namespace

void AssetDetailsTab::clientNameChanged(int clientId)
{
    m_renaming = true;
    m_ui->client->updateClientName(clientId);
    m_renaming = false;
}

void AssetDetailsTab::siteNameChanged(int siteId)
{
    m_renaming = true;
    // Reloading the sites runs down the chain and empties the location box: the location
    // shown is chosen again.
    const int locationId = currentPlaceId(m_ui->location);
    m_ui->site->refreshSites(siteId);
    const int shownSite = currentPlaceId(m_ui->site);
    if (locationId != 0 && shownSite != 0)
        m_ui->location->setLocation(locationId, shownSite);
    m_renaming = false;
}

void AssetDetailsTab::locationNameChanged(int locationId)
{
    m_renaming = true;
    const int shownLocation = currentPlaceId(m_ui->location);
    m_ui->location->refreshLocations(locationId);
    const int shownSite = currentPlaceId(m_ui->site);
    if (shownLocation != 0 && shownSite != 0)
        m_ui->location->setLocation(shownLocation, shownSite);
    m_renaming = false;
}

bool AssetDetailsTab::apply()
{
    const QString name = m_ui->assetId->text().trimmed();
    const QString serial = m_ui->serialNo->text().trimmed();
    if (name.isEmpty()) {
        QMessageBox::warning(this, QString(), tr("Asset name required", "Warning when an asset is applied without a name"));
        return false;
    }

    Database* database = currentDatabase();
    DatabaseTransaction transaction(database);
    if (database->otherAssetHasNameAndSerial(name, serial, m_currentAssetId)) {
        QMessageBox box;
        box.setText(tr("An asset already exists with the same name and serial number. Please choose different values "
                       "for these fields.",
                       "Message when an applied asset has the name and serial number of another asset"));
        box.exec();
        return false;
    }

    const int clientId = database->createNewClient(m_ui->client->currentText());
    const int siteId = database->createNewSite(clientId, m_ui->site->currentText());
    const int locationId = database->createNewLocation(siteId, m_ui->location->currentText());
    const int equipmentId = database->createNewEquipment(m_ui->manufacturer->currentText(), m_ui->model->currentText(),
                                                         m_ui->serialNo->text(), m_ui->equipmentClass->storedEquipmentClass());
    if (!database->sqlStatus())
        return false;

    const int retestPeriod = m_ui->testPeriodTime->value();
    if (m_currentAssetId > 0) {
        if (!database->updateAssetDetails(m_currentAssetId, name, m_ui->description->text(),
                                          m_ui->serviceCode->currentText(), serial, locationId, equipmentId,
                                          retestPeriod))
            return false;
    } else {
        const int assetId = database->createNewAsset(name, m_ui->description->text(), m_ui->serviceCode->currentText(),
                                                     serial, locationId, equipmentId, retestPeriod);
        if (assetId <= 0)
            return false;
        m_currentAssetId = assetId;
        emit newAssetCreated(assetId);
    }

    // The receivers run inside the transaction and see the new rows.
    emit updateAsset(m_currentAssetId);
    return true;
}
