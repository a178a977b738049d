/*
 * Turns the stored points text into numbers and checks it against the stored point count; both
 * consistent overloads end in parse, which decides what counts as a value.
 */
#include "results/RefGraphPoints.h"

#include <QStringList>

namespace RefGraphPoints {

bool parse(const QString& text, QVector<int>* values)
{
    // Cleared first and filled only at the end, so a refused text leaves nothing half read.
    values->clear();
    const QStringList pieces = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVector<int> parsed;
    parsed.reserve(pieces.size());
    for (const QString& piece : pieces) {
        const QString value = piece.trimmed();
        // Digits only: no sign, no decimals, no inner blanks.
        bool digits = !value.isEmpty() && value.size() <= 5;
        for (const QChar c : value)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digits) {
            // A piece of blanks only counts as empty.
            if (value.isEmpty())
                continue;
            return false;
        }
        // At most five digits get here, so toInt cannot overflow; 70000 passes the digit test and
        // is refused by the range.
        const int number = value.toInt();
        if (number > 65535)
            return false;
        parsed << number;
    }
    *values = parsed;
    return true;
}

int numPointsOf(const QString& numPoints)
{
    bool ok = false;
    const int count = numPoints.trimmed().toInt(&ok);
    return ok ? count : 0;
}

bool consistent(int numPoints, const QString& text)
{
    // The doubled count is computed in 64 bits, as it could overflow an int. Two points with
    // "100,50,200,75" give 4 = 4.
    QVector<int> values;
    return parse(text, &values) && values.size() == 2 * qint64(numPoints);
}

bool consistent(const QString& numPoints, const QString& text)
{
    return consistent(numPointsOf(numPoints), text);
}

} // namespace RefGraphPoints
