/*
 * Shows the lists of the asset model and looks after column widths, visible columns, selection and
 * scroll position as the list changes. The show methods have the model run a statement and then
 * set up the columns again, because each view needs its own. refresh and assetUpdated instead run
 * the current statement again and restore the selection by asset id, since the same asset may come
 * back on another row. Column widths travel as a byte array through saveState and restoreState,
 * and toCsv exports the visible columns.
 */
#include "assets/AssetTableView.h"

#include "assets/AssetQueryModel.h"
#include "assets/HeaderWidths.h"
#include "support/Settings.h"

#include <QDataStream>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSet>

namespace {

// Four bytes for the qint32 width of each column: 14 columns make 56 bytes.
const int StateSize = AssetQueryModel::ColumnCount * 4;

} // namespace

AssetTableView::AssetTableView(QWidget* parent)
    : QTableView(parent)
    , m_model(nullptr)
    , m_search(false)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &AssetTableView::showContextMenu);
    // A click on a header now reaches the model's sort, which has the database order the rows.
    setSortingEnabled(true);
    // Stored widths down to 10 pixels are kept.
    horizontalHeader()->setMinimumSectionSize(10);
}

AssetTableView::~AssetTableView() = default;

void AssetTableView::setAssetModel(AssetQueryModel* model)
{
    m_model = model;
    setModel(model);
    if (!model)
        return;
    Zv::Settings settings;
    const QByteArray state = settings.value(QStringLiteral("win/AssetTableView")).toByteArray();
    if (!state.isEmpty())
        restoreState(state);
    else
        giveFirstWidths();
}

void AssetTableView::giveFirstWidths()
{
    // The columns must exist before they take widths; no row is read.
    m_model->selectNoAssets();
    onUpdateTranslations();
    hideIdAndDeletedLocation();
    // The re-test date column shows its one fixed text whole.
    const int needed = cellWidthFor(this, AssetQueryModel::noTestScheduledText());
    const int column = AssetQueryModel::RetestDateColumn;
    // qMax only ever widens: a column that is already wider than its text keeps its width.
    setColumnWidth(column, qMax(columnWidth(column), needed));
    // The name column shows a name as long as a user may type (25 characters) of letters of an
    // average width whole: a name of a few words is read whole without widening it.
    const int name = AssetQueryModel::NameColumn;
    setColumnWidth(name, qMax(columnWidth(name), cellWidthFor(this, QString(25, QLatin1Char('x')))));
}

AssetQueryModel* AssetTableView::assetModel() const
{
    return m_model;
}

QByteArray AssetTableView::saveState() const
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    // Version and byte order are fixed so that stored bytes mean the same on every machine;
    // restoreState must set the same two. A width of 100 is written as the bytes 00 00 00 64 in
    // hexadecimal.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    for (int column = 0; column < AssetQueryModel::ColumnCount; ++column)
        stream << qint32(columnWidth(column));
    return state;
}

void AssetTableView::restoreState(const QByteArray& state)
{
    // A state shorter than one width per column is ignored as a whole, so the reads below cannot
    // run out of bytes; bytes beyond that are not read.
    if (!m_model || state.size() < StateSize)
        return;
    // The columns must exist before they take widths; no row is read.
    m_model->selectNoAssets();
    onUpdateTranslations();
    hideIdAndDeletedLocation();

    QDataStream stream(state);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    for (int column = 0; column < AssetQueryModel::ColumnCount; ++column) {
        qint32 width = 0;
        stream >> width;
        // A hidden column reports a width of 0 and is saved that way, so it comes back as 100, as
        // does any width outside 10 to 1000.
        if (width < 10 || width > 1000)
            width = 100;
        // For a hidden column the header keeps this width until the column is shown; setting it
        // does not reveal the column.
        setColumnWidth(column, width);
    }
}

void AssetTableView::setVisibleColumns(int mask)
{
    // Bit n stands for column n: the mask 12 (4 + 8) shows columns 2 and 3, name and description,
    // and hides the others. visibleColumns builds the same mask, so its result can be passed back
    // here.
    for (int column = 0; column < AssetQueryModel::ColumnCount; ++column)
        setColumnHidden(column, (mask & (1 << column)) == 0);
}

int AssetTableView::visibleColumns() const
{
    int mask = 0;
    for (int column = 0; column < AssetQueryModel::ColumnCount; ++column) {
        if (!isColumnHidden(column))
            mask |= 1 << column;
    }
    return mask;
}

