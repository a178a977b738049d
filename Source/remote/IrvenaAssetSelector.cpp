#include "remote/IrvenaAssetSelector.h"

#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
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

IrvenaAssetSelector::IrvenaAssetSelector(QWidget* parent, int& assetId)
    : QDialog(parent)
    , m_assetId(assetId)
    , m_model(new AssetQueryModel)
    , m_selection(nullptr)
    , m_table(nullptr)
    , m_searchCriteria(nullptr)
{
    setObjectName(QStringLiteral("IrvenaAssetSelectWindow"));
    setWindowTitle(tr("Asset Selection"));
    resize(400, 500);
    setMinimumSize(400, 500);

    auto* layout = new QVBoxLayout(this);
    m_table = new AssetTableView(this);
    m_table->setObjectName(QStringLiteral("assetIrvTableView"));
    m_table->setMinimumWidth(370);
    m_table->horizontalHeader()->setCascadingSectionResizes(true);
    m_table->horizontalHeader()->setDefaultSectionSize(100);
    m_table->horizontalHeader()->setMinimumSectionSize(100);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    layout->addWidget(m_table, 1);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(tr("Search Criteria"), this));
    m_searchCriteria = new QLineEdit(this);
    m_searchCriteria->setObjectName(QStringLiteral("searchCriteria"));
    m_searchCriteria->setMaxLength(64);
    searchRow->addWidget(m_searchCriteria, 1);
    auto* buttonSearch = new QPushButton(tr("Search"), this);
    buttonSearch->setObjectName(QStringLiteral("buttonSearch"));
    auto* buttonReset = new QPushButton(tr("Reset"), this);
    buttonReset->setObjectName(QStringLiteral("buttonReset"));
    searchRow->addWidget(buttonSearch);
    searchRow->addWidget(buttonReset);
    layout->addLayout(searchRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    auto* buttonSelect = new QPushButton(tr("Select"), this);
    buttonSelect->setObjectName(QStringLiteral("buttonSelect"));
    auto* buttonCancel = new QPushButton(tr("Cancel"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonSelect->setAutoDefault(false);
    buttonCancel->setAutoDefault(false);
    buttonSearch->setAutoDefault(false);
    buttonReset->setAutoDefault(false);
    buttonRow->addWidget(buttonSelect);
    buttonRow->addWidget(buttonCancel);
    layout->addLayout(buttonRow);

    connect(buttonSelect, &QPushButton::pressed, this, &IrvenaAssetSelector::onSelected);
    connect(buttonCancel, &QPushButton::pressed, this, &IrvenaAssetSelector::onCancelled);
    connect(buttonSearch, &QPushButton::pressed, this, &IrvenaAssetSelector::onSearch);
    connect(buttonReset, &QPushButton::pressed, this, &IrvenaAssetSelector::onReset);
    connect(m_searchCriteria, &QLineEdit::returnPressed, this, &IrvenaAssetSelector::onSearch);

    m_table->setAssetModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QItemSelectionModel* unused = m_table->selectionModel();
    m_selection = new QItemSelectionModel(m_model, this);
    m_table->setSelectionModel(m_selection);
    if (unused != m_selection)
        delete unused;
    m_table->show();

    const QVariant state = Zv::Settings().value(QStringLiteral("win/AssetTableView"));
    if (state.isValid())
        m_table->restoreState(state.toByteArray());

    m_table->showAllAssetsCompact();
    m_table->refresh();
}

IrvenaAssetSelector::~IrvenaAssetSelector()
{
    // The table goes before the model it shows.
    m_table->setAssetModel(nullptr);
    delete m_selection;
    delete m_model;
}

void IrvenaAssetSelector::onSelected()
{
    QSet<int> rows;
    for (const QModelIndex& index : m_selection->selectedIndexes())
        rows.insert(index.row());
    if (rows.size() == 1) {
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
