#include "assets/TestResultsTab.h"

#include "assets/DateTimeDelegate.h"
#include "assets/DialogAppliedParts.h"
#include "assets/HeaderWidths.h"
#include "assets/InstrumentTypeDelegate.h"
#include "assets/StatusDelegate.h"
#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/ResultSetListModel.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"

#include "ui_TestResultsTab.h"

#include <QDataStream>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QStringList>

#include <stdexcept>

namespace {

// The older defibrillator analyser: one list row per day.
const int kDayTesterType = 256;
// The newer defibrillator analyser: a results viewer of its own.
const int kDefibTesterType = 8192;
const int kIdColumn = 0;
const int kDateColumn = 1;
const int kTesterTypeColumn = 2;
const int kStatusColumn = 3;
const int kSavedColumns = 3;
const int kRestoredColumns = 4;
const int kDefaultWidth = 100;

TestResultsTab::ViewerHandler& resultsTabHandlerFor(TestResultsTab::Viewer viewer)
{
    static TestResultsTab::ViewerHandler handlers[TestResultsTab::ViewerCount];
    return handlers[viewer];
}

} // namespace

void TestResultsTab::setViewer(Viewer viewer, ViewerHandler handler)
{
    if (viewer >= 0 && viewer < ViewerCount)
        resultsTabHandlerFor(viewer) = std::move(handler);
}

TestResultsTab::TestResultsTab(QWidget* parent)
    : AssetTabBase(TestResultsTabFlag, parent)
    , m_ui(new Ui::TestResultsTab)
{
    m_ui->setupUi(this);
    // The headings of few words beside the wide date and instrument leave the room to them.
    breakHeadingsIntoLines(m_ui->resultSetsTable);

    if (MainWindowBase* window = mainWindow()) {
        connect(window, &MainWindowBase::connectNewDatabase, this, &TestResultsTab::connectNewDatabase);
        connect(window, &MainWindowBase::disconnectOldDatabase, this, &TestResultsTab::releaseOldDatabase);
    }
    connect(m_ui->deleteBtn, &QPushButton::clicked, this, &TestResultsTab::removeSelection);
    connect(m_ui->resultsBtn, &QPushButton::clicked, this, &TestResultsTab::showResults);
    connect(m_ui->testSequenceBtn, &QPushButton::clicked, this, &TestResultsTab::showTestSequence);
    connect(m_ui->appliedPartsBtn, &QPushButton::clicked, this, &TestResultsTab::showAppliedParts);
    connect(m_ui->certificateBtn, &QPushButton::clicked, this, &TestResultsTab::generateCertificate);
    connect(m_ui->resultSetsTable, &QTableView::doubleClicked, this, &TestResultsTab::mouseDoubleClick);
}

TestResultsTab::~TestResultsTab()
{
    releaseOldDatabase();
}

void TestResultsTab::connectNewDatabase()
{
    releaseOldDatabase();
    m_model = new ResultSetListModel;
    m_selection = new QItemSelectionModel(m_model);

    QTableView* table = m_ui->resultSetsTable;
    table->setModel(m_model);
    m_delegates = {new DateTimeDelegate(this, DateTimeDelegate::DateAndTime), new InstrumentTypeDelegate(this),
                   new StatusDelegate(this)};
    table->setItemDelegateForColumn(kDateColumn, m_delegates.at(0));
    table->setItemDelegateForColumn(kTesterTypeColumn, m_delegates.at(1));
    table->setItemDelegateForColumn(kStatusColumn, m_delegates.at(2));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A set is told by its date and time; row numbers would only take room from the headings.
    table->verticalHeader()->hide();
    QItemSelectionModel* unused = table->selectionModel();
    table->setSelectionModel(m_selection);
    if (unused != m_selection)
        delete unused;
    table->hideColumn(kIdColumn);

    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &TestResultsTab::selectionChanged);
}

void TestResultsTab::releaseOldDatabase()
{
    if (!m_model)
        return;
    QTableView* table = m_ui->resultSetsTable;
    // The view lets go first, so that no query of the old connection is left behind.
    table->setModel(nullptr);
    for (int column : {kDateColumn, kTesterTypeColumn, kStatusColumn})
        table->setItemDelegateForColumn(column, nullptr);
    qDeleteAll(m_delegates);
    m_delegates.clear();
    delete m_selection;
    m_selection = nullptr;
    delete m_model;
    m_model = nullptr;
    for (QPushButton* button : {m_ui->resultsBtn, m_ui->certificateBtn, m_ui->testSequenceBtn,
                                m_ui->appliedPartsBtn, m_ui->deleteBtn})
        button->setEnabled(false);
}

