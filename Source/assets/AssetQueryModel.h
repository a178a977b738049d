#pragma once

#include "database/SqliteQueryRows.h"

struct SearchFields;

#include <QSet>
#include <QSqlQueryModel>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <optional>

// The rows of the asset table: the result of one asset statement on the current database.
// Sorting is done by the database: the statement is run again with its ORDER BY replaced, and
// the sort then also applies to every later statement that passes through applySort.
// Every row of a view is read when the view is selected, and the statement is finished at once:
// the table never holds a statement open, and with it a read lock on a SQLite file that would
// refuse every write of another connection (a download's worker, an import, a second copy of
// the program) for as long as the table is shown. The row count is that of the whole list, so
// that a selection of every row and a move to the last row reach every asset. On a SQLite
// database the rows are stepped straight through the driver's statement and kept compactly
// (SqliteQueryRows); on any other the query model reads them.
class AssetQueryModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    // Columns of the asset statement.
    enum Column {
        IdColumn = 0,
        StatusColumn,
        NameColumn,
        DescriptionColumn,
        LastTestColumn,
        RetestDateColumn,
        ClientColumn,
        SiteColumn,
        LocationColumn,
        ManufacturerColumn,
        ModelColumn,
        SerialNoColumn,
        ServiceCodeColumn,
        DeletedLocationColumn,
        ColumnCount
    };
    // What a row tells of its asset besides its columns, asked of the index of any column of
    // the row: the id of the client it lies under (0 for none; read with the row, as a field
    // after the columns), and whether it has result sets of the infusion analyser (one statement
    // for the whole list, read when it is first asked after the list was read). The asset page
    // works out the states of its actions from these, whatever the size of the selection,
    // without a statement of its own.
    enum Role { ClientIdRole = Qt::UserRole + 1, InfusionResultsRole };
    static const int InfusionTesterType = 512;

    AssetQueryModel();
    ~AssetQueryModel() override;

    // The statement every view of the table starts from; it ends with one space.
    static QString baseStatement();
    // What the re-test date column and the details pane show for a tested asset without a re-test
    // period.
    static QString noTestScheduledText();
    // The expression a sort on the column orders by.
    static QString columnExpression(int column);

    // Shows the rows of the executed query, every one of them read at once.
    void setQuery(const QSqlQuery& query);
    // The query shown, with its statement text and bound values.
    QSqlQuery query() const;

    // The tool tip of the status column is the status text; other tool tips are empty.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // A column without a title is named by its field.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;
    void clear() override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Replaces the statement's ORDER BY by the stored sort (nothing without one).
    void applySort(QString& statement) const;
    // Runs the current statement again, with the stored sort and the values bound to it.
    void rerun();

    // The views of the asset table, each run with the stored sort: the assets outside the
    // recycle bin of a location, a site or a client, all of them, those in the recycle bin,
    // those a search finds, and those whose name or description begins with the text.
    void selectLocationAssets(int locationId);
    void selectSiteAssets(int siteId);
    void selectClientAssets(int clientId);
    void selectAllAssets();
    void selectRecycledAssets();
    void selectSearchResults(const SearchFields& fields);
    void selectAssetsByName(const QString& text);
    // The columns without any row, unsorted.
    void selectNoAssets();

    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

private:
    // The field of the client's id, after the columns.
    static const int ClientIdField = ColumnCount;
    // The columns shown of a statement of that many fields: not the client's id.
    static int shownColumns(int fields);
    const QSet<int>& infusionAssets() const;

    // Runs the base statement with the clause, sorted, the values bound, and shows its rows.
    void selectView(const QString& clause, const QVariantMap& values = QVariantMap());

    SqliteQueryRows m_rows;
    int m_shownRows;
    QVector<QVariant> m_titles;
    int m_sortColumn;
    Qt::SortOrder m_sortOrder;
    // The assets with infusion results, read when first asked after the list was read.
    mutable std::optional<QSet<int>> m_infusionAssets;
};
