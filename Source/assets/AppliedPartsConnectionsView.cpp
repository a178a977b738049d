/*
 * Draws the connections that the model's rows occupy as a grid of boxes and turns clicks on them
 * into row selections. cacheBoxes walks the rows, places their connections one after another and
 * keeps the rectangles in m_boxes, which painting and selecting read. indexAt and visualRect
 * repeat the same walk on the model itself, so the three must agree on the order. setGrid, model
 * resets, data changes, row moves and layout changes each rebuild the cache.
 */
#include "assets/AppliedPartsConnectionsView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// A position in the grid, stepping down the grid's columns.
struct GridPosition
{
    int column = 0;
    int row = 0;

    // Wraps as often as needed: with 5 grid rows, 7 steps from row 3 give 10, which ends as row 0
    // two columns on. gridRows must be above 0 or the loop would not end; callers check this
    // through geometry().
    void advance(int steps, int gridRows)
    {
        row += steps;
        while (row >= gridRows) {
            row -= gridRows;
            ++column;
        }
    }
};

} // namespace

AppliedPartsConnectionsView::AppliedPartsConnectionsView(QWidget* parent)
    : QAbstractItemView(parent)
    , m_countColumn(-1)
{
    // The cells are sized to fit the view, so there is nothing to scroll; both offsets are 0 and
    // scrollTo is empty.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

AppliedPartsConnectionsView::~AppliedPartsConnectionsView() = default;

void AppliedPartsConnectionsView::setGrid(int countColumn, const QSize& grid, const QSize& boxSize)
{
    m_countColumn = countColumn;
    m_grid = grid;
    m_boxSize = boxSize;
    cacheBoxes();
}

QList<AppliedPartsConnectionsView::ConnectionBox> AppliedPartsConnectionsView::connectionBoxes() const
{
    return m_boxes;
}

void AppliedPartsConnectionsView::setModel(QAbstractItemModel* newModel)
{
    if (newModel == model())
        return;
    // The base class drops only its own connections to the old model. These are cut here, or the
    // old model would go on triggering rebuilds.
    for (const QMetaObject::Connection& connection : qAsConst(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    if (newModel) {
        m_modelConnections << connect(newModel, &QAbstractItemModel::layoutChanged, this,
                                      &AppliedPartsConnectionsView::layoutChanged);
        // A moved row takes its connections along: the boxes show their new owners at once.
        m_modelConnections << connect(newModel, &QAbstractItemModel::rowsMoved, this,
                                      &AppliedPartsConnectionsView::cacheBoxes);
    }
    // The base class ends by calling reset(), which fills the cache for the new model.
    QAbstractItemView::setModel(newModel);
}

void AppliedPartsConnectionsView::layoutChanged()
{
    cacheBoxes();
}

bool AppliedPartsConnectionsView::geometry(QSize& cell, QPoint& offset) const
{
    if (m_grid.width() <= 0 || m_grid.height() <= 0)
        return false;
    // Whole-pixel division leaves any remainder unused at the right and bottom. A view 205 wide
    // with 2 columns has cells of 102, and a box of 80 starts 11 pixels into its cell.
    cell = QSize(width() / m_grid.width(), height() / m_grid.height());
    offset = QPoint((cell.width() - m_boxSize.width()) >> 1, (cell.height() - m_boxSize.height()) >> 1);
    return true;
}

int AppliedPartsConnectionsView::connectionsOf(int row) const
{
    // A negative, missing or non-numeric count is taken as 0, so the walks over the rows never
    // step backwards.
    return qMax(0, model()->index(row, m_countColumn, rootIndex()).data(Qt::DisplayRole).toInt());
}

void AppliedPartsConnectionsView::cacheBoxes()
{
    if (!model())
        return;
    // Cleared before the grid is checked, so that without a grid no old boxes remain.
    m_boxes.clear();
    QSize cell;
    QPoint offset;
    if (geometry(cell, offset)) {
        const auto boxAt = [&](const GridPosition& at) {
            return QRect(cell.width() * at.column + offset.x(), cell.height() * at.row + offset.y(), m_boxSize.width(),
                         m_boxSize.height());
        };
        GridPosition at;
        const int rows = model()->rowCount(rootIndex());
        for (int row = 0; row < rows; ++row) {
            // In a grid of 2 columns by 5 rows, counts of 3 and 4 give the first part rows 0 to 2
            // of column 0, and the second part rows 3 and 4 there plus rows 0 and 1 of column 1.
            // Three free boxes follow.
            for (int n = connectionsOf(row); n > 0; --n) {
                m_boxes.append({row, boxAt(at)});
                at.advance(1, m_grid.height());
            }
        }
        while (m_boxes.size() < m_grid.width() * m_grid.height()) {
            m_boxes.append({-1, boxAt(at)});
            at.advance(1, m_grid.height());
        }
    }
    viewport()->update();
}

QModelIndex AppliedPartsConnectionsView::indexAt(const QPoint& point) const
{
    QSize cell;
    QPoint offset;
    // An empty cell, from a view with fewer pixels than grid columns or rows, would divide by zero
    // below. Negative points are refused because division rounds towards zero and would put them
    // in the first cell.
    if (!model() || !geometry(cell, offset) || cell.isEmpty() || point.x() < 0 || point.y() < 0)
        return QModelIndex();
    const int column = point.x() / cell.width();
    const int gridRow = point.y() / cell.height();
    if (column >= m_grid.width() || gridRow >= m_grid.height())
        return QModelIndex();
    // The connection in that cell, counted from 0, and the row that occupies it.
    const int connection = column * m_grid.height() + gridRow;
    int first = 0;
    const int rows = model()->rowCount(rootIndex());
    for (int row = 0; row < rows; ++row) {
        // After the addition this is one past the row's last connection. With counts 3 and 4,
        // connection 5 is not below 3 but is below 7, so row 1 is returned. A row without
        // connections leaves the sum unchanged and is never hit.
        first += connectionsOf(row);
        if (connection < first)
            return model()->index(row, 0, rootIndex());
    }
    return QModelIndex();
}

QRect AppliedPartsConnectionsView::visualRect(const QModelIndex& index) const
{
    QSize cell;
    QPoint offset;
    if (!model() || !index.isValid() || !geometry(cell, offset))
        return QRect();
    GridPosition at;
    const int rows = model()->rowCount(rootIndex());
    for (int row = 0; row < rows; ++row) {
        // Only the cell of the row's first connection is returned, however many it occupies. A row
        // without connections gets the cell where the next one starts.
        if (row == index.row())
            return QRect(cell.width() * at.column, cell.height() * at.row, cell.width(), cell.height());
        at.advance(connectionsOf(row), m_grid.height());
    }
    return QRect();
}

void AppliedPartsConnectionsView::scrollTo(const QModelIndex&, ScrollHint)
{
}

void AppliedPartsConnectionsView::reset()
{
    QAbstractItemView::reset();
    cacheBoxes();
}

void AppliedPartsConnectionsView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                              const QVector<int>& roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    cacheBoxes();
}

void AppliedPartsConnectionsView::selectionChanged(const QItemSelection&, const QItemSelection&)
{
    // Selection changes only the outlines, so a repaint is enough and the boxes stay as cached.
    viewport()->update();
}

QModelIndex AppliedPartsConnectionsView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // An invalid index gives the base class nowhere to move, so the arrow keys do not change the
    // current row.
    return QModelIndex();
}

int AppliedPartsConnectionsView::horizontalOffset() const
{
    return 0;
}

int AppliedPartsConnectionsView::verticalOffset() const
{
    return 0;
}

bool AppliedPartsConnectionsView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void AppliedPartsConnectionsView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags)
{
    if (!model() || !selectionModel())
        return;
    QItemSelection selection;
    const int lastColumn = model()->columnCount(rootIndex()) - 1;
    for (const ConnectionBox& box : qAsConst(m_boxes)) {
        // All columns are selected because paintEvent asks isRowSelected, which is true only when
        // the entire row is.
        if (box.row >= 0 && box.rect.contains(rect))
            selection.select(model()->index(box.row, 0, rootIndex()), model()->index(box.row, lastColumn, rootIndex()));
    }
    // The flags passed in are ignored, so Ctrl or Shift cannot extend the selection.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QRegion AppliedPartsConnectionsView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    if (!model())
        return region;
    for (const ConnectionBox& box : m_boxes) {
        if (box.row < 0)
            continue;
        for (const QModelIndex& index : selection.indexes()) {
            if (index.row() == box.row) {
                region += box.rect;
                // The selection holds an index for each column of a row; one match is enough to
                // add the box.
                break;
            }
        }
    }
    return region;
}

