#include "database/RowKey.h"

#include "database/Database.h"
#include "database/KeptStatement.h"
#include "database/RowStatements.h"
#include "database/RowValues.h"
#include "database/SqlQuery.h"

#include <QStringList>
#include <QVarLengthArray>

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
    int keyed = 0;
    for (const Column& column : columns)
        keyed += isKeyed(column.kind) ? 1 : 0;
    for (int mask = 0; mask < 1 << keyed; ++mask) {
        // An empty text matches '' or NULL: one branch for each way the empty texts may be
        // stored, each branch a plain conjunction that an index on the key columns serves whole.
        int emptyTexts = 0;
        int bit = 0;
        for (const Column& column : columns)
            if (isKeyed(column.kind) && (mask & (1 << bit++)) && column.kind == Text)
                ++emptyTexts;
        const int branches = 1 << emptyTexts;
        QStringList alternatives;
        for (int branch = 0; branch < branches; ++branch) {
            // The placeholders of each branch are named apart, so that they are bound by position.
            const QString suffix = branch == 0 ? QString() : QStringLiteral("_%1").arg(branch + 1);
            QStringList terms;
            int columnBit = 0;
            int emptyText = 0;
            for (const Column& column : columns) {
                const QLatin1String name(column.name);
                const bool withoutPlaceholder = isKeyed(column.kind) && (mask & (1 << columnBit++));
                if (column.kind == Mask)
                    terms << QStringLiteral("(%1 & :%1%2)<>0").arg(name, suffix);
                else if (!withoutPlaceholder)
                    terms << QStringLiteral("%1=:%1%2").arg(name, suffix);
                else if (column.kind == Text)
                    terms << ((branch & (1 << emptyText++)) ? QStringLiteral("%1 IS NULL").arg(name)
                                                           : QStringLiteral("%1=''").arg(name));
                else
                    terms << QStringLiteral("%1 IS NULL").arg(name);
            }
            alternatives << terms.join(QStringLiteral(" AND "));
        }
        QString condition = alternatives.first();
        if (branches > 1)
            condition = QLatin1Char('(') + alternatives.join(QStringLiteral(") OR (")) + QLatin1Char(')');
        QString statement = select + QStringLiteral(" WHERE ") + condition;
        if (!tail.isEmpty())
            statement += QLatin1Char(' ') + tail;
        m_statements.emplace_back(statement);
        m_branches.push_back(branches);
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

bool RowKey::sameKey(const QString& one, const QString& other)
{
    const QString first = keyText(one);
    const QString second = keyText(other);
    return first.isEmpty() ? second.isEmpty() : first == second;
}

SqlQuery& RowKey::select(Database& database, std::initializer_list<QVariant> values, Bound& bound) const
{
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
                bound.append(key);
            ++bit;
        } else if (column.kind == DateTime) {
            const QDateTime date = given.toDateTime();
            if (!date.isValid())
                mask |= 1 << bit;
            else
                bound.append(SqlQuery::dateTimeText(date));
            ++bit;
        } else {
            bound.append(given);
        }
    }
    // Every branch binds the same values.
    const int branches = m_branches[size_t(mask)];
    const int perBranch = bound.size();
    for (int branch = 1; branch < branches; ++branch)
        for (int i = 0; i < perBranch; ++i)
            bound.append(QVariant(bound.at(i)));
    return database.reusableQuery(m_statements[size_t(mask)]);
}

SqlQuery& RowKey::prepared(Database& database, std::initializer_list<QVariant> values) const
{
    Bound bound;
    SqlQuery& query = select(database, values, bound);
    for (int i = 0; i < bound.size(); ++i)
        query.bindValue(i, bound.at(i));
    return query;
}

int RowKey::firstId(Database& database, std::initializer_list<QVariant> values) const
{
    // The values go straight to the statement: binding them to the query first would cost a
    // text and a lookup per value for nothing.
    Bound bound;
    SqlQuery& query = select(database, values, bound);
    return RowStatements::firstId(database, query, bound.constData(), bound.size());
}

int RowKey::otherId(Database& database, int exceptId, std::initializer_list<QVariant> values) const
{
    SqlQuery& query = prepared(database, values);
    if (!query.execOrReport())
        return -1;
    int other = 0;
    while (other == 0 && query.next()) {
        const int id = query.value(0).toInt();
        other = id != exceptId ? id : 0;
    }
    // A statement still reading would keep the file locked for other connections.
    query.finish();
    return other;
}
