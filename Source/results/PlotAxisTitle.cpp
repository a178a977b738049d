/*
 * Gives the title its own font, which Qwt uses instead of the axis widget's.
 */
#include "results/PlotAxisTitle.h"

#include <QFont>

QwtText plotAxisTitle(const QString& text)
{
    QFont font(QStringLiteral("Arial"), 10, QFont::Normal, false);
    font.setStyleStrategy(QFont::NoAntialias);
    QwtText title(text);
    title.setFont(font);
    return title;
}
