#include "database/RowValues.h"

namespace RowValues {

QString trimmed(const QString& text)
{
    if (text.isNull())
        return QString();
    const QString result = text.trimmed();
    return result.isNull() ? QStringLiteral("") : result;
}

QString placeName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("") : trimmed(name);
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QVariant::String) : QVariant(text);
}

QVariant bytesOrNull(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QVariant(QVariant::ByteArray) : QVariant(bytes);
}

} // namespace RowValues