bool AssetTableView::isSearchView() const
{
    return m_search;
}

void AssetTableView::hideIdAndDeletedLocation(bool showDeletedLocation)
{
    // Touches these two columns alone, so a choice made with setVisibleColumns survives for the
    // others when a new list is shown.
    setColumnHidden(AssetQueryModel::IdColumn, true);
    setColumnHidden(AssetQueryModel::DeletedLocationColumn, !showDeletedLocation);
}

void AssetTableView::showLocationAssets(int locationId)
{
    if (m_model)
        m_model->selectLocationAssets(locationId);
    hideIdAndDeletedLocation();
    onUpdateTranslations();
    fitColumnsIntoFreeRoom(this);
    // From here on a refresh repeats the model's current statement instead of the remembered
    // search.
    m_search = false;
    startNewList();
}

void AssetTableView::showSiteAssets(int siteId)
{
    if (m_model)
        m_model->selectSiteAssets(siteId);
    hideIdAndDeletedLocation();
    onUpdateTranslations();
    fitColumnsIntoFreeRoom(this);
    m_search = false;
    startNewList();
}

void AssetTableView::showClientAssets(int clientId)
{
    if (m_model)
        m_model->selectClientAssets(clientId);
    hideIdAndDeletedLocation();
    onUpdateTranslations();
    fitColumnsIntoFreeRoom(this);
    m_search = false;
    startNewList();
}

void AssetTableView::showAllAssets()
{
    if (m_model)
        m_model->selectAllAssets();
    hideIdAndDeletedLocation();
    onUpdateTranslations();
    fitColumnsIntoFreeRoom(this);
    m_search = false;
    startNewList();
}

void AssetTableView::showRecycledAssets()
{
    if (m_model)
        m_model->selectRecycledAssets();
    // The recycle bin is the one view that asks for the deleted location column.
    hideIdAndDeletedLocation(true);
    onUpdateTranslations();
    fitColumnsIntoFreeRoom(this);
    m_search = false;
    startNewList();
}

void AssetTableView::showSearchResults(const SearchFields& fields)
{
    runSearch(fields);
    startNewList();
}

// Kept apart from startNewList because rerunKeepingChoice repeats a search through it too, and
// must neither jump to the first row nor report a new list. The criteria are remembered for that
// repeat.
void AssetTableView::runSearch(const SearchFields& fields)
{
    m_searchFields = fields;
    if (m_model)
        m_model->selectSearchResults(fields);
    hideIdAndDeletedLocation();
    onUpdateTranslations();
    fitColumnsIntoFreeRoom(this);
    m_search = true;
}

void AssetTableView::startNewList()
{
    // The model's reset dropped the selection and the current row, but not the scroll position:
    // a new list opens at its first row and its first column, the names in view.
    scrollToTop();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    emit listShown();
}

void AssetTableView::showOnlyNameAndDescription()
{
    for (int column = 0; column < AssetQueryModel::ColumnCount; ++column)
        setColumnHidden(column, column != AssetQueryModel::NameColumn && column != AssetQueryModel::DescriptionColumn);
    // In a table 1000 pixels wide the names get 300 and the descriptions 600, which leaves a tenth
    // free.
    setColumnWidth(AssetQueryModel::NameColumn, int(width() * 0.3));
    setColumnWidth(AssetQueryModel::DescriptionColumn, int(width() * 0.6));
}

void AssetTableView::showAllAssetsCompact()
{
    // listShown is emitted in here, before the other columns are hidden.
    showAllAssets();
    showOnlyNameAndDescription();
}

void AssetTableView::showAssetsByName(const QString& text)
{
    if (m_model)
        m_model->selectAssetsByName(text);
    onUpdateTranslations();
    showOnlyNameAndDescription();
}

void AssetTableView::refresh()
{
    if (!m_model)
        return;
    // False means that no chosen row was found again, so there is no row to keep in view.
    if (!rerunKeepingChoice())
        scrollToTop();
    emit listShown();
}

