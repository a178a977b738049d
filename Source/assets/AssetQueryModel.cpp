/*
 * Feeds the asset table: a view or search becomes a WHERE clause on one shared SELECT, and the
 * result is read into memory whole. selectView() joins clause, sort order and bound values, and
 * passes the executed query to setQuery(). From there the rows come from m_rows when the query can
 * be attached to it, otherwise from the QSqlQueryModel base class, and each accessor asks
 * m_rows.isAttached() which of the two to use. The chosen sort column outlives a change of view,
 * and sort() runs the current statement again with a new ORDER BY.
 */
#include "assets/AssetQueryModel.h"

#include "assets/SearchFields.h"
#include "database/Database.h"
#include "database/SqlQuery.h"
#include "testerdata/StatusString.h"

#include <QCoreApplication>
#include <QSqlRecord>

namespace {

// An asset without a re-test period has no test scheduled, whatever date an earlier period left
// stored: the details pane says so, and the table shows no date for it either.
#define ASSET_RETEST_DATE "CASE WHEN a.RetestPeriod>0 THEN a.RetestDate END"

// The entries stand in the same order as the fields of baseStatement(), since a column number
// picks both the field shown and the expression sorted by. A column inserted in one must go to the
// same place in the other.
const char* const Expressions[AssetQueryModel::ColumnCount] = {
    "a.Id", "rs.OverallResult", "a.Name", "a.Description", "rs.Date", ASSET_RETEST_DATE, "c.Name",
    "s.Name", "l.Name", "e.Manufacturer", "e.Model", "e.SerialNo", "a.ServiceCode", "a.DeletedLocation"};

} // namespace

// Sort column -1 means no ORDER BY is added until sort() names a column.
AssetQueryModel::AssetQueryModel()
    : QSqlQueryModel(nullptr)
    , m_shownRows(0)
    , m_sortColumn(-1)
    , m_sortOrder(Qt::AscendingOrder)
{
}

AssetQueryModel::~AssetQueryModel() = default;

QString AssetQueryModel::baseStatement()
{
    // The outer joins keep an asset that has no result set, location or equipment; its fields from
    // those tables are NULL. c.Id comes last, behind the fields that have an entry in Expressions,
    // so that it moves no column. The text ends in a space, so a clause can start directly with
    // WHERE.
    return QStringLiteral(
        "SELECT a.Id,rs.OverallResult,a.Name,a.Description,rs.Date," ASSET_RETEST_DATE ", "
        "c.Name,s.Name,l.Name,e.Manufacturer,e.Model,e.SerialNo,a.ServiceCode,a.DeletedLocation,c.Id "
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

int AssetQueryModel::shownColumns(int fields)
{
    // The statement has 15 fields, one more than Expressions lists: the cap keeps the trailing
    // c.Id out of the table, where data() still reaches it for ClientIdRole.
    return qMin(fields, int(ColumnCount));
}

const QSet<int>& AssetQueryModel::infusionAssets() const
{
    // Read on first demand and kept until setQuery() or clear() drops it, so asking for the role
    // on many rows costs one database read. Without a current database an empty set is kept.
    if (!m_infusionAssets) {
        Database* database = currentDatabase();
        m_infusionAssets = database ? database->assetIdsWithResultsOfType(InfusionTesterType) : QSet<int>();
    }
    return *m_infusionAssets;
}

void AssetQueryModel::setQuery(const QSqlQuery& query)
{
    // Results may have been stored since the last list, so the set is read anew after every change
    // of statement, a sort included.
    m_infusionAssets.reset();
    if (!SqliteQueryRows::canAttach(query)) {
        // Rows of an earlier attached query must go first: while m_rows is attached, the accessors
        // would ignore the base class's new query.
        if (m_rows.isAttached()) {
            beginResetModel();
            m_rows.clear();
            m_shownRows = 0;
            endResetModel();
        }
        QSqlQueryModel::setQuery(query);
        // The whole list, as on SQLite: a selection and the last row reach every asset.
        while (QSqlQueryModel::canFetchMore())
            QSqlQueryModel::fetchMore();
        return;
    }
    // Taken before anything is cleared or attached, as both change what columnCount() answers. On
    // a first list it goes from 0 to the full count and two resets follow; from one view to the
    // next the count is equal and one reset is enough.
    const int columnsBefore = columnCount();
    // The query model's own rows, from another driver's statement, go first.
    if (!m_rows.isAttached() && !QSqlQueryModel::query().lastQuery().isEmpty())
        QSqlQueryModel::clear();
    beginResetModel();
    m_rows.attach(query);
    if (shownColumns(m_rows.columnCount()) != columnsBefore) {
        // A table view lays out new columns at once and measures every row heading it holds by
        // then, a measurement its next layout makes again once more rows are read: new columns
        // come on their own, and the rows in a reset of their own.
        m_shownRows = 0;
        endResetModel();
        beginResetModel();
    }
    // Every row at once, the statement finished after the last: no read lock stays on the file
    // while the table is shown, so that another connection (a download's worker, a second copy
    // of the program) can store its work, and the rows are the whole list.
    m_rows.fetch(-1);
    // rowCount() answers from this number, not from m_rows, so the rows appear only once all are
    // read.
    m_shownRows = m_rows.rowCount();
    endResetModel();
}

QSqlQuery AssetQueryModel::query() const
{
    return m_rows.isAttached() ? m_rows.query() : QSqlQueryModel::query();
}

QVariant AssetQueryModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole) {
        if (index.column() == StatusColumn)
            return Zv::StatusString::toString(data(index, Qt::DisplayRole).toInt());
        return QString();
    }
    // Answered for the whole row, whichever column the index has.
    if (role == ClientIdRole || role == InfusionResultsRole) {
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        if (role == InfusionResultsRole)
            return infusionAssets().contains(data(this->index(index.row(), IdColumn)).toInt());
        // An asset without a place has a NULL client id, which toInt() turns into 0; AssetManager
        // leaves 0 out of its count per client.
        return (m_rows.isAttached() ? m_rows.value(index.row(), ClientIdField)
                                    : QSqlQueryModel::record(index.row()).value(ClientIdField))
            .toInt();
    }
    QVariant value;
    // Attached rows have values for the display and edit roles only; other roles get an invalid
    // QVariant.
    if (!m_rows.isAttached())
        value = QSqlQueryModel::data(index, role);
    else if (index.isValid() && index.row() < m_shownRows && (role == Qt::DisplayRole || role == Qt::EditRole))
        value = m_rows.value(index.row(), index.column());
    // A tested asset without a re-test date has no re-test period: as the details pane says.
    if (role == Qt::DisplayRole && index.column() == RetestDateColumn && value.isNull()
        && !data(index.siblingAtColumn(LastTestColumn), Qt::DisplayRole).isNull())
        return noTestScheduledText();
    return value;
}

