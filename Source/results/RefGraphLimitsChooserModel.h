#pragma once

#include <QPersistentModelIndex>
#include <QSqlQueryModel>

// The reference graphs (name, point count, points), read once, with two choice columns in
// front: the row ticked as the upper limit and the row ticked as the lower limit. A click on a
// choice cell moves that choice to its row, unless the row holds the other choice.
class RefGraphLimitsChooserModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    enum Column { UpperColumn, LowerColumn, NameColumn, NumPointsColumn, PointsColumn };

    // Reads the graphs as a window's read (WindowRead).
    RefGraphLimitsChooserModel(QObject* parent, const QSqlDatabase& db);
    // Whether the read was refused because another program held the file (the user was told).
    bool readRefused() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Moves a choice (value and role are not used); always true.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // True when both an upper and a lower row are chosen.
    bool selectionComplete() const;
    // The chosen rows' point counts and points; 0 and empty without a choice.
    int upperNumPoints() const;
    int lowerNumPoints() const;
    QString upperPoints() const;
    QString lowerPoints() const;
    int upperRow() const { return m_upperRow; }
    int lowerRow() const { return m_lowerRow; }

public slots:
    // A click on a choice cell chooses its row; clicks elsewhere do nothing.
    void cellClicked(const QModelIndex& index);

private:
    bool m_refused = false;
    QVariant chosenValue(int row, int column) const;

    int m_upperRow = -1;
    int m_lowerRow = -1;
};
