#include "database/SqlLiteral.h"

#include "database/DatabaseType.h"

#include <QSqlDriver>
#include <QSqlField>

QString SqlLiteral::of(const QVariant& value, const QSqlDriver* driver, int databaseType)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    const bool msSql = databaseType == MsSqlDatabaseType;
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const QByteArray hex = value.toByteArray().toHex();
        if (msSql)
            return QLatin1String("0x") + QLatin1String(hex);
        return QLatin1String("X'") + QLatin1String(hex) + QLatin1Char('\'');
    }
    case QMetaType::QString: {
        QSqlField field(QString(), QVariant::String);
        field.setValue(value);
        const QString text = driver->formatValue(field, false);
        return msSql ? QLatin1Char('N') + text : text;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // As the drivers write them: the shortest text that reads back as the same number.
        return value.toString();
    default: {
        QSqlField field(QString(), value.type());
        field.setValue(value);
        return driver->formatValue(field, false);
    }
    }
}
