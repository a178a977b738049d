#include "infusion/TestResultIrvenaVolume.h"

#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"
#include "testerdata/Pressure.h"

#include "ui_ResultIrvenaVolume.h"

#include <QDataStream>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QSqlRecord>

using InfusionResultView::fixed;

namespace {

// The graph that shows the set value and the limit lines for an error type: instant flow,
// average flow or volume; none for a type the writer does not make.
int limitGraphFor(int errorType)
{
    switch (errorType) {
    case 0:
        return Irvena_Graphs::InstantFlowGraph;
    case 1:
        return Irvena_Graphs::AverageFlowGraph;
    case 2:
        return Irvena_Graphs::VolumeGraph;
    default:
        return 7;
    }
}

} // namespace

TestResultIrvenaVolume::TestResultIrvenaVolume(QWidget* parent)
    : TestResultBase(parent)
    , m_ui(std::make_unique<Ui::ResultIrvenaVolume>())
{
    m_ui->setupUi(this);
    m_graphs = std::make_unique<Irvena_Graphs>(0, this, 0);
    // The pressure table is for occlusion results.
    InfusionResultView::adoptGraphTabs(*m_graphs, m_ui->graphManager, {5});
}

TestResultIrvenaVolume::~TestResultIrvenaVolume() = default;

void TestResultIrvenaVolume::cancelled()
{
    m_cancelled = true;
}