void TestResultsTab::runListQuery()
{
    QTableView* table = m_ui->resultSetsTable;
    table->hideColumn(kIdColumn);
    // Every row: the newest is selected, and apply looks at each row.
    m_model->load(*currentDatabase(), m_assetId);
    // A refilled model of as many rows keeps the view's hidden rows: none is marked any more.
    for (int row = 0; row < m_model->rowCount(); ++row)
        table->setRowHidden(row, false);
    table->hideColumn(kIdColumn);
    applyPendingWidths();
    // A refilled model drops its selection without a selection change.
    updateButtons();
}

void TestResultsTab::load(int assetId)
{
    if (!m_model)
        return;
    m_assetId = assetId;
    runListQuery();
    onUpdateTranslations();
    // Headings, dates and instruments show whole, whatever widths were stored; wider columns
    // keep their width.
    fitColumnsToContents(m_ui->resultSetsTable);
    const int rows = m_model->rowCount();
    if (rows > 0)
        m_selection->select(m_model->index(rows - 1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TestResultsTab::clear()
{
    if (m_model && m_model->rowCount() > 0) {
        m_model->showNone(*currentDatabase());
        updateButtons();
    }
    AssetTabBase::clear();
}

void TestResultsTab::onUpdateTranslations()
{
    if (!m_model)
        return;
    m_model->setHeaderData(kDateColumn, Qt::Horizontal, tr("Date Tested", "The date of the test"), Qt::EditRole);
    m_model->setHeaderData(kTesterTypeColumn, Qt::Horizontal,
                           tr("Instrument Type", "The type of tester with which the test was performed"),
                           Qt::EditRole);
    m_model->setHeaderData(kStatusColumn, Qt::Horizontal,
                           tr("Overall Status", "Whether the asset has passed all tests or failed on one or more"),
                           Qt::EditRole);
}

int TestResultsTab::singleSelectedRow() const
{
    if (!m_selection)
        return -1;
    const QModelIndexList rows = m_selection->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

int TestResultsTab::resultSetIdOfRow(int row) const
{
    return m_model->index(row, kIdColumn).data().toInt();
}

int TestResultsTab::testerTypeOfRow(int row) const
{
    return m_model->index(row, kTesterTypeColumn).data().toInt();
}

void TestResultsTab::selectionChanged(const QItemSelection&, const QItemSelection&)
{
    updateButtons();
}

void TestResultsTab::updateButtons()
{
    if (!m_selection)
        return;
    const int count = m_selection->selectedRows().size();
    const bool one = count == 1;
    m_ui->resultsBtn->setEnabled(one);
    m_ui->certificateBtn->setEnabled(one);
    m_ui->appliedPartsBtn->setEnabled(one);
    m_ui->deleteBtn->setEnabled(count > 0);
    bool sequence = one;
    if (one) {
        // The defibrillator analysers store no sequence to show.
        const int type = testerTypeOfRow(singleSelectedRow());
        sequence = type != kDayTesterType && type != kDefibTesterType;
    }
    m_ui->testSequenceBtn->setEnabled(sequence);
}

void TestResultsTab::runViewer(Viewer viewer, QWidget* parent)
{
    const int row = singleSelectedRow();
    if (row < 0)
        return;
    if (const ViewerHandler& handler = resultsTabHandlerFor(viewer))
        handler(parent, resultSetIdOfRow(row), m_assetId);
}

void TestResultsTab::showResults()
{
    const int row = singleSelectedRow();
    if (row < 0)
        return;
    if (testerTypeOfRow(row) != kDefibTesterType) {
        runViewer(ResultsViewer, this);
        return;
    }
    // A results record the viewer cannot read is shown here, and the tab carries on.
    try {
        runViewer(DefibResultsViewer, this);
    } catch (const std::runtime_error& error) {
        //: Title of the message about a defibrillator analyser's result set that could not be shown
        QMessageBox::critical(this, tr("Runtime Error"), QString::fromLocal8Bit(error.what()), QMessageBox::Ok);
    } catch (const std::exception& error) {
        //: Title of the message about a defibrillator analyser's result set that could not be shown
        QMessageBox::critical(this, tr("Exception"), QString::fromLocal8Bit(error.what()), QMessageBox::Ok);
    }
}

void TestResultsTab::mouseDoubleClick(const QModelIndex&)
{
    // The selection decides, not the cell clicked.
    showResults();
}

void TestResultsTab::showTestSequence()
{
    runViewer(SequenceViewer, this);
}

void TestResultsTab::showAppliedParts()
{
    const int row = singleSelectedRow();
    if (row < 0)
        return;
    DialogAppliedParts dialog(resultSetIdOfRow(row), this);
    dialog.exec();
}

void TestResultsTab::generateCertificate()
{
    runViewer(CertificateViewer, mainWindow());
}

void TestResultsTab::removeSelection()
{
    if (!m_selection)
        return;
    QMessageBox box(QMessageBox::Warning, QString(),
                    //: Question before result sets are marked for deletion in the test results tab
                    tr("Are you sure you want to delete this set of test results?\nAfter clicking 'Apply' the test "
                       "results will be lost forever."),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return;
    // A hidden row is a row marked for deletion; the database changes on Apply.
    const QModelIndexList rows = m_selection->selectedRows();
    for (const QModelIndex& index : rows)
        m_ui->resultSetsTable->setRowHidden(index.row(), true);
    m_selection->clearSelection();
    setModified();
}

QList<int> TestResultsTab::resultSetsOfRow(int row) const
{
    // Every result set grouped with the row's own, as the list grouped them.
    return currentDatabase()->resultSetsListedWith(resultSetIdOfRow(row), m_assetId);
}

bool TestResultsTab::apply()
{
    if (!m_model)
        return true;
    Database* database = currentDatabase();
    // Every result set marked goes, or none: a refused statement leaves the rows marked and the
    // tab modified for another Apply.
    QList<int> deleted;
    const bool stored = DatabaseTransaction::runAndEnd(database, [this, database, &deleted]() {
        // A row stands for every result set of its group: all of them go.
        deleted.clear();
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_ui->resultSetsTable->isRowHidden(row))
                deleted << resultSetsOfRow(row);
        }
        if (deleted.isEmpty())
            return true;
        // The asset is repaired first, so it never points at a deleted result set.
        if (!database->repairLatestResultSet(m_assetId, deleted))
            return false;
        for (int id : qAsConst(deleted)) {
            if (!database->deleteResultSet(id))
                return false;
        }
        return true;
    });
    if (!stored)
        return false;
    for (int i = 0; i < deleted.size(); ++i)
        emit updateAsset(m_assetId);
    // The list shows what was committed.
    runListQuery();
    return true;
}

QByteArray TestResultsTab::saveState() const
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    const bool hasColumns = m_model && m_model->columnCount() >= kSavedColumns;
    for (int column = 0; column < kSavedColumns; ++column) {
        // Widths restored while no list was shown are kept as they came.
        const int width = !hasColumns && column < m_pendingWidths.size() ? m_pendingWidths.at(column)
                                                                          : m_ui->resultSetsTable->columnWidth(column);
        stream << qint32(width);
    }
    return state;
}

QVector<int> TestResultsTab::readState(const QByteArray& state)
{
    QDataStream stream(state);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    QVector<int> widths;
    for (int column = 0; column < kRestoredColumns; ++column) {
        qint32 width = 0;
        stream >> width;
        // A width cut short reads as missing, and so does every one after it.
        if (stream.status() != QDataStream::Ok)
            width = 0;
        // No column is narrower than nothing: such a state is damaged, and none of it is used.
        if (width < 0)
            return QVector<int>(kRestoredColumns, kDefaultWidth);
        widths << (width == 0 ? kDefaultWidth : int(width));
    }
    return widths;
}

void TestResultsTab::restoreState(const QByteArray& state)
{
    m_ui->resultSetsTable->hideColumn(kIdColumn);
    onUpdateTranslations();
    m_pendingWidths = readState(state);
    applyPendingWidths();
}

void TestResultsTab::applyPendingWidths()
{
    QTableView* table = m_ui->resultSetsTable;
    if (m_pendingWidths.isEmpty() || !table->model() || table->model()->columnCount() < kRestoredColumns)
        return;
    for (int column = 0; column < m_pendingWidths.size(); ++column)
        table->setColumnWidth(column, m_pendingWidths.at(column));
    m_pendingWidths.clear();
}
