/*
 * Shows one model of parts in two views, a table and a set of boxes, that share one selection
 * model. load and loadResultSet both go through createModel, which puts a fresh model into the
 * views and connects its signals before any rows are read. The buttons act on the model at the
 * selected row, and slots on the model and the selection keep column widths and buttons in step.
 * User changes end in modified, emitted by addRow and removeRow directly and for moves and cell
 * edits by the slots that hear the model.
 */
#include "assets/AppliedPartsWidget.h"

#include "assets/AppliedPartConnectionTypeDelegate.h"
#include "assets/AppliedPartNameDelegate.h"
#include "assets/AppliedPartNumConnectionsDelegate.h"
#include "assets/AppliedPartsModel.h"
#include "assets/HeaderWidths.h"
#include "database/Database.h"

#include "ui_AppliedPartsWidget.h"

#include <QHeaderView>
#include <QItemSelectionModel>

AppliedPartsWidget::AppliedPartsWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::AppliedPartsWidget)
    , m_selection(nullptr)
    , m_readOnly(false)
{
    m_ui->setupUi(this);

    QTableView* table = m_ui->tableView;
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A view does not take ownership of its delegates, so each gets the table as its parent.
    table->setItemDelegateForColumn(AppliedPartsModel::NameColumn, new AppliedPartNameDelegate(table));
    table->setItemDelegateForColumn(AppliedPartsModel::ConnectionClassColumn,
                                    new AppliedPartConnectionTypeDelegate(table));
    table->setItemDelegateForColumn(AppliedPartsModel::NumConnectionsColumn,
                                    new AppliedPartNumConnectionsDelegate(table));
    // "Connection Class" and "Num Connections" head narrow values: on two lines they leave
    // the room to the names.
    breakHeadingsIntoLines(table);
    table->horizontalHeader()->setCascadingSectionResizes(true);
    table->horizontalHeader()->setStretchLastSection(true);

    m_ui->connectionsView->setGrid(AppliedPartsModel::NumConnectionsColumn, QSize(2, 5), QSize(20, 20));
    m_ui->connectionsView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->connectionsView->setSelectionBehavior(QAbstractItemView::SelectRows);

    connect(m_ui->addRowBtn, &QPushButton::clicked, this, &AppliedPartsWidget::addRow);
    connect(m_ui->removeRowBtn, &QPushButton::clicked, this, &AppliedPartsWidget::removeRow);
    connect(m_ui->moveRowUpBtn, &QPushButton::clicked, this, &AppliedPartsWidget::moveRowUp);
    connect(m_ui->moveRowDownBtn, &QPushButton::clicked, this, &AppliedPartsWidget::moveRowDown);
}

AppliedPartsWidget::~AppliedPartsWidget()
{
    // The views let go of the model before it goes.
    m_ui->tableView->setModel(nullptr);
    // m_model is freed with the members, before the QWidget base deletes the child views, so the
    // views would otherwise outlive it.
    m_ui->connectionsView->setModel(nullptr);
}

void AppliedPartsWidget::setReadOnly(bool readOnly)
{
    // Kept for later models as well: createModel applies it to each one it makes.
    m_readOnly = readOnly;
    m_ui->controlWidget->setVisible(!readOnly);
    if (m_model)
        m_model->setEditable(!readOnly);
}

bool AppliedPartsWidget::isReadOnly() const
{
    return m_readOnly;
}

void AppliedPartsWidget::load(int assetId)
{
    createModel();
    m_model->load(assetId);
}

void AppliedPartsWidget::loadResultSet(int resultSetId)
{
    createModel();
    m_model->loadResultSet(resultSetId);
}

bool AppliedPartsWidget::save(int assetId)
{
    return !m_model || m_model->save(assetId);
}

