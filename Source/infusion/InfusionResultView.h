#pragma once

#include "infusion/IrvenaResultData.h"

#include <QComboBox>
#include <QLabel>
#include <QPointF>
#include <QString>
#include <QVector>

#include <array>
#include <initializer_list>

class Irvena_Graphs;
class QTabWidget;
class QWidget;
struct IrvenaSample;

// What the stored infusion result views (flow and volume, occlusion, PCA) share.
namespace InfusionResultView {

// The seven series a view collects from its samples, x the elapsed seconds: volume, second
// value, instant flow, average flow and the three pressures.
using Series = std::array<QVector<QPointF>, 7>;

// Moves the graphs' tab widget into the view's panel and removes the tabs at the given indexes,
// in that order. The panel keeps its minimum height unless its tabs need more.
QTabWidget* adoptGraphTabs(Irvena_Graphs& graphs, QWidget* panel, std::initializer_list<int> removedTabs);

// Appends one sample to the seven series, its pressures as they are.
void appendSample(Series& series, const IrvenaSample& sample);
// Appends count samples to the seven series, as appendSample does one at a time.
void appendSamples(Series& series, const IrvenaSample* samples, int count);

// A number with a "." decimal point and exactly the given decimals, whatever the locale.
QString fixed(double value, int decimals);

// The duration rows of a flow-and-volume or PCA result: volume based shows the volume (at most
// six significant digits) under volumeName in the hours row, time based the hours, minutes and
// seconds, manual stop none of them.
struct DurationRows
{
    QLabel* hoursName;
    QLabel* hours;
    QLabel* minutesName;
    QLabel* minutes;
    QLabel* secondsName;
    QLabel* seconds;
};
void showDuration(const DurationRows& rows, const IrvenaResultData& data, const QString& volumeName,
                  const QString& hoursName);

// The duration type (its box selected and disabled), the duration rows and the two limits of a
// form that has them under the usual names.
template <class Form>
void showDurationAndLimits(Form* form, const IrvenaResultData& data, const QString& volumeName,
                           const QString& hoursName)
{
    form->comboDurationType->setCurrentIndex(data.durationType);
    form->comboDurationType->setEnabled(false);
    showDuration({form->labelDurationHoursName, form->labelDurationHours, form->labelDurationMinutesName,
                  form->labelDurationMinutes, form->labelDurationSecondsName, form->labelDurationSeconds},
                 data, volumeName, hoursName);
    form->labelUpperLimit->setText(QString::number(data.upperLimit));
    form->labelLowerLimit->setText(QString::number(data.lowerLimit));
}

} // namespace InfusionResultView