// Runs the current list again and selects the assets that were selected before, as far as they are
// still listed. Returns true if at least one was found; the view is then scrolled to the current
// row. The caller decides what to do otherwise.
bool AssetTableView::rerunKeepingChoice()
{
    // Ids are collected before the statement runs, because the model's reset drops the selection
    // and row numbers may shift. The set also counts an asset once when several ranges cover its
    // row.
    QSet<int> chosen;
    int currentId = 0;
    if (QItemSelectionModel* selection = selectionModel()) {
        for (const QItemSelectionRange& range : selection->selection())
            for (int row = range.top(); row <= range.bottom(); ++row)
                chosen.insert(m_model->index(row, AssetQueryModel::IdColumn).data().toInt());
        const QModelIndex current = selection->currentIndex();
        if (current.isValid())
            currentId = m_model->index(current.row(), AssetQueryModel::IdColumn).data().toInt();
    }
    if (m_search) {
        runSearch(m_searchFields);
    } else {
        m_model->rerun();
        fitColumnsIntoFreeRoom(this);
    }
    if (chosen.isEmpty() || !selectionModel())
        return false;

    // One pass, reading more rows only while a chosen asset is still to be found; rows found
    // one after another make one range.
    QItemSelection selection;
    const int lastColumn = m_model->columnCount() - 1;
    int runStart = -1;
    int firstRow = -1;
    int currentRow = -1;
    // Counts the chosen assets still to be found, so that the pass can stop at the last of them
    // instead of reading the list to its end.
    int left = chosen.size();
    int row = 0;
    // Closes the open run, if there is one; end is the row after its last. With rows 2, 3 and 5
    // chosen, row 4 closes the run 2 to 3, and the call after the loop, with row at 6, closes 5 to
    // 5.
    auto endRun = [&](int end) {
        if (runStart >= 0)
            selection.select(m_model->index(runStart, 0), m_model->index(end - 1, lastColumn));
        runStart = -1;
    };
    while (left > 0) {
        const int rows = m_model->rowCount();
        for (; row < rows && left > 0; ++row) {
            const int id = m_model->index(row, AssetQueryModel::IdColumn).data().toInt();
            if (!chosen.contains(id)) {
                endRun(row);
                continue;
            }
            --left;
            if (runStart < 0)
                runStart = row;
            if (firstRow < 0)
                firstRow = row;
            if (id == currentId)
                currentRow = row;
        }
        // Without this exit the loop would never end when a chosen asset has left the list.
        if (left == 0 || !m_model->canFetchMore())
            break;
        m_model->fetchMore();
    }
    // A run that reaches the last row examined is still open here; row already stands one past it.
    endRun(row);
    if (selection.isEmpty())
        return false;
    // The current asset was not among the chosen or is no longer listed: the first row found takes
    // its place.
    if (currentRow < 0)
        currentRow = firstRow;
    // Selecting all ranges in one call changes the selection once, not once per range.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves only the current index; a selecting flag would alter the selection just
    // restored.
    selectionModel()->setCurrentIndex(m_model->index(currentRow, AssetQueryModel::IdColumn),
                                      QItemSelectionModel::NoUpdate);
    scrollToRow(currentRow);
    return true;
}

void AssetTableView::scrollToRow(int row)
{
    // After a reset the layout may still be pending, and scrollTo needs the final row positions.
    // The name column is the target because the id column is normally hidden and a hidden cell
    // cannot be scrolled to.
    executeDelayedItemsLayout();
    scrollTo(m_model->index(row, AssetQueryModel::NameColumn));
}

void AssetTableView::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that the columns are fitted to the new size.
    QTableView::resizeEvent(event);
    // Room the table gained goes first to names and texts that were cut.
    fitColumnsIntoFreeRoom(this);
}

// Selects the row of the asset and scrolls to it. An id of 0 clears the selection, while an id
// that is not in the list leaves it as it was; assetUpdated relies on the latter.
void AssetTableView::selectAsset(int assetId)
{
    if (!m_model || !selectionModel())
        return;
    if (assetId == 0) {
        selectionModel()->clearSelection();
        return;
    }
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m_model->index(row, AssetQueryModel::IdColumn);
        if (index.data().toInt() == assetId) {
            // The index lies in the id column; the Rows flag extends the selection to the whole
            // row.
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollToRow(row);
            return;
        }
    }
}

void AssetTableView::assetAdded(int assetId)
{
    Q_UNUSED(assetId)
}

void AssetTableView::assetUpdated(int assetId)
{
    if (!m_model)
        return;
    // Taken before the rerun, since the index does not outlive the model's reset.
    const QModelIndex current = currentIndex();
    const int currentId = current.isValid() ? m_model->index(current.row(), AssetQueryModel::IdColumn).data().toInt() : 0;
    rerunKeepingChoice();
    // The asset just stored is the one to show; when the view does not list it, the current
    // row's asset stays selected.
    if (assetId > 0)
        selectAsset(assetId);
    // Reached with nothing selected, for instance when no row was selected before, only current.
    // If that asset has gone too, the search for it finds no row and nothing is selected.
    if (!selectionModel() || !selectionModel()->hasSelection())
        selectAsset(currentId);
}

