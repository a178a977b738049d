/*
 * Reads 16-bit limit words from their version-1 text forms, giving 0 for what it cannot read.
 */
#include "database/V1Word.h"

#include <QStringList>

namespace {
// "244" and "1" give 244 + 256 = 500; a larger sum keeps its low 16 bits.
quint16 pairWord(const QString& low, const QString& high)
{
    // A part that does not read as a decimal number counts as 0.
    return quint16(low.toUInt() + 256u * high.toUInt());
}
} // namespace

V1Word::V1Word(quint16 number)
    : value(number)
{
}

V1Word::V1Word(const QString& text)
    : value(0)
{
    if (text.isEmpty())
        return;
    // The "x" is what marks hexadecimal, so it is looked for before the comma.
    if (text.contains(QLatin1Char('x'), Qt::CaseInsensitive)) {
        bool ok = false;
        const qulonglong number = text.toULongLong(&ok, 16);
        value = ok ? quint16(number & 0xFFFF) : 0;
        return;
    }
    if (text.contains(QLatin1Char(','))) {
        const QStringList parts = text.split(QLatin1Char(','));
        // Other than exactly two parts leaves the value 0.
        if (parts.size() == 2)
            value = pairWord(parts.at(0), parts.at(1));
    }
}

QVector<quint16> V1Word::list(const QString& text)
{
    QVector<quint16> words;
    if (text.isEmpty())
        return words;
    const QStringList parts = text.split(QLatin1Char(','));
    // Stops before an unpaired last part.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        words.append(pairWord(parts.at(i), parts.at(i + 1)));
    return words;
}