QString AssetQueryModel::noTestScheduledText()
{
    // The context is that of the details tab, so both places look up the same translation.
    return QCoreApplication::translate("AssetDetailsTab", "No Test Scheduled", "Shown when there is no scheduled test");
}

int AssetQueryModel::rowCount(const QModelIndex& parent) const
{
    if (!m_rows.isAttached())
        return QSqlQueryModel::rowCount(parent);
    return parent.isValid() ? 0 : m_shownRows;
}

int AssetQueryModel::columnCount(const QModelIndex& parent) const
{
    if (!m_rows.isAttached())
        return shownColumns(QSqlQueryModel::columnCount(parent));
    return parent.isValid() ? 0 : shownColumns(m_rows.columnCount());
}

QVariant AssetQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class knows no columns of an attached query, so the titles come from m_titles, and
    // a section without one shows the field's name.
    if (!m_rows.isAttached() || orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QSqlQueryModel::headerData(section, orientation, role);
    const QVariant title = m_titles.value(section);
    return title.isValid() ? title : QVariant(m_rows.columnName(section));
}

bool AssetQueryModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // The base class refuses a negative section or one past the last column, so the index into
    // m_titles below is valid. Titles are kept in both places, as either may serve headerData().
    if (!QSqlQueryModel::setHeaderData(section, orientation, value, role))
        return false;
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        if (m_titles.size() <= section)
            m_titles.resize(section + 1);
        m_titles[section] = value;
    }
    return true;
}

bool AssetQueryModel::canFetchMore(const QModelIndex& parent) const
{
    if (!m_rows.isAttached())
        return QSqlQueryModel::canFetchMore(parent);
    // setQuery() has already read every row.
    return false;
}

void AssetQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!m_rows.isAttached())
        QSqlQueryModel::fetchMore(parent);
}

void AssetQueryModel::clear()
{
    // Titles go too, unlike in setQuery(), but the sort column stays and applies to the next view.
    m_infusionAssets.reset();
    beginResetModel();
    m_rows.clear();
    m_shownRows = 0;
    m_titles.clear();
    endResetModel();
    QSqlQueryModel::clear();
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
    // An order from an earlier sort is cut off first. With column 2, " ORDER BY a.Name ASC"
    // becomes " ORDER BY a.Name DESC" instead of gaining a second ORDER BY. Search texts are
    // bound, never part of the statement, so they cannot be mistaken for it.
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
    // The text holds placeholders such as :Name, not their values, so the old query is handed over
    // with it.
    setQuery(SqlQuery::runAgain(current, statement));
}


int AssetQueryModel::sortColumn() const
{
    return m_sortColumn;
}

Qt::SortOrder AssetQueryModel::sortOrder() const
{
    return m_sortOrder;
}

