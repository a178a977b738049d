#include "assets/AssetDetailsTab.h"

#include "assets/TypedLengthLimit.h"

#include "database/Database.h"
#include "database/StoreRefusal.h"
#include "database/DatabaseTransaction.h"
#include "database/AssetEdit.h"
#include "database/AssetRows.h"
#include "database/EquipmentRows.h"
#include "support/MessageHandler.h"

#include "ui_AssetDetailsTab.h"

#include <QLineEdit>
#include <QMessageBox>

namespace {
// What the user may type into a text field: the texts an instrument's asset record holds. A
// longer stored text is shown and kept whole.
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
    for (QLineEdit* edit : textEdits())
        TypedLengthLimit::install(edit, kMaxFieldLength);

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
    connect(m_ui->testPeriodTime, QOverload<int>::of(&QSpinBox::valueChanged), this, [this]() {
        if (!isLoading())
            m_shown.retestTouched = true;
    });
    connect(m_ui->equipmentClass, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AssetDetailsTab::equipmentIndexChanged);
}

AssetDetailsTab::~AssetDetailsTab() = default;

QList<QLineEdit*> AssetDetailsTab::textEdits() const
{
    QList<QLineEdit*> edits{m_ui->assetId, m_ui->serialNo, m_ui->description};
    for (QComboBox* box : {static_cast<QComboBox*>(m_ui->client), static_cast<QComboBox*>(m_ui->site),
                           static_cast<QComboBox*>(m_ui->location), static_cast<QComboBox*>(m_ui->manufacturer),
                           static_cast<QComboBox*>(m_ui->model), static_cast<QComboBox*>(m_ui->serviceCode)}) {
        if (QLineEdit* edit = box->lineEdit())
            edits << edit;
    }
    return edits;
}

QStringList AssetDetailsTab::shownPlaces() const
{
    return {m_ui->client->currentText(), m_ui->site->currentText(), m_ui->location->currentText()};
}