void AssetTableView::assetsRemoved(const QList<int>& assetIds)
{
    // An id of 0 names no asset to show, so the rerun just keeps whatever remains of the
    // selection.
    if (!assetIds.isEmpty() && m_model && m_model->rowCount() > 0)
        assetUpdated(0);
}

void AssetTableView::assetsRestored(const QList<int>& assetIds)
{
    if (!assetIds.isEmpty() && m_model && m_model->rowCount() > 0)
        assetUpdated(0);
}

void AssetTableView::onUpdateTranslations()
{
    if (!m_model)
        return;
    // The order must be that of AssetQueryModel::Column, as the position is used as the column
    // number. The id column has an empty entry to keep the positions aligned, and the loop skips
    // it.
    const QString titles[AssetQueryModel::ColumnCount] = {
        QString(),
        tr("Status", "Whether the asset has passed or failed"),
        tr("Name", "The asset name (id)"),
        tr("Description", "A description of the asset"),
        tr("Last Test", "The date the last test was performed"),
        tr("Retest Date", "The scheduled retest date"),
        tr("Client", "The Client name"),
        tr("Site", "The Site name"),
        tr("Location", "The asset's location"),
        tr("Manufacturer", "The equipment manufacturer"),
        tr("Model", "Equipment model"),
        tr("Serial Number", "The Serial Number of the equipment"),
        tr("Service Code", "The Service Code of the equipment"),
        tr("Deleted Location", "The deleted location has the syntax client/site/location"),
    };
    for (int column = 1; column < AssetQueryModel::ColumnCount; ++column)
        m_model->setHeaderData(column, Qt::Horizontal, titles[column]);
}

void AssetTableView::showContextMenu(const QPoint& pos)
{
    // The position comes in coordinates of the viewport, not of the whole widget: mapping it from
    // the widget would shift the menu by the size of the headers.
    emit requestShowContextMenu(viewport()->mapToGlobal(pos));
}

// Returns the title line and then one line for each row, without line ends; the list is empty when
// there is no model. Columns follow the model's order, and the id is left out even when it is
// visible, because the loop starts at the status column.
QStringList AssetTableView::toCsv()
{
    QStringList lines;
    if (!m_model)
        return lines;
    const int mask = visibleColumns();
    QList<int> columns;
    QStringList titles;
    for (int column = AssetQueryModel::StatusColumn; column < AssetQueryModel::ColumnCount; ++column) {
        if (mask & (1 << column)) {
            columns.append(column);
            titles.append(m_model->headerData(column, Qt::Horizontal).toString());
        }
    }
    lines.append(titles.join(QLatin1Char(',')));

    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        QStringList fields;
        for (int column : qAsConst(columns)) {
            QString text = m_model->index(row, column).data(Qt::DisplayRole).toString();
            switch (column) {
            case AssetQueryModel::StatusColumn:
                // Only these two values are put into words; any other status is written as the
                // model gives it.
                if (text == QLatin1String("1"))
                    //: Asset-list file: status of an asset whose latest test passed
                    text = tr("Pass");
                else if (text == QLatin1String("2"))
                    //: Asset-list file: status of an asset whose latest test failed
                    text = tr("Fail");
                break;
            case AssetQueryModel::LastTestColumn:
            case AssetQueryModel::RetestDateColumn:
                // A date, not the text said instead of one.
                if (text.size() > 7 && text.at(0).isDigit()) {
                    // A text of the form yyyy-MM-dd hh:mm first becomes yyyyMMdd hh:mm, and the
                    // cut to 8 characters then leaves yyyyMMdd.
                    text.remove(QLatin1Char('-'));
                    if (text.size() > 7)
                        text.truncate(8);
                }
                break;
            default:
                // Quoted, like every text column: a comma in a deleted location would
                // otherwise shift the fields after it.
                text.replace(QLatin1Char('"'), QLatin1String("\"\""));
                // The outer quotes come after the doubling, or they would be doubled as well: 5"
                // hose becomes "5"" hose".
                text = QLatin1Char('"') + text + QLatin1Char('"');
                break;
            }
            fields.append(text);
        }
        lines.append(fields.join(QLatin1Char(',')));
    }
    return lines;
}