bool TestResultIrvenaVolume::loadResult(QSqlQuery& query)
{
    const QStringList unitNames = {
        //: Pressure unit of a stored flow and volume result
        tr("mmHg"),
        //: Pressure unit of a stored flow and volume result
        tr("PSI"),
        //: Pressure unit of a stored flow and volume result
        tr("kPa"),
        //: Pressure unit of a stored flow and volume result
        tr("Bar")};
    const QStringList errorNames = {
        //: Error type of a stored flow and volume result, shown before "Error %"
        tr("Instant Flow"),
        //: Error type of a stored flow and volume result, shown before "Error %"
        tr("Average Flow"),
        //: Error type of a stored flow and volume result, shown before "Error %"
        tr("Expected Volume")};

    GraphProgress progress(this,
                           //: Progress text while a stored infusion result's graphs are built
                           tr("Generating Graphs"), m_observer);
    connect(progress.dialog(), &QProgressDialog::canceled, this, &TestResultIrvenaVolume::cancelled);

    const QVariant value = query.value(query.record().indexOf(QStringLiteral("Data")));
    const QByteArray bytes = value.isNull() ? QByteArray() : value.toByteArray();
    if (bytes.isNull())
        return m_cancelled;

    IrvenaResultData data;
    if (!bytes.isEmpty()) {
        QDataStream stream(bytes);
        IrvenaResultData::prepareStream(stream);
        qint32 kind = 0;
        stream >> kind;
        data.kind = kind;
        IrvenaResultData::decodeFlowVolume(stream, data);
    }

    // Settings.
    const int unit = data.pressureUnit;
    const int decimals = decimalsForPressureUnit(unit);
    m_ui->labelFlowRate->setText(fixed(data.flowRate, 2));
    m_ui->comboBackPressureType->setCurrentIndex(unit);
    m_ui->comboBackPressureType->setEnabled(false);
    float backPressure = data.backPressure;
    convertPressure(backPressure, PressureMmHg, unit);
    m_ui->labelBackPressure->setText(fixed(backPressure, decimals));
    m_ui->labelSamplingWindow->setText(QString::number(data.samplingWindow));
    m_ui->comboDurationType->setCurrentIndex(data.durationType);
    m_ui->comboDurationType->setEnabled(false);
    InfusionResultView::showDuration({m_ui->labelDurationHoursName, m_ui->labelDurationHours,
                                      m_ui->labelDurationMinutesName, m_ui->labelDurationMinutes,
                                      m_ui->labelDurationSecondsName, m_ui->labelDurationSeconds},
                                     data,
                                     //: Caption of the hours row of a stored flow and volume result when its duration is a volume
                                     tr("Volume"),
                                     //: Caption of the hours row of a stored flow and volume result when its duration is a time
                                     tr("hours"));
    m_ui->labelUpperLimit->setText(QString::number(data.upperLimit));
    m_ui->labelLowerLimit->setText(QString::number(data.lowerLimit));
    m_ui->comboError->setCurrentIndex(data.errorType);
    m_ui->comboError->setEnabled(false);
    const bool expectedShown = data.markerRead && data.errorType == 2;
    m_ui->labelExpectedVolume->setVisible(expectedShown);
    m_ui->labelExpectedVolumeML->setVisible(expectedShown);
    m_ui->labelExpectedVolume->setText(fixed(data.expectedVolume, 2));

    // Graphs: the set value as shown, the limits as offsets from it.
    const bool volumeError = data.errorType == 2;
    m_graphs->setupTrumpetGraph(60, 120, data.samplingWindow, volumeError ? data.expectedVolume : data.flowRate);
    const float setValue = (volumeError ? m_ui->labelExpectedVolume : m_ui->labelFlowRate)->text().toFloat();
    const float upper = setValue * float(m_ui->labelUpperLimit->text().toInt()) / 100.0f;
    const float lower = -(float(m_ui->labelLowerLimit->text().toInt()) * setValue / 100.0f);
    m_graphs->setLimits(60.0, upper, lower, setValue, limitGraphFor(data.errorType), false);
    const QString unitName = unitNames.value(m_ui->comboBackPressureType->currentIndex());
    m_graphs->setPressureUnit(unitName);
    m_graphs->clear();

    // Samples: the time graphs get them in one call at the end, the trumpet graph one per
    // sampling window as they come.
    IrvenaSample last;
    const int count = data.samples.size();
    qint64 nextTrumpet = 0;
    for (int i = 0; i < count && !m_cancelled; ++i) {
        IrvenaSample s = data.samples.at(i);
        for (float* pressure : {&s.pressure, &s.pressure2, &s.pressure3})
            convertPressure(*pressure, PressureMmHg, unit);
        InfusionResultView::appendSample(m_series, s);
        if (qint64(s.elapsed) >= nextTrumpet) {
            m_graphs->addExtraSample(data.errorType, s);
            nextTrumpet += data.samplingWindow;
        }
        last = s;
        progress.setValue(GraphProgress::sampleValue(i, count));
    }

    // The last sample read.
    m_ui->labelTRDataMean->setText(fixed(last.averageFlow, 2));
    m_ui->labelTRDataPeak->setText(fixed(last.peakFlow, 2));
    m_ui->labelTRDataMin->setText(fixed(last.minimumFlow, 2));
    m_ui->labelTRDataInstantFlow->setText(fixed(last.instantFlow, 2));
    m_ui->labelTRDataVolume->setText(fixed(last.volume, 2));
    m_ui->labelTRDataPressure->setText(fixed(last.pressure, decimals));
    m_ui->labelTRPressureType->setText(QStringLiteral("%1 %2").arg(
        //: Caption of the last pressure of a stored flow and volume result, before its unit
        tr("Pressure"), unitName));
    m_ui->labelTRError->setText(QStringLiteral("%1 %2").arg(errorNames.value(m_ui->comboError->currentIndex()),
                                                            //: Caption of the error of a stored flow and volume result, after its error type
                                                            tr("Error %")));

    double error = 0;
    const double flow = data.flowRate;
    const double volume = data.expectedVolume;
    if (flow != 0 && data.errorType == 0)
        error = (double(last.instantFlow) - flow) / flow * 100.0;
    else if (flow != 0 && data.errorType == 1)
        error = (double(last.averageFlow) - flow) / flow * 100.0;
    else if (volume != 0 && data.errorType == 2)
        error = (double(last.volume) - volume) / volume * 100.0;
    m_ui->labelTRDataError->setText(fixed(error, 2));

    if (!m_cancelled) {
        m_graphs->setSeries(m_series[0], m_series[1], m_series[2], m_series[3], m_series[4], m_series[5],
                            m_series[6]);
        progress.setValue(99);
    }
    return m_cancelled;
}
