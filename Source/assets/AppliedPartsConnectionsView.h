#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QRect>
#include <QSize>

// The tester's connections as a grid of numbered, rounded boxes, filled with the colour of the
// row (applied part) that occupies each one, grey when free; the boxes of the selected row are
// outlined more heavily. A row occupies as many connections, in row order, as its count column
// says; connections run down the grid's columns. Clicking a box selects its row.
class AppliedPartsConnectionsView : public QAbstractItemView
{
    Q_OBJECT
public:
    // One drawn connection: the row occupying it (-1 when free) and its rectangle in viewport
    // coordinates.
    struct ConnectionBox
    {
        int row;
        QRect rect;
    };

    explicit AppliedPartsConnectionsView(QWidget* parent = nullptr);
    ~AppliedPartsConnectionsView() override;

    // The model column holding each row's number of connections, the grid (columns by rows of
    // connection cells) and the size of a drawn box.
    void setGrid(int countColumn, const QSize& grid, const QSize& boxSize);
    // The boxes in connection order: the connections the rows occupy, then the free ones up to
    // the grid's size.
    QList<ConnectionBox> connectionBoxes() const;

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Column 0 of the row occupying the connection whose cell holds the point (the whole cell,
    // not only its box); invalid for a free connection or outside the grid.
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

public slots:
    void layoutChanged();
    void cacheBoxes();

protected:
    void paintEvent(QPaintEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    // Selects the whole row of the box that contains the rectangle, and only it; a rectangle
    // in no box clears the selection.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

private:
    // Cell size and box offset from the view's current size; false when there is no grid.
    bool geometry(QSize& cell, QPoint& offset) const;
    int connectionsOf(int row) const;

    int m_countColumn;
    QSize m_grid;
    QSize m_boxSize;
    QList<ConnectionBox> m_boxes;
    QList<QMetaObject::Connection> m_modelConnections;
};
