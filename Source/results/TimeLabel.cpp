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
