#include "database/AssetKey.h"

namespace AssetKey {

QString storedText(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("") : trimmed;
}

QString condition(const char* column, bool emptyText)
{
    const QLatin1String name(column);
    return emptyText ? QStringLiteral("(%1='' OR %1 IS NULL)").arg(name) : QStringLiteral("%1=:%1").arg(name);
}

} // namespace AssetKey