QStringList AssetDetailsTab::shownEquipment() const
{
    return {m_ui->manufacturer->currentText(), m_ui->model->currentText(), m_ui->serialNo->text()};
}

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
    m_shown = Shown();
    // A read the database refused (another program holding it) was told as such: the asset is
    // not missing, and no second report says it is.
    StoreRefusal::clear(database->connection());
    const std::optional<AssetDetails> asset = AssetRows::details(*database, assetId);
    if (!asset) {
        clearFields();
        if (StoreRefusal::last(database->connection()) == StoreRefusal::None)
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

    const std::optional<EquipmentRow> equipment = EquipmentRows::equipment(*database, asset->equipmentId);
    if (equipment) {
        m_ui->manufacturer->setManufacturer(equipment->manufacturer);
        m_ui->model->setModelName(equipment->manufacturer, equipment->model);
        m_ui->serialNo->setText(equipment->serialNo);
    } else {
        clearEquipmentFields();
        if (StoreRefusal::last(database->connection()) == StoreRefusal::None)
            reportMissing(assetId);
    }

    // A place or equipment row that is missing is found or made again from the names by an apply.
    m_shown.assetId = assetId;
    m_shown.name = m_ui->assetId->text();
    m_shown.description = m_ui->description->text();
    m_shown.serviceCode = m_ui->serviceCode->currentText();
    m_shown.recycled = asset->recycled;
    if (asset->locationId > 0 && asset->siteId > 0 && asset->clientId > 0) {
        m_shown.places = shownPlaces();
        m_shown.locationId = asset->locationId;
    }
    if (equipment) {
        m_shown.equipment = shownEquipment();
        m_shown.equipmentClass = asset->equipmentClass;
        m_shown.equipmentId = asset->equipmentId;
    }
    m_shown.retestPeriod = asset->retestPeriod;
    // A stored period above the box's range is shown as its maximum: the value shown is the one
    // an Apply compares with.
    m_shown.retestShown = m_ui->testPeriodTime->value();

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
    setAppliedOutcome(Database::EditOutcome::Failed);
    const QString name = m_ui->assetId->text().trimmed();
    const QString serial = m_ui->serialNo->text().trimmed();
    const QString description = m_ui->description->text();
    const QString serviceCode = m_ui->serviceCode->currentText();
    Database* database = currentDatabase();
    DatabaseTransaction transaction(database);
    // Refused (reported): nothing of the edit is stored, and the page keeps it.
    if (!transaction.isOpen())
        return false;
    // What the user left as it was shown is not written: it keeps what is stored, the asset's own
    // place and equipment rows (even where other rows have the same names) and whatever a
    // download or another copy of the program stored meanwhile. An asset the tab could not show
    // whole is written whole.
    const bool shown = m_currentAssetId > 0 && m_shown.assetId == m_currentAssetId;
    const QStringList places = shownPlaces();
    const QStringList equipment = shownEquipment();
    const int equipmentClass = m_ui->equipmentClass->storedEquipmentClass();
    // The texts as the page shows them against those it showed: a name or serial number stored
    // with blanks around it is not written again when the user left it as it was.
    const bool keyEdited = !shown || m_ui->assetId->text() != m_shown.name || equipment.at(2) != m_shown.equipment.value(2);
    const bool placeEdited = !shown || m_shown.locationId <= 0 || places != m_shown.places;
    const bool equipmentEdited = !shown || m_shown.equipmentId <= 0 || equipment != m_shown.equipment
                                 || equipmentClass != m_shown.equipmentClass;

    // Checked by the rule a download finds the asset again with: an edit that keeps the asset's
    // name and serial number (one stored without a name too) is never refused.
    if (keyEdited && !database->assetKeepsKey(m_currentAssetId, name, serial)) {
        if (name.isEmpty()) {
            QMessageBox::warning(this, QString(),
                                 tr("Asset name required", "Warning when an asset is applied without a name"));
            return false;
        }
        const int clash = database->assetNameAndSerialClash(m_currentAssetId, name, serial);
        if (clash < 0)
            return false;
        if (clash > 0) {
            QMessageBox box;
            box.setText(tr("An asset already exists with the same name and serial number. Please choose different "
                           "values for these fields.",
                           "Message when an applied asset has the name and serial number of another asset"));
            box.exec();
            return false;
        }
    }

    int locationId = m_shown.locationId;
    if (placeEdited) {
        const int clientId = database->createNewClient(places.at(0));
        const int siteId = database->createNewSite(clientId, places.at(1));
        locationId = database->createNewLocation(siteId, places.at(2));
    }
    int equipmentId = m_shown.equipmentId;
    if (equipmentEdited)
        equipmentId = database->createNewEquipment(equipment.at(0), equipment.at(1), equipment.at(2), equipmentClass);
    if (!database->sqlStatus())
        return false;

    // A period changed and changed back is not written: it keeps what is stored meanwhile. Where
    // the box shows its maximum for a longer stored period, a period the user sets is stored, even
    // the one shown.
    const bool retestEdited = !shown || m_ui->testPeriodTime->value() != m_shown.retestShown
                              || (m_shown.retestTouched && m_shown.retestShown != m_shown.retestPeriod);
    const int retestPeriod = retestEdited ? m_ui->testPeriodTime->value() : m_shown.retestPeriod;
    if (m_currentAssetId > 0) {
        AssetEdit edit;
        if (keyEdited) {
            edit.name = name;
            edit.serialNo = serial;
        }
        if (!shown || description != m_shown.description)
            edit.description = description;
        if (!shown || serviceCode != m_shown.serviceCode)
            edit.serviceCode = serviceCode;
        if (placeEdited)
            edit.locationId = locationId;
        if (equipmentEdited)
            edit.equipmentId = equipmentId;
        if (retestEdited)
            edit.retestPeriod = retestPeriod;
        // An asset shown outside the recycle bin that another copy moved there is not edited.
        edit.onlyOutsideRecycleBin = !(shown && m_shown.recycled);
        setAppliedOutcome(database->updateAssetColumns(m_currentAssetId, edit));
        if (appliedOutcome() != Database::EditOutcome::Stored) {
            database->setSqlStatus(false);
            return false;
        }
    } else {
        const int assetId = database->createNewAsset(name, description, serviceCode, serial, locationId, equipmentId,
                                                     retestPeriod);
        if (assetId <= 0)
            return false;
        m_currentAssetId = assetId;
        emit newAssetCreated(assetId);
    }
    setAppliedOutcome(Database::EditOutcome::Stored);

    // A second apply of the page starts from what this one stored.
    m_shown = Shown{m_currentAssetId, m_ui->assetId->text(), description, serviceCode, places, locationId, equipment,
                    equipmentClass, equipmentId, retestPeriod, m_ui->testPeriodTime->value(), false,
                    shown && m_shown.recycled};

    // The receivers run inside the transaction and see the new rows.
    emit updateAsset(m_currentAssetId);
    return true;
}
