/*
 * Turns a test's seconds into clock text and time left.
 */
#include "infusion/IrvenaRunTimes.h"

namespace IrvenaRunTimes {

QString clockText(qint64 seconds)
{
    const qint64 shown = qMax<qint64>(seconds, 0);
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(shown / 3600, 2, 10, zero)
        .arg((shown / 60) % 60, 2, 10, zero)
        .arg(shown % 60, 2, 10, zero);
}

qint64 remainingSeconds(quint32 duration, quint32 elapsed)
{
    // Widened before subtracting, since in 32 unsigned bits 10 - 12 would wrap to 4294967294.
    return qMax<qint64>(qint64(duration) - qint64(elapsed), 0);
}

} // namespace IrvenaRunTimes
