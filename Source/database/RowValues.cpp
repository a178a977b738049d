/*
 * Prepares arguments for binding, keeping an absent text apart from an empty one and bringing
 * texts into the form SQLite gives back. The work is split between a check, inStoredForm, and a
 * rewrite, stored, which copies only when the check fails. The two must agree on which units
 * change, or stored would return a text that isStored still rejects.
 */
#include "database/RowValues.h"

namespace RowValues {

QString trimmed(const QString& text)
{
    if (text.isNull())
        return QString();
    const QString result = text.trimmed();
    return result.isNull() ? QStringLiteral("") : result;
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QVariant::String) : QVariant(text);
}

QVariant bytesOrNull(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QVariant(QVariant::ByteArray) : QVariant(bytes);
}

namespace {

const ushort ByteOrderMark = 0xFEFF;
const ushort SwappedByteOrderMark = 0xFFFE;
const ushort Replacement = 0xFFFD;

bool isSurrogate(ushort unit)
{
    return unit >= 0xD800 && unit < 0xE000;
}

bool inStoredForm(const QString& text)
{
    const ushort* const units = text.utf16();
    const int size = text.size();
    if (size > 0 && (units[0] == ByteOrderMark || units[0] == SwappedByteOrderMark))
        return false;
    for (int i = 0; i < size; ++i) {
        const ushort unit = units[i];
        // A high surrogate with a low one after it is stepped over as a whole, so a surrogate that
        // reaches the next test is unpaired.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < size && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            ++i;
        else if (isSurrogate(unit) || unit >= 0xFFFE)
            return false;
    }
    return true;
}

} // namespace

QString stored(const QString& text)
{
    if (inStoredForm(text))
        return text;
    const ushort* units = text.utf16();
    int size = text.size();
    // The byte-order mark SQLite takes off (text is not empty here: the empty text is in form).
    const bool swapped = units[0] == SwappedByteOrderMark;
    if (swapped || units[0] == ByteOrderMark) {
        ++units;
        --size;
    }
    const auto unitAt = [units, swapped](int i) {
        const ushort unit = units[i];
        return swapped ? ushort(ushort(unit << 8) | ushort(unit >> 8)) : unit;
    };
    // One unit is written for each unit read, so the source size is always room enough.
    QString result(size, Qt::Uninitialized);
    ushort* out = reinterpret_cast<ushort*>(result.data());
    int length = 0;
    for (int i = 0; i < size; ++i) {
        const ushort unit = unitAt(i);
        // The next unit is taken as the partner whatever it is: 0xD800 before 0x0041 is written as
        // 0xD800 0xDC41.
        if (isSurrogate(unit) && i + 1 < size) {
            out[length++] = ushort(0xD800 | (unit & 0x3FF));
            out[length++] = ushort(0xDC00 | (unitAt(++i) & 0x3FF));
        } else {
            out[length++] = isSurrogate(unit) || unit >= 0xFFFE ? Replacement : unit;
        }
    }
    int start = 0;
    while (start < length && out[start] == ByteOrderMark)
        ++start;
    result.truncate(length);
    return start > 0 ? result.mid(start) : result;
}

bool isStored(const QString& text)
{
    return inStoredForm(text);
}

QVariant stored(const QVariant& value)
{
    // A null text leaves here too, so it stays null rather than becoming ''.
    if (value.userType() != QMetaType::QString || value.isNull())
        return value;
    const QString* text = static_cast<const QString*>(value.constData());
    return inStoredForm(*text) ? value : QVariant(stored(*text));
}

} // namespace RowValues
