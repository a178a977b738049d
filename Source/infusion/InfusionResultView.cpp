/*
 * Helpers that the stored result views use to take over the graph tabs, to turn samples into seven
 * parallel point series and to fill in the duration labels. The order of the seven values is the
 * same in both append functions and must stay so, because callers can tell the series apart only
 * by index.
 */
#include "infusion/InfusionResultView.h"

#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace InfusionResultView {

QTabWidget* adoptGraphTabs(Irvena_Graphs& graphs, QWidget* panel, std::initializer_list<int> removedTabs)
{
    // The tabs are found by object name. When there are none, the panel is left untouched and the
    // caller gets null.
    auto* tabs = graphs.findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
    if (!tabs)
        return nullptr;
    auto* layout = new QHBoxLayout;
    // Once the layout is set on the panel, the tabs become the panel's child and are no longer
    // deleted with the graphs.
    layout->addWidget(tabs);
    panel->setLayout(layout);
    // The panel's minimum height from the form is a floor that the tabs may raise: every tab
    // stands whole beside the graphs (see Irvena_Graphs), however many remain. A minimum set on
    // the panel itself would hold it at the floor, so the floor goes to its layout instead.
    const QMargins frame = panel->contentsMargins();
    const QMargins inner = layout->contentsMargins();
    // The strut holds up only the layout's content, so both sets of margins come off: a minimum of
    // 300 with layout margins of 9 and no frame leaves 282.
    const int floor = panel->minimumHeight() - frame.top() - frame.bottom() - inner.top() - inner.bottom();
    panel->setMinimumHeight(0);
    if (floor > 0)
        layout->addStrut(floor);
    // Each removal shifts the later tabs down by one. To remove tabs 1 and 3 of the original
    // order, pass 3 before 1, or 1 and then 2.
    for (int index : removedTabs)
        tabs->removeTab(index);
    return tabs;
}

void appendSample(Series& series, const IrvenaSample& s)
{
    const double t = double(s.elapsed);
    const float values[7] = {s.volume, s.volume2, s.instantFlow, s.averageFlow, s.pressure, s.pressure2, s.pressure3};
    for (int i = 0; i < 7; ++i)
        series[size_t(i)].append(QPointF(t, double(values[i])));
}

void appendSamples(Series& series, const IrvenaSample* samples, int count)
{
    if (count <= 0)
        return;
    // Each series made longer once and written in place.
    QPointF* out[7];
    // Each pointer is taken after its own series has been resized, since resizing may move the
    // data. The series are separate vectors, so resizing the next one leaves earlier pointers
    // valid.
    for (size_t k = 0; k < 7; ++k) {
        const int from = series[k].size();
        series[k].resize(from + count);
        out[k] = series[k].data() + from;
    }
    for (int i = 0; i < count; ++i) {
        const IrvenaSample& s = samples[i];
        const double t = double(s.elapsed);
        out[0][i] = QPointF(t, double(s.volume));
        out[1][i] = QPointF(t, double(s.volume2));
        out[2][i] = QPointF(t, double(s.instantFlow));
        out[3][i] = QPointF(t, double(s.averageFlow));
        out[4][i] = QPointF(t, double(s.pressure));
        out[5][i] = QPointF(t, double(s.pressure2));
        out[6][i] = QPointF(t, double(s.pressure3));
    }
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

void showDuration(const DurationRows& rows, const IrvenaResultData& data, const QString& volumeName,
                  const QString& hoursName)
{
    const bool volumeBased = data.durationType == 0;
    const bool timeBased = data.durationType == 1;
    if (volumeBased) {
        // Six significant digits: 12.5 shows as "12.5", while 1234567 becomes "1.23457e+06".
        rows.hours->setText(QString::number(double(data.volumeToInfuse), 'g', 6));
        rows.hoursName->setText(volumeName);
    } else if (timeBased) {
        rows.hours->setText(QString::number(data.hours));
        rows.hoursName->setText(hoursName);
        rows.minutes->setText(QString::number(data.minutes));
        rows.seconds->setText(QString::number(data.seconds));
    }
    // Visibility is set in both directions, so labels hidden for one result come back for the
    // next. A type other than 0 or 1 hides all six, and their old text stays unseen.
    rows.hoursName->setVisible(volumeBased || timeBased);
    rows.hours->setVisible(volumeBased || timeBased);
    for (QLabel* label : {rows.minutesName, rows.minutes, rows.secondsName, rows.seconds})
        label->setVisible(timeBased);
}

} // namespace InfusionResultView