void AppliedPartsConnectionsView::paintEvent(QPaintEvent*)
{
    if (!model())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Counts the parts coloured so far, not model rows, so a row without connections uses up no
    // hue.
    int colours = 0;
    int colouredRow = -1;
    QBrush partBrush;
    for (int p = 0; p < m_boxes.size(); ++p) {
        const ConnectionBox& box = m_boxes.at(p);
        const bool free = box.row < 0;
        const bool selected = !free && selectionModel() && selectionModel()->isRowSelected(box.row, rootIndex());
        painter.setPen(QPen(QBrush(free ? QColor(Qt::gray) : QColor(Qt::black)), selected ? 2.0 : 1.0, Qt::SolidLine,
                            Qt::SquareCap, Qt::BevelJoin));
        if (free) {
            painter.setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
        } else {
            // A row's boxes lie next to each other in m_boxes, so a new brush is needed only when
            // the row changes.
            if (box.row != colouredRow) {
                // Hues 0, 160, 65, 225, 130, …: neighbouring parts far apart on the colour wheel.
                partBrush = QBrush(QColor::fromHsv((colours * 160) % 255, 255, 255, 255), Qt::SolidPattern);
                ++colours;
                colouredRow = box.row;
            }
            painter.setBrush(partBrush);
        }
        painter.drawRoundedRect(box.rect, 5.0, 5.0, Qt::AbsoluteSize);
        painter.drawText(box.rect, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("%1").arg(p + 1));
    }
}
