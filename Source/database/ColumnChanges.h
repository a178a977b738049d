#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// An UPDATE of one row by its Id that sets only the columns an editor's user changed, so that
// the other columns keep what another writer (a download, another copy of the program) stored
// since the editor read the row. Each column is bound to a placeholder of its own.
class ColumnChanges
{
public:
    explicit ColumnChanges(const QString& table);

    // Sets the column to the value.
    void set(const QString& column, const QVariant& value);
    // Sets the column to the value when what the editor shows now differs from what it showed
    // when it read the row.
    void setWhenChanged(const QString& column, const QVariant& shown, const QVariant& now, const QVariant& value);
    void setWhenChanged(const QString& column, const QVariant& shown, const QVariant& now)
    {
        setWhenChanged(column, shown, now, now);
    }
    bool isEmpty() const { return m_columns.isEmpty(); }
    QStringList columns() const { return m_columns; }

    // The statement for the row of the id, with a condition of its own ANDed to it (empty:
    // none): the rows it changed, 0 when nothing is to be set (nothing runs), -1 when it failed
    // (reported by the query; the SQL status is left to the caller).
    int run(Database& database, int id, const QString& condition = QString()) const;

private:
    QString m_table;
    QStringList m_columns;
    QList<QVariant> m_values;
};
