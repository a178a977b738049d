#include "results/TimeLabel.h"

#include <QCoreApplication>

#include <cmath>

QString timeLabel(double seconds)
{
    if (seconds < 0 || std::isnan(seconds))
        return QString();
    const double days = std::floor(seconds / 86400.0);
    const double hours = std::floor(std::fmod(seconds / 3600.0, 24.0));
    const double minutes = std::floor(std::fmod(seconds / 60.0, 60.0));
    const double secs = std::trunc(std::fmod(seconds, 60.0));
    // Whole numbers of a size a long long holds are written as integers, as the decimal
    // formatting below writes them.
    if (days < 1.0e15) {
        QString text;
        if (days != 0.0) {
            //: Day suffix of a time on a graph's time axis, e.g. "01d 02:03:04"
            text = QString::asprintf("%02lld", static_cast<long long>(days)) + QCoreApplication::translate("Plot", "d")
                   + QLatin1Char(' ');
        }
        return text
               + QString::asprintf("%02d:%02d:%02d", static_cast<int>(hours), static_cast<int>(minutes),
                                   static_cast<int>(secs));
    }
    QString text;
    if (days != 0.0) {
        //: Day suffix of a time on a graph's time axis, e.g. "01d 02:03:04"
        text = QStringLiteral("%1%2 ")
                   .arg(days, 2, 'f', 0, QLatin1Char('0'))
                   .arg(QCoreApplication::translate("Plot", "d"));
    }
    text += QStringLiteral("%1:%2:%3")
                .arg(hours, 2, 'f', 0, QLatin1Char('0'))
                .arg(minutes, 2, 'f', 0, QLatin1Char('0'))
                .arg(secs, 2, 'f', 0, QLatin1Char('0'));
    return text;
}
