#pragma once

#include "results/TestResultBase.h"
#include "testerdata/PnqEsaVariant.h"

#include <QVector>

class QTableWidget;
class QwtPlot;
class QwtPlotCurve;

namespace Ui {
class TestResultGraphP2P;
}

// What the graph power and current results share: a table of the measured points and a graph
// of the measured curve between its upper and lower limit curves against the load. Each point
// is one result element of the Data column's element list; elements of another class are
// passed over. When no point has a limit (every upper limit at the class's no-limit value and
// every lower limit 0) the row's status icon becomes information (which the row shows only in
// place of a pass).
class TestResultGraphP2P : public TestResultBase
{
    Q_OBJECT

public:
    ~TestResultGraphP2P() override;

    // Never cancels (false).
    bool loadResult(const ResultRow& row) override;

    QTableWidget* table() const;
    QwtPlot* plot() const;
    QwtPlotCurve* measuredCurve() const { return m_measured; }
    QwtPlotCurve* upperCurve() const { return m_upper; }
    QwtPlotCurve* lowerCurve() const { return m_lower; }
    bool hasLimits() const { return m_hasLimits; }

protected:
    // The graph result of a row of the variant table: its form name and element id; its value
    // axis and measured curve are the power, or the current for a current test, and an upper
    // limit of 500 (8000 mA for current) stands for none. The table has a line per point, but a
    // graph result without the peak-to-peak voltage has as many lines as the first point's
    // count of results says (points beyond it are drawn only; lines beyond the points stay
    // empty).
    TestResultGraphP2P(QWidget* parent, const Zv::PnqEsaVariant& variant);

private:
    struct Point;
    void fillTable(const QVector<Point>& points, int lines);

    Ui::TestResultGraphP2P* m_ui;
    const Zv::PnqEsaVariant& m_variant;
    QVector<double> m_loads;
    QVector<double> m_values;
    QVector<double> m_upperX;
    QVector<double> m_upperY;
    QVector<double> m_lowerX;
    QVector<double> m_lowerY;
    QwtPlotCurve* m_measured;
    QwtPlotCurve* m_upper;
    QwtPlotCurve* m_lower;
    bool m_hasLimits = true;
};
