/*
 * Builds the asset picking dialog in code and runs its search and selection. The constructor lays
 * out the widgets, wires the buttons, attaches the model and the selection to the table, and only
 * then restores the saved layout and loads the assets. Searches refill the same table through
 * onSearch, and onSelected closes the dialog only when exactly one row is selected.
 */
#include "remote/IrvenaAssetSelector.h"

#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "remote/IrvenaPickerParts.h"
#include "support/Settings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

// assetId is kept as a reference, so the caller's int must outlive the dialog.
IrvenaAssetSelector::IrvenaAssetSelector(QWidget* parent, int& assetId)
    : QDialog(parent)
    , m_assetId(assetId)
    , m_model(new AssetQueryModel)
    , m_selection(nullptr)
    , m_table(nullptr)
    , m_searchCriteria(nullptr)
{
    IrvenaPickerParts::setUpWindow(*this, QStringLiteral("IrvenaAssetSelectWindow"), tr("Asset Selection"));
    auto* layout = new QVBoxLayout(this);
    m_table = new AssetTableView(this);
    IrvenaPickerParts::setUpTable(*m_table, QStringLiteral("assetIrvTableView"));
    m_table->verticalHeader()->setVisible(false);
    layout->addWidget(m_table, 1);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(tr("Search Criteria"), this));
    m_searchCriteria = new QLineEdit(this);
    m_searchCriteria->setObjectName(QStringLiteral("searchCriteria"));
    m_searchCriteria->setMaxLength(64);
    searchRow->addWidget(m_searchCriteria, 1);
    QPushButton* buttonSearch = IrvenaPickerParts::button(this, QStringLiteral("buttonSearch"), tr("Search"));
    QPushButton* buttonReset = IrvenaPickerParts::button(this, QStringLiteral("buttonReset"), tr("Reset"));
    searchRow->addWidget(buttonSearch);
    searchRow->addWidget(buttonReset);
    layout->addLayout(searchRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    QPushButton* buttonSelect = IrvenaPickerParts::button(this, QStringLiteral("buttonSelect"), tr("Select"));
    QPushButton* buttonCancel = IrvenaPickerParts::button(this, QStringLiteral("buttonCancel"), tr("Cancel"));
    buttonRow->addWidget(buttonSelect);
    buttonRow->addWidget(buttonCancel);
    layout->addLayout(buttonRow);

    connect(buttonSelect, &QPushButton::pressed, this, &IrvenaAssetSelector::onSelected);
    connect(buttonCancel, &QPushButton::pressed, this, &IrvenaAssetSelector::onCancelled);
    connect(buttonSearch, &QPushButton::pressed, this, &IrvenaAssetSelector::onSearch);
    connect(buttonReset, &QPushButton::pressed, this, &IrvenaAssetSelector::onReset);
    connect(m_searchCriteria, &QLineEdit::returnPressed, this, &IrvenaAssetSelector::onSearch);

    m_table->setAssetModel(m_model);
    m_selection = IrvenaPickerParts::installSelection(*m_table, m_model, this);
    m_table->show();

    // With no stored state the value is invalid, and the table keeps the layout it already has.
    const QVariant state = Zv::Settings().value(QStringLiteral("win/AssetTableView"));
    if (state.isValid())
        m_table->restoreState(state.toByteArray());

    m_table->showAllAssetsCompact();
    m_table->refresh();
    IrvenaPickerParts::keepLayoutMinimum(*this);
}

IrvenaAssetSelector::~IrvenaAssetSelector()
{
    // The table goes before the model it shows.
    m_table->setAssetModel(nullptr);
    // The model was created without a parent, so it has to be deleted here. The table is a child
    // widget and lives on until the base class destructor, which is why it lets go of the model
    // first.
    delete m_selection;
    delete m_model;
}

void IrvenaAssetSelector::onSelected()
{
    // The selection gives one index per cell, so the rows are gathered in a set: three selected
    // cells of one row still count as one asset.
    QSet<int> rows;
    for (const QModelIndex& index : m_selection->selectedIndexes())
        rows.insert(index.row());
    if (rows.size() == 1) {
        // Column 0 of the model is read as the asset id; a change to the model's columns has to
        // keep it there.
        m_assetId = m_model->index(*rows.cbegin(), 0).data().toInt();
        accept();
        return;
    }
    QMessageBox box;
    box.setText(tr("Invalid Asset Selection"));
    box.setInformativeText(tr("Please select a single asset for the current channel."));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void IrvenaAssetSelector::onCancelled()
{
    reject();
}

void IrvenaAssetSelector::onSearch()
{
    // Blanks and '*' both become '%', the SQL LIKE wildcard, so "pump 3*" is searched as
    // "pump%3%".
    QString pattern = m_searchCriteria->text();
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    pattern.replace(QLatin1Char(' '), QLatin1Char('%'));
    m_table->showAssetsByName(pattern);
    m_table->refresh();
}

void IrvenaAssetSelector::onReset()
{
    m_searchCriteria->clear();
    onSearch();
}