void AssetQueryModel::selectView(const QString& clause, const QVariantMap& values)
{
    // The order has to be added before prepare(), and the values bound after it. A current
    // database is required.
    QString statement = baseStatement() + clause;
    applySort(statement);
    SqlQuery query(currentDatabase()->connection());
    query.prepare(statement);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(it.key(), it.value());
    query.execOrReport();
    setQuery(query);
}

void AssetQueryModel::selectLocationAssets(int locationId)
{
    selectView(QStringLiteral("WHERE a.DeletedLocation IS NULL AND a.LocationId=") + QString::number(locationId));
}

void AssetQueryModel::selectSiteAssets(int siteId)
{
    selectView(QStringLiteral("WHERE a.DeletedLocation IS NULL AND l.SiteId=") + QString::number(siteId));
}

void AssetQueryModel::selectClientAssets(int clientId)
{
    // Assets without a location drop out here, as their s.ClientId is NULL and equals no id.
    selectView(QStringLiteral("WHERE a.DeletedLocation IS NULL AND s.Id=l.SiteId AND l.Id=a.LocationId AND s.ClientId=")
               + QString::number(clientId));
}

void AssetQueryModel::selectAllAssets()
{
    selectView(QStringLiteral("WHERE DeletedLocation IS NULL"));
}

void AssetQueryModel::selectRecycledAssets()
{
    selectView(QStringLiteral("WHERE DeletedLocation IS NOT NULL"));
}

void AssetQueryModel::selectSearchResults(const SearchFields& fields)
{
    // The condition that is always true lets each further one start with AND, whichever fields are
    // filled in. DeletedLocation is not tested, so assets in the recycle bin are found too.
    QString clause = QStringLiteral("WHERE 1=1");
    QVariantMap values;
    const struct {
        const QString& text;
        const char* condition;
        const char* placeholder;
    } texts[] = {
        {fields.assetName, " AND a.Name LIKE :AssetName", ":AssetName"},
        {fields.description, " AND a.Description LIKE :Description", ":Description"},
        {fields.client, " AND c.Name LIKE :Client", ":Client"},
        {fields.site, " AND s.Name LIKE :Site", ":Site"},
        {fields.location, " AND l.Name LIKE :Location", ":Location"},
        {fields.manufacturer, " AND e.Manufacturer LIKE :Manufacturer", ":Manufacturer"},
        {fields.model, " AND e.Model LIKE :Model", ":Model"},
        {fields.serialNo, " AND e.SerialNo LIKE :SerialNo", ":SerialNo"},
        {fields.serviceCode, " AND a.ServiceCode LIKE :ServiceCode", ":ServiceCode"},
    };
    for (const auto& text : texts) {
        if (!text.text.isEmpty()) {
            clause += QLatin1String(text.condition);
            // The text is the LIKE pattern as it stands: "Pump%" finds "Pump 1", "Pump" does not.
            values.insert(QLatin1String(text.placeholder), text.text);
        }
    }
    // Both bounds are inclusive and each may be left out. An asset with RetestPeriod 0 yields NULL
    // here and matches neither, even if an old date is still stored.
    if (fields.retestDateFrom.isValid()) {
        clause += QLatin1String(" AND " ASSET_RETEST_DATE " >= :RetestDateFrom");
        values.insert(QStringLiteral(":RetestDateFrom"), SqlQuery::dateTimeText(fields.retestDateFrom));
    }
    if (fields.retestDateTo.isValid()) {
        clause += QLatin1String(" AND " ASSET_RETEST_DATE " <= :RetestDateTo");
        values.insert(QStringLiteral(":RetestDateTo"), SqlQuery::dateTimeText(fields.retestDateTo));
    }
    // -1 stands for any status; another value also excludes assets without a latest result set.
    if (fields.overallStatus != -1) {
        clause += QLatin1String(" AND rs.OverallResult=:OverallResult");
        values.insert(QStringLiteral(":OverallResult"), fields.overallStatus);
    }
    selectView(clause, values);
}

// Finds assets whose name or description begins with the text: "Pu" is bound as "Pu%".
void AssetQueryModel::selectAssetsByName(const QString& text)
{
    // One value for both conditions; each condition has a placeholder of its own, as not every
    // driver binds a name used twice.
    const QString pattern = text + QLatin1Char('%');
    selectView(QStringLiteral("WHERE a.DeletedLocation IS NULL AND (a.Name LIKE :Name OR a.Description LIKE :Description)"),
               {{QStringLiteral(":Name"), pattern}, {QStringLiteral(":Description"), pattern}});
}

// An empty result of the usual statement keeps the columns and their titles, which clear() would
// drop.
void AssetQueryModel::selectNoAssets()
{
    SqlQuery query(currentDatabase()->connection());
    query.execOrReport(baseStatement() + QStringLiteral(" WHERE 1=0"));
    setQuery(query);
}
