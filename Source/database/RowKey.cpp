#include "database/RowKey.h"

#include "database/Database.h"
#include "database/KeptStatement.h"
#include "database/RowStatements.h"
#include "database/RowValues.h"
#include "database/SqlQuery.h"

#include <QStringList>

namespace {
// Whether a column of the kind may match without a placeholder (a text or a date-time).
bool isKeyed(RowKey::Kind kind)
{
    return kind != RowKey::Value && kind != RowKey::Mask;
}
} // namespace

RowKey::RowKey(const QString& select, const QVector<Column>& columns, const QString& tail)
    : m_columns(columns)
{
    // The values of a find are bound from a fixed array.
    Q_ASSERT(columns.size() <= 8);
    int keyed = 0;
    for (const Column& column : columns)
        keyed += isKeyed(column.kind) ? 1 : 0;
    for (int mask = 0; mask < 1 << keyed; ++mask) {
        QStringList terms;
        int bit = 0;
        for (const Column& column : columns) {
            const QLatin1String name(column.name);
            const bool withoutPlaceholder = isKeyed(column.kind) && (mask & (1 << bit++));
            if (column.kind == Mask)
                terms << QStringLiteral("(%1 & :%1)<>0").arg(name);
            else if (!withoutPlaceholder)
                terms << QStringLiteral("%1=:%1").arg(name);
            else if (column.kind == Text)
                terms << QStringLiteral("(%1='' OR %1 IS NULL)").arg(name);
            else
                terms << QStringLiteral("%1 IS NULL").arg(name);
        }
        QString statement = select + QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
        if (!tail.isEmpty())
            statement += QLatin1Char(' ') + tail;
        m_statements.emplace_back(statement);
    }
}

RowKey::~RowKey() = default;

QString RowKey::keyText(const QString& text)
{
    if (text.isNull())
        return QString();
    QString key = text.trimmed();
    for (QString again; (again = RowValues::stored(key).trimmed()) != key;)
        key = again;
    return key.isEmpty() ? QStringLiteral("") : key;
}

SqlQuery& RowKey::prepared(Database& database, std::initializer_list<QVariant> values) const
{
    // The values bound, in the order of their placeholders.
    QVariant bound[8];
    int count = 0;
    int mask = 0;
    int bit = 0;
    const QVariant* value = values.begin();
    for (const Column& column : m_columns) {
        const QVariant given = value != values.end() ? *value++ : QVariant();
        if (column.kind == Text) {
            const QString key = keyText(given.toString());
            if (key.isEmpty())
                mask |= 1 << bit;
            else
                bound[count++] = key;
            ++bit;
        } else if (column.kind == DateTime) {
            const QDateTime date = given.toDateTime();
            if (!date.isValid())
                mask |= 1 << bit;
            else
                bound[count++] = SqlQuery::dateTimeText(date);
            ++bit;
        } else {
            bound[count++] = given;
        }
    }
    SqlQuery& query = database.reusableQuery(m_statements[size_t(mask)]);
    for (int i = 0; i < count; ++i)
        query.bindValue(i, bound[i]);
    return query;
}

int RowKey::firstId(Database& database, std::initializer_list<QVariant> values) const
{
    return RowStatements::firstId(database, prepared(database, values));
}
