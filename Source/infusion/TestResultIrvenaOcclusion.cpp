#include "infusion/TestResultIrvenaOcclusion.h"

#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"
#include "testerdata/Pressure.h"

#include "ui_ResultIrvenaOcclusion.h"

#include <QTableWidget>

using InfusionResultView::fixed;

TestResultIrvenaOcclusion::TestResultIrvenaOcclusion(QWidget* parent)
    : StoredInfusionResultView(parent, 1)
    , m_ui(std::make_unique<Ui::ResultIrvenaOcclusion>())
{
    m_ui->setupUi(this);
    // Volume, pressure and the pressure table remain.
    InfusionResultView::adoptGraphTabs(*m_graphs, m_ui->graphManager, {4, 2, 1});
}

TestResultIrvenaOcclusion::~TestResultIrvenaOcclusion() = default;

QString TestResultIrvenaOcclusion::clockText(quint32 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool TestResultIrvenaOcclusion::loadResult(const ResultRow& row)
{
    const std::unique_ptr<GraphProgress> progress = startProgress(
        //: Progress text while a stored infusion result's graphs are built
        tr("Generating Graphs"));
    IrvenaResultData data;
    if (!readRecord(row, &IrvenaResultData::decodeOcclusion, data))
        return m_cancelled;

    // Settings, pressures in the stored unit.
    const int unit = data.pressureUnit;
    const int decimals = decimalsForPressureUnit(unit);
    auto shown = [&](float mmHg) {
        convertPressure(mmHg, PressureMmHg, unit);
        return mmHg;
    };
    m_ui->comboPumpType->setCurrentIndex(data.pumpType);
    m_ui->comboPumpType->setEnabled(false);
    m_ui->comboPumpPressureType->setCurrentIndex(unit);
    m_ui->comboPumpPressureType->setEnabled(false);
    m_ui->labelPumpPressure->setText(fixed(shown(data.occlusionPressure), decimals));
    const float upper = shown(data.pressureUpperLimit);
    const float lower = shown(data.pressureLowerLimit);
    m_ui->labelUpperLimit->setText(fixed(upper, decimals));
    m_ui->labelLowerLimit->setText(fixed(lower, decimals));

    // The limit lines on the pressure graph, at the pressures shown.
    m_graphs->setLimits(60.0, upper, lower, m_ui->labelPumpPressure->text().toDouble(),
                        Irvena_Graphs::PressureGraph, true);

    const QStringList unitNames = {
        //: Pressure unit of a stored occlusion result
        tr("mmHg"),
        //: Pressure unit of a stored occlusion result
        tr("PSI"),
        //: Pressure unit of a stored occlusion result
        tr("kPa"),
        //: Pressure unit of a stored occlusion result
        tr("Bar")};
    const QString unitName = unitNames.value(m_ui->comboPumpPressureType->currentIndex());
    m_graphs->setPressureUnit(unitName);
    m_ui->labelUpperLimitType->setText(unitName);
    m_ui->labelLowerLimitType->setText(unitName);
    QTableWidget* table = m_graphs->pressureTable();
    auto* header = new QTableWidgetItem(QStringLiteral("%1 [%2]").arg(
        //: Header of the pressure column of a stored occlusion result's pressure table, before the unit
        tr("Pressure"), unitName));
    table->setHorizontalHeaderItem(1, header);
    m_graphs->clear();

    // Samples: the graphs get them in one call at the end, the table row by row.
    IrvenaSample last;
    const int count = data.samples.size();
    reserveSeries(count);
    for (int i = 0; i < count && !m_cancelled; ++i) {
        IrvenaSample s = data.samples.at(i);
        for (float* pressure : {&s.pressure, &s.pressure2, &s.pressure3})
            convertPressure(*pressure, PressureMmHg, unit);
        InfusionResultView::appendSample(m_series, s);
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(clockText(s.elapsed)));
        table->setItem(row, 1, new QTableWidgetItem(fixed(s.pressure, decimals)));
        last = s;
        progress->setValue(GraphProgress::sampleValue(i, count));
    }

    // The last sample read.
    m_ui->labelHeaderCurrent->setText(QStringLiteral("%1 %2").arg(
        //: Caption of the last current pressure of a stored occlusion result, before its unit
        tr("Current"), unitName));
    m_ui->labelDataCurrent->setText(fixed(last.pressure, decimals));
    m_ui->labelHeaderPeak->setText(QStringLiteral("%1 %2").arg(
        //: Caption of the peak pressure of a stored occlusion result, before its unit
        tr("Peak"), unitName));
    m_ui->labelDataPeak->setText(fixed(last.pressure2, decimals));
    m_ui->labelHeaderBackOff->setText(QStringLiteral("%1 %2").arg(
        //: Caption of the back-off pressure of a stored occlusion result, before its unit
        tr("Back-Off"), unitName));
    m_ui->labelDataBackOff->setText(data.pumpType == 0 ?
                                        //: Back-off pressure of a stored occlusion result of a manual pump
                                        tr("N/A")
                                                       : fixed(last.pressure3, decimals));
    m_ui->labelDataBolusVolume->setText(fixed(last.volume, 2));

    if (!m_cancelled) {
        showSeries();
        progress->setValue(99);
    }
    return m_cancelled;
}