int AppliedPartsWidget::selectedRow() const
{
    if (!m_selection)
        return -1;
    // A selected row gives one index per column, all with the same row under single selection, so
    // the first is enough.
    const QModelIndexList selected = m_selection->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

AppliedPartsModel* AppliedPartsWidget::model() const
{
    return m_model.get();
}

void AppliedPartsWidget::createModel()
{
    std::unique_ptr<AppliedPartsModel> model(new AppliedPartsModel(currentDatabase()));
    model->setEditable(!m_readOnly);

    // Each view made a selection model of its own for the new model; both are replaced by
    // one they share, and the replaced ones are freed (a view never frees them itself).
    auto* selection = new QItemSelectionModel(model.get(), this);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_ui->tableView),
                                    static_cast<QAbstractItemView*>(m_ui->connectionsView)}) {
        // The model has to be set first: a view refuses a selection model that works on a
        // different model.
        view->setModel(model.get());
        QItemSelectionModel* own = view->selectionModel();
        view->setSelectionModel(selection);
        if (own && own != m_selection)
            delete own;
    }
    // After the views: a reset reaches them first, and the widths fitted here are not reset by
    // their headers afterwards.
    connect(model.get(), &QAbstractItemModel::dataChanged, this, &AppliedPartsWidget::dataChanged);
    connect(model.get(), &QAbstractItemModel::modelReset, this, &AppliedPartsWidget::modelReset);
    connect(model.get(), &QAbstractItemModel::rowsMoved, this, &AppliedPartsWidget::rowsMoved);
    connect(selection, &QItemSelectionModel::selectionChanged, this, &AppliedPartsWidget::selectionChanged);
    // Both views have left the former selection and model by now, so these can be freed, the
    // selection here and the model by the assignment to m_model.
    delete m_selection;
    m_selection = selection;
    m_model = std::move(model);
    fitColumnsToContents(m_ui->tableView);
    // The button updates read m_model and m_selection, so they must follow the assignments above.
    updateAddButton();
    updateMoveButtons();
    m_ui->removeRowBtn->setEnabled(false);
}

void AppliedPartsWidget::addRow()
{
    if (!m_model)
        return;
    const int row = selectedRow();
    // With three rows and nothing selected the position is 3, the end; with row 1 selected the new
    // part becomes row 1 and the selected one row 2.
    m_model->insertPart(row < 0 ? m_model->rowCount() : row);
    // The new part's name shows whole.
    fitColumnsToContents(m_ui->tableView);
    emit modified();
}

void AppliedPartsWidget::removeRow()
{
    if (!m_model)
        return;
    m_model->removePart(selectedRow());
    emit modified();
}

// Emits no modified itself, as rowsMoved does so when the model announces the move. Row 0 and no
// selection (-1) both fail the test.
void AppliedPartsWidget::moveRowUp()
{
    const int row = selectedRow();
    if (m_model && row > 0)
        m_model->movePart(row, row - 1);
}

void AppliedPartsWidget::moveRowDown()
{
    const int row = selectedRow();
    // With three rows, row 1 can still move down (1 < 2), but row 2 cannot.
    if (m_model && row >= 0 && row < m_model->rowCount() - 1)
        m_model->movePart(row, row + 1);
}

void AppliedPartsWidget::updateMoveButtons()
{
    // The same bounds as in moveRowUp and moveRowDown, so a button is enabled just when its slot
    // would move a part.
    const int row = selectedRow();
    m_ui->moveRowUpBtn->setEnabled(row > 0);
    m_ui->moveRowDownBtn->setEnabled(m_model && row >= 0 && row < m_model->rowCount() - 1);
}

void AppliedPartsWidget::updateAddButton()
{
    // Connections count here, not rows: one part with ten disables the button, nine parts with one
    // each leave it enabled.
    m_ui->addRowBtn->setEnabled(m_model && m_model->totalConnections() < AppliedPartsModel::MaxConnections);
}

void AppliedPartsWidget::selectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    // selected holds what this change added; under single selection it is empty when the selection
    // was cleared.
    m_ui->removeRowBtn->setEnabled(!selected.isEmpty());
    updateMoveButtons();
}

void AppliedPartsWidget::rowsMoved(const QModelIndex&, int, int, const QModelIndex&, int)
{
    // The selection follows the moved part to its new row without a selectionChanged, so the
    // buttons are updated here.
    updateMoveButtons();
    emit modified();
}

void AppliedPartsWidget::dataChanged(const QModelIndex&, const QModelIndex&)
{
    fitColumnsToContents(m_ui->tableView);
    updateAddButton();
    emit modified();
}

// Emits no modified, since a reset replaces the whole list and is not an edit by the user.
void AppliedPartsWidget::modelReset()
{
    fitColumnsToContents(m_ui->tableView);
    updateAddButton();
    // A reset empties the selection without announcing it.
    m_ui->removeRowBtn->setEnabled(selectedRow() >= 0);
    updateMoveButtons();
}
