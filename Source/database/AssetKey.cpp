/*
 * Turns a null key into the empty text, because Qt binds a null QString as SQL NULL.
 */
#include "database/AssetKey.h"

#include "database/RowKey.h"

namespace AssetKey {

QString storedText(const QString& text)
{
    const QString key = RowKey::keyText(text);
    return key.isNull() ? QStringLiteral("") : key;
}

} // namespace AssetKey
