#include "database/SqlLiteral.h"

#include "database/DatabaseType.h"

#include <QSqlDriver>
#include <QSqlField>

namespace {
void appendHex(QString& statement, const QByteArray& bytes)
{
    static const char digits[] = "0123456789abcdef";
    const int start = statement.size();
    statement.resize(start + 2 * bytes.size());
    QChar* out = statement.data() + start;
    for (const char byte : bytes) {
        *out++ = QLatin1Char(digits[(uchar(byte) >> 4) & 0x0f]);
        *out++ = QLatin1Char(digits[uchar(byte) & 0x0f]);
    }
}

QString driverLiteral(const QVariant& value, const QSqlDriver* driver)
{
    QSqlField field(QString(), value.type());
    field.setValue(value);
    return driver->formatValue(field, false);
}
} // namespace

QString SqlLiteral::of(const QVariant& value, const QSqlDriver* driver, int databaseType)
{
    QString literal;
    append(literal, value, driver, databaseType);
    return literal;
}

void SqlLiteral::append(QString& statement, const QVariant& value, const QSqlDriver* driver, int databaseType)
{
    if (value.isNull()) {
        statement += QLatin1String("NULL");
        return;
    }
    const bool msSql = databaseType == MsSqlDatabaseType;
    switch (value.userType()) {
    case QMetaType::QByteArray:
        statement += msSql ? QLatin1String("0x") : QLatin1String("X'");
        appendHex(statement, value.toByteArray());
        if (!msSql)
            statement += QLatin1Char('\'');
        return;
    case QMetaType::QString:
        if (msSql)
            statement += QLatin1Char('N');
        statement += driverLiteral(value, driver);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // As the drivers write them: the shortest text that reads back as the same number.
        statement += value.toString();
        return;
    default:
        statement += driverLiteral(value, driver);
        return;
    }
}
