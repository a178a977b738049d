#include "database/AssetKey.h"

#include "database/RowValues.h"

namespace AssetKey {

QString storedText(const QString& text)
{
    // Trimming may bring a U+FEFF to the front, which storing would drop: trimmed until stored
    // and trimmed alike.
    QString trimmed = RowValues::stored(text).trimmed();
    for (QString again; (again = RowValues::stored(trimmed)) != trimmed;)
        trimmed = again.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("") : trimmed;
}

QString condition(const char* column, bool emptyText)
{
    const QLatin1String name(column);
    return emptyText ? QStringLiteral("(%1='' OR %1 IS NULL)").arg(name) : QStringLiteral("%1=:%1").arg(name);
}

} // namespace AssetKey
