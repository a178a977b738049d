#include "assets/AssetQueryModel.h"

#include "database/SqlQuery.h"
#include "testerdata/StatusString.h"

#include <QSqlRecord>

namespace {

const char* const Expressions[AssetQueryModel::ColumnCount] = {
    "a.Id", "rs.OverallResult", "a.Name", "a.Description", "rs.Date", "a.RetestDate", "c.Name",
    "s.Name", "l.Name", "e.Manufacturer", "e.Model", "e.SerialNo", "a.ServiceCode", "a.DeletedLocation"};

} // namespace

AssetQueryModel::AssetQueryModel()
    : QSqlQueryModel(nullptr)
    , m_sortColumn(-1)
    , m_sortOrder(Qt::AscendingOrder)
{
}

AssetQueryModel::~AssetQueryModel() = default;

QString AssetQueryModel::baseStatement()
{
    return QStringLiteral(
        "SELECT a.Id,rs.OverallResult,a.Name,a.Description,rs.Date,a.RetestDate, "
        "c.Name,s.Name,l.Name,e.Manufacturer,e.Model,e.SerialNo,a.ServiceCode,a.DeletedLocation "
        "FROM Asset a "
        "LEFT JOIN ResultSet rs ON a.LatestResultSetId=rs.Id "
        "LEFT JOIN Location l ON a.LocationId=l.Id "
        "LEFT JOIN Site s ON s.Id=l.SiteId "
        "LEFT JOIN Client c ON c.Id=s.ClientId "
        "LEFT JOIN Equipment e ON e.Id=a.EquipmentId ");
}

QString AssetQueryModel::columnExpression(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(Expressions[column]) : QString();
}

QVariant AssetQueryModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole) {
        if (index.column() == StatusColumn)
            return Zv::StatusString::toString(QSqlQueryModel::data(index, Qt::DisplayRole).toInt());
        return QString();
    }
    return QSqlQueryModel::data(index, role);
}

void AssetQueryModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    rerun();
}

void AssetQueryModel::applySort(QString& statement) const
{
    if (m_sortColumn < 0 || m_sortColumn >= ColumnCount)
        return;
    const int orderBy = statement.indexOf(QLatin1String(" ORDER BY"));
    if (orderBy >= 0)
        statement.truncate(orderBy);
    statement += QStringLiteral(" ORDER BY %1 %2")
                     .arg(columnExpression(m_sortColumn), m_sortOrder == Qt::DescendingOrder ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

void AssetQueryModel::rerun()
{
    const QSqlQuery current = query();
    QString statement = current.lastQuery();
    if (statement.isEmpty())
        return;
    applySort(statement);
    SqlQuery again;
    again.prepare(statement);
    const int values = current.boundValues().size();
    for (int i = 0; i < values; ++i)
        again.bindValue(i, current.boundValue(i));
    again.exec();
    setQuery(again);
}

void AssetQueryModel::fetchAll()
{
    while (canFetchMore())
        fetchMore();
}

int AssetQueryModel::sortColumn() const
{
    return m_sortColumn;
}

Qt::SortOrder AssetQueryModel::sortOrder() const
{
    return m_sortOrder;
}
