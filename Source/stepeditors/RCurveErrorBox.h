#pragma once

#include <QString>
#include <QStringList>

// Shows the R-curve library's problems in a modal box on the main window: the heading, then
// each line ended by a line break.
void showRCurveErrors(const QString& heading, const QStringList& lines);
