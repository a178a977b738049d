#pragma once

#include <QSqlQueryModel>

class Database;

// The rows of the global test sequence table: Id (hidden) and Name of the sequences of one
// instrument type. A sort request is kept but does not reorder: the statement orders by name and
// is only run again.
class GTSQueryModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    GTSQueryModel();
    ~GTSQueryModel() override;

    // Keeps column and order, emits refresh() and runs the current statement again with the
    // values bound to it.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shows the global test sequences of the instrument type from the database, ordered by name.
    void loadSequences(Database& database, int instrumentType);

    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

signals:
    void refresh();

private:
    // Shows the rows of the executed query, all of them read at once.
    void showQuery(const QSqlQuery& query);

    int m_sortColumn;
    Qt::SortOrder m_sortOrder;
};
