#pragma once

#include <QSqlQueryModel>
#include <QString>

// The rows of the asset table: the result of one asset statement on the current database.
// Sorting is done by the database: the statement is run again with its ORDER BY replaced, and
// the sort then also applies to every later statement that passes through applySort.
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

    AssetQueryModel();
    ~AssetQueryModel() override;

    // The statement every view of the table starts from; it ends with one space.
    static QString baseStatement();
    // The expression a sort on the column orders by.
    static QString columnExpression(int column);

    // The tool tip of the status column is the status text; other tool tips are empty.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Replaces the statement's ORDER BY by the stored sort (nothing without one).
    void applySort(QString& statement) const;
    // Runs the current statement again, with the stored sort and the values bound to it.
    void rerun();
    // Reads every row of the result (a SQLite result is otherwise read 256 rows at a time).
    void fetchAll();

    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

private:
    int m_sortColumn;
    Qt::SortOrder m_sortOrder;
};
