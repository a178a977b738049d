#include "database/RowKey.h"

#include "database/Database.h"
#include "database/RowStatements.h"
#include "database/RowValues.h"
#include "database/SqlQuery.h"

#include <QStringList>

QString RowKey::keyText(const QString& text)
{
    if (text.isNull())
        return QString();
    QString key = text.trimmed();
    for (QString again; (again = RowValues::stored(key).trimmed()) != key;)
        key = again;
    return key.isEmpty() ? QStringLiteral("") : key;
}

RowKey& RowKey::text(const char* column, const QString& value)
{
    const QString key = keyText(value);
    m_columns.append({QLatin1String(column), key, key.isEmpty(), key.isEmpty()});
    return *this;
}

RowKey& RowKey::dateTime(const char* column, const QDateTime& value)
{
    m_columns.append({QLatin1String(column), value.isValid() ? QVariant(SqlQuery::dateTimeText(value)) : QVariant(),
                      !value.isValid(), false});
    return *this;
}

RowKey& RowKey::value(const char* column, const QVariant& value)
{
    m_columns.append({QLatin1String(column), value, false, false});
    return *this;
}

QString RowKey::condition() const
{
    QStringList terms;
    for (const Column& column : m_columns) {
        if (column.emptyText)
            terms << QStringLiteral("(%1='' OR %1 IS NULL)").arg(column.name);
        else if (column.matchesNull)
            terms << QStringLiteral("%1 IS NULL").arg(column.name);
        else
            terms << QStringLiteral("%1=:%1").arg(column.name);
    }
    return terms.join(QStringLiteral(" AND "));
}

void RowKey::bind(SqlQuery& query) const
{
    for (const Column& column : m_columns)
        if (!column.matchesNull)
            query.bindValue(QLatin1Char(':') + column.name, column.value);
}

SqlQuery& RowKey::prepared(Database& database, const QString& select, const QString& tail) const
{
    QString statement = select + QStringLiteral(" WHERE ") + condition();
    if (!tail.isEmpty())
        statement += QLatin1Char(' ') + tail;
    SqlQuery& find = database.reusableQuery(statement);
    bind(find);
    return find;
}

int RowKey::firstId(Database& database, const QString& select, const QString& tail) const
{
    return RowStatements::firstId(database, prepared(database, select, tail));
}
