#include "infusion/TestResultIrvenaVolume.h"

#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"
#include "testerdata/Pressure.h"

#include "ui_ResultIrvenaVolume.h"


using InfusionResultView::fixed;

TestResultIrvenaVolume::TestResultIrvenaVolume(QWidget* parent)
    : StoredInfusionResultView(parent, 0)
    , m_ui(std::make_unique<Ui::ResultIrvenaVolume>())
{
    m_ui->setupUi(this);
    // The pressure table is for occlusion results.
    InfusionResultView::adoptGraphTabs(*m_graphs, m_ui->graphManager, {5});
}

TestResultIrvenaVolume::~TestResultIrvenaVolume() = default;

bool TestResultIrvenaVolume::loadResult(const ResultRow& row)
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

    const std::unique_ptr<GraphProgress> progress = startProgress(
        //: Progress text while a stored infusion result's graphs are built
        tr("Generating Graphs"));
    IrvenaResultData data;
    if (!readRecord(row, &IrvenaResultData::decodeFlowVolume, data))
        return m_cancelled;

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
    InfusionResultView::showDurationAndLimits(m_ui.get(), data,
                                              //: Caption of the hours row of a stored flow and volume result when its duration is a volume
                                              tr("Volume"),
                                              //: Caption of the hours row of a stored flow and volume result when its duration is a time
                                              tr("hours"));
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
    m_graphs->setLimits(60.0, upper, lower, setValue, Irvena_Graphs::limitGraphForError(data.errorType), false);
    const QString unitName = unitNames.value(m_ui->comboBackPressureType->currentIndex());
    m_graphs->setPressureUnit(unitName);
    m_graphs->clear();

    // Samples: the time graphs get them in one call at the end, the trumpet graph one per
    // sampling window as they come. The progress is told after the first sample of each of its
    // values, where it may be cancelled; the samples after it up to its next value are taken
    // at once.
    const int count = data.samples.size();
    IrvenaSample* samples = data.samples.data();
    reserveSeries(count);
    qint64 nextTrumpet = 0;
    // A pressure in the unit shown is the stored one times the unit's factor (1 for none).
    float pressureFactor = 1.0f;
    convertPressure(pressureFactor, PressureMmHg, unit);
    auto take = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            IrvenaSample& s = samples[i];
            for (float* pressure : {&s.pressure, &s.pressure2, &s.pressure3})
                *pressure *= pressureFactor;
            if (qint64(s.elapsed) >= nextTrumpet) {
                m_graphs->addExtraSample(data.errorType, s);
                nextTrumpet += data.samplingWindow;
            }
        }
        InfusionResultView::appendSamples(m_series, samples + from, to - from);
    };
    int taken = 0;
    while (taken < count && !m_cancelled) {
        const int end = GraphProgress::sameValueEnd(taken, count);
        take(taken, taken + 1);
        progress->setValue(GraphProgress::sampleValue(taken, count));
        ++taken;
        if (!m_cancelled) {
            take(taken, end);
            taken = end;
        }
    }
    const IrvenaSample last = taken > 0 ? samples[taken - 1] : IrvenaSample();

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
        showSeries();
        progress->setValue(99);
    }
    return m_cancelled;
}
