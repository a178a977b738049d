/*
 * Collects column and value pairs, then writes them to one row in a single UPDATE whose text is
 * built from the collected names.
 */
#include "database/ColumnChanges.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

ColumnChanges::ColumnChanges(const QString& table)
    : m_table(table)
{
}

void ColumnChanges::set(const QString& column, const QVariant& value)
{
    // Both lists grow together, since run() pairs them by index.
    m_columns << column;
    m_values << value;
}

void ColumnChanges::setWhenChanged(const QString& column, const QVariant& shown, const QVariant& now,
                                   const QVariant& value)
{
    if (shown != now)
        set(column, value);
}

int ColumnChanges::run(Database& database, int id, const QString& condition) const
{
    if (m_columns.isEmpty())
        return 0;
    QStringList assignments;
    // Columns Name and Model give "Name=:Name,Model=:Model"; names go into the SQL text itself,
    // only values are bound.
    for (const QString& column : m_columns)
        assignments << QStringLiteral("%1=:%1").arg(column);
    SqlQuery update(database.connection());
    update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE Id=:Id%3")
                       .arg(m_table, assignments.join(QLatin1Char(',')),
                            condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition));
    for (int i = 0; i < m_columns.size(); ++i)
        update.bindValue(QLatin1Char(':') + m_columns.at(i), m_values.at(i));
    update.bindValue(QStringLiteral(":Id"), id);
    if (!update.execOrReport())
        return -1;
    // Also 0 when no row has the id or the condition does not hold for it.
    return update.numRowsAffected();
}
