/*
 * Offers the reference graphs of the database as a table in which one row is picked as the upper
 * limit curve and another as the lower. The constructor reads the rows once and puts two columns
 * before the query's own; these hold no data but are drawn from the two chosen row numbers. Clicks
 * reach setData through cellClicked and move those numbers, and the getters read the chosen rows'
 * values back from the query.
 */
#include "results/RefGraphLimitsChooserModel.h"

#include "database/WindowRead.h"

#include <QSqlError>
#include <QSqlQuery>

RefGraphLimitsChooserModel::RefGraphLimitsChooserModel(QObject* parent, const QSqlDatabase& db)
    : QSqlQueryModel(parent)
{
    //: What could not be read when another program holds the database
    m_refused = WindowRead::run(db, tr("the reference graphs"), [this, &db]() {
                    setQuery(QStringLiteral("SELECT Name, NumPoints, Points FROM RefGraphs"), db);
                    // Every row at once: the table is read this one time.
                    while (canFetchMore())
                        fetchMore();
                    // Checked after the fetching, so that an error noted by then counts as well as
                    // one from setQuery.
                    return !lastError().isValid();
                })
        == WindowRead::Refused;
    // Has to follow setQuery, which lays out the columns anew from its result. The query's Name
    // moves from column 0 to 2.
    insertColumns(0, 2);
}

bool RefGraphLimitsChooserModel::readRefused() const
{
    return m_refused;
}

int RefGraphLimitsChooserModel::rowCount(const QModelIndex& parent) const
{
    return QSqlQueryModel::rowCount(parent);
}

int RefGraphLimitsChooserModel::columnCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has no columns.
    if (parent.isValid())
        return 0;
    return QSqlQueryModel::columnCount(parent);
}

QVariant RefGraphLimitsChooserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (index.column() > LowerColumn)
        return QSqlQueryModel::data(index, role);
    const bool upper = index.column() == UpperColumn && index.row() == m_upperRow;
    const bool lower = index.column() == LowerColumn && index.row() == m_lowerRow;
    switch (role) {
    case Qt::DisplayRole:
        if (upper)
            //: The row chosen as the upper limit curve
            return tr("Upper");
        if (lower)
            //: The row chosen as the lower limit curve
            return tr("Lower");
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::CheckStateRole:
        return upper || lower ? QVariant(int(Qt::Checked)) : QVariant();
    default:
        return QVariant();
    }
}

bool RefGraphLimitsChooserModel::setData(const QModelIndex& index, const QVariant&, int)
{
    if (!index.isValid())
        return true;
    const int row = index.row();
    // A click on the cell already chosen keeps the choice and signals nothing; a choice can be
    // moved but not cleared here.
    if ((index.column() == UpperColumn && row == m_upperRow) || (index.column() == LowerColumn && row == m_lowerRow))
        return true;
    // One row can't be both limits: with upper at 2 and lower at 5, a click on upper in row 5
    // changes nothing until lower has moved elsewhere.
    if (index.column() == UpperColumn && row != m_lowerRow)
        m_upperRow = row;
    else if (index.column() == LowerColumn && row != m_upperRow)
        m_lowerRow = row;
    emit dataChanged(index, index);
    // The row that lost the mark changes too, but dataChanged names just the clicked cell; this
    // has views draw the rest again.
    emit layoutChanged();
    return true;
}

QVariant RefGraphLimitsChooserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case UpperColumn:
        //: Column choosing the upper limit curve
        return tr("Upper Limit");
    case LowerColumn:
        //: Column choosing the lower limit curve
        return tr("Lower Limit");
    case NameColumn:
        //: Column of a reference graph's name
        return tr("Name");
    case NumPointsColumn:
        //: Column of a reference graph's point count
        return tr("# Points");
    case PointsColumn:
        //: Column of a reference graph's points
        return tr("Points");
    default:
        return QVariant();
    }
}

// Cells are neither editable nor checkable by the user, so a view does not toggle the check mark
// itself.
Qt::ItemFlags RefGraphLimitsChooserModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void RefGraphLimitsChooserModel::cellClicked(const QModelIndex& index)
{
    if (index.column() == UpperColumn || index.column() == LowerColumn)
        setData(index, QVariant(), Qt::DisplayRole);
}

// Takes the model's column numbers and asks the base class, which allows for the two inserted
// columns. A negative row, meaning no choice, gives an invalid value, which the getters below turn
// into 0 or an empty string.
QVariant RefGraphLimitsChooserModel::chosenValue(int row, int column) const
{
    return row < 0 ? QVariant() : QSqlQueryModel::data(index(row, column), Qt::DisplayRole);
}

bool RefGraphLimitsChooserModel::selectionComplete() const
{
    // Tests that both rows yield a value, not that the text in it is usable as points.
    return chosenValue(m_upperRow, PointsColumn).isValid() && chosenValue(m_lowerRow, PointsColumn).isValid();
}

int RefGraphLimitsChooserModel::upperNumPoints() const
{
    return chosenValue(m_upperRow, NumPointsColumn).toInt();
}

int RefGraphLimitsChooserModel::lowerNumPoints() const
{
    return chosenValue(m_lowerRow, NumPointsColumn).toInt();
}

QString RefGraphLimitsChooserModel::upperPoints() const
{
    return chosenValue(m_upperRow, PointsColumn).toString();
}

QString RefGraphLimitsChooserModel::lowerPoints() const
{
    return chosenValue(m_lowerRow, PointsColumn).toString();
}
