/*
 * Lists test sequences from a query model and tracks the selection by sequence id instead of row
 * number. The model has to be set before loading; without it, or without a current database,
 * loading does nothing. Id lookups read column 0 from the model, so hiding that column does not
 * affect them.
 */
#include "infusion/GTSTableView.h"

#include "infusion/GTSQueryModel.h"

#include "database/Database.h"

#include <QHeaderView>

GTSTableView::GTSTableView(QWidget* parent)
    : QTableView(parent)
    , m_model(nullptr)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSortingEnabled(true);
    connect(this, &QWidget::customContextMenuRequested, this, &GTSTableView::showContextMenu);
}

GTSTableView::~GTSTableView() = default;

void GTSTableView::setQueryModel(GTSQueryModel* model)
{
    // The old model is disconnected first, so its refresh() no longer arrives here and setting the
    // same model twice does not connect it twice.
    if (m_model)
        disconnect(m_model, &GTSQueryModel::refresh, this, &GTSTableView::refresh);
    m_model = model;
    setModel(model);
    if (model)
        connect(model, &GTSQueryModel::refresh, this, &GTSTableView::refresh);
}

GTSQueryModel* GTSTableView::queryModel() const
{
    return m_model;
}

void GTSTableView::loadSequences()
{
    Database* db = currentDatabase();
    if (!m_model || !db)
        return;
    m_model->loadSequences(*db, InstrumentType);
    setColumnHidden(0, true);
    setColumnHidden(1, false);
    setColumnWidth(1, width());
    onUpdateTranslations();
}

int GTSTableView::idOfRow(int row) const
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return 0;
    return m_model->index(row, 0).data().toInt();
}

void GTSTableView::refresh()
{
}

bool GTSTableView::assetUpdated(int)
{
    // Without a current index the row is -1, idOfRow() gives 0 and the selection is cleared.
    selectItem(idOfRow(currentIndex().row()));
    return true;
}

void GTSTableView::onUpdateTranslations()
{
    if (!m_model)
        return;
    m_model->setHeaderData(1, Qt::Horizontal, tr("Name", "Table field name for global test sequence"), Qt::EditRole);
}

void GTSTableView::selectItem(int id)
{
    if (!m_model)
        return;
    if (id == 0) {
        clearSelection();
        return;
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (idOfRow(row) == id) {
            selectRow(row);
            return;
        }
    }
}

void GTSTableView::showContextMenu(const QPoint& position)
{
    // A scroll area reports this position in viewport coordinates, so the viewport has to map it.
    emit requestShowContextMenu(viewport()->mapToGlobal(position));
}
