// Filling the infusion analyser's flow and volume, occlusion and PCA sections with the graphs
// they ask for.
#include "certificates/CertificateMaker.h"

#include "certificates/CertificateGraphs.h"
#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "infusion/IrvenaResultData.h"
#include "testerdata/PnqTestElementDetails.h"
#include "testerdata/Pressure.h"

#include <QByteArray>
#include <QVariant>

namespace {

// fixed(x, d): fixed notation with d decimals and a point.
QString infusionSectionFixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString infusionSectionWithUnit(double value, int decimals, const QString& unit)
{
    const QString number = infusionSectionFixed(value, decimals);
    return unit.isEmpty() ? number : QStringLiteral("%1 %2").arg(number, unit);
}

bool infusionSectionKnownUnit(int unit)
{
    return unit >= PressureMmHg && unit <= PressureBar;
}

// Pressures of a known unit are shown converted with its decimals; those of an unknown unit as
// stored, in mmHg.
int infusionSectionDecimals(int unit)
{
    return decimalsForPressureUnit(infusionSectionKnownUnit(unit) ? unit : PressureMmHg);
}

float infusionSectionPressure(float mmHg, int unit)
{
    if (infusionSectionKnownUnit(unit))
        convertPressure(mmHg, PressureMmHg, unit);
    return mmHg;
}

// The stored samples with their pressures in the unit shown.
QVector<IrvenaSample> infusionSectionSamples(const IrvenaResultData& data, int unit)
{
    QVector<IrvenaSample> samples;
    samples.reserve(data.samples.size());
    for (IrvenaSample sample : qAsConst(data.samples)) {
        for (float* pressure : {&sample.pressure, &sample.pressure2, &sample.pressure3})
            *pressure = infusionSectionPressure(*pressure, unit);
        samples.append(sample);
    }
    return samples;
}

// The last sample, whose values the section shows; all zero without samples.
IrvenaSample infusionSectionLast(const QVector<IrvenaSample>& samples)
{
    return samples.isEmpty() ? IrvenaSample() : samples.constLast();
}

// "hh:mm:ss", each part at least two digits.
QString infusionSectionDuration(const IrvenaResultData& data)
{
    return QStringLiteral("%1:%2:%3")
        .arg(data.hours, 2, 10, QLatin1Char('0'))
        .arg(data.minutes, 2, 10, QLatin1Char('0'))
        .arg(data.seconds, 2, 10, QLatin1Char('0'));
}

// One row of the PCA bolus table.
QString infusionSectionBolusRow(const QString& first, const IrvenaBolus& bolus)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : {first, infusionSectionFixed(bolus.volume, 2), infusionSectionFixed(bolus.flow, 2),
                                infusionSectionFixed(bolus.duration, 0)})
        row += QStringLiteral("<td width=\"15%\">") + cell + QStringLiteral("</td>");
    return row + QStringLiteral("</tr>");
}

} // namespace

QString CertificateMaker::pressureUnitName(int unit)
{
    switch (unit) {
    case PressureMmHg:
        //: Pressure unit on an infusion certificate
        return tr("mmHg");
    case PressurePsi:
        //: Pressure unit on an infusion certificate
        return tr("PSI");
    case PressureKPa:
        //: Pressure unit on an infusion certificate
        return tr("kPa");
    case PressureBar:
        //: Pressure unit on an infusion certificate
        return tr("Bar");
    default:
        return QString();
    }
}

CertificateTemplateNode* CertificateMaker::placeInfusionCopy(CertificateTemplate* certificate,
                                                                       const QString& section, const ResultRow& row,
                                                                       IrvenaResultData& data)
{
    CertificateTemplateNode* prototype = certificate->findNode(section);
    if (!prototype)
        return nullptr;
    CertificateTemplateNode* copy = CertificateTemplate::cloneNode(prototype);
    copy->name = QStringLiteral("RESULT_%1").arg(row.id);
    copy->textBefore.clear();
    certificate->insertNodeAfter(copy, certificate->root(), prototype);
    m_lastResultSection = copy;
    // Without Data the copy keeps the prototype's values.
    const QByteArray& bytes = row.data;
    if (bytes.isEmpty())
        return nullptr;
    // Counts are bounded by the bytes present: the decoder keeps whole samples and boluses only.
    IrvenaResultData::decode(bytes, row.testId, data);
    return copy;
}

void CertificateMaker::fillFlowVolumeTest(CertificateTemplate* certificate, const ResultRow& row, int& count)
{
    Q_UNUSED(count)
    using namespace CertificateMarker;
    IrvenaResultData data;
    CertificateTemplateNode* copy = placeInfusionCopy(certificate, TESTRESULT_FLOWVOLUME, row, data);
    if (!copy)
        return;

    const int unit = data.pressureUnit;
    const QString unitName = pressureUnitName(unit);
    const int decimals = infusionSectionDecimals(unit);
    const QString flowUnit = CertificateTemplate::escaped(
        //: Flow rate unit on an infusion certificate
        tr("ml/h"));
    const QString volumeUnit = CertificateTemplate::escaped(
        //: Volume unit on an infusion certificate
        tr("ml"));
    certificate->setField(TESTRESULT_FLOWVOLUME_FLOWRATE, infusionSectionWithUnit(data.flowRate, 2, flowUnit), copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_BACKPRESSURE,
                          infusionSectionFixed(infusionSectionPressure(data.backPressure, unit), decimals), copy);
    certificate->setText(TESTRESULT_FLOWVOLUME_BACKPRESSURETYPE, unitName, copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_SAMPLINGWINDOW, infusionSectionFixed(data.samplingWindow, 0), copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_UPPERLIMIT, infusionSectionFixed(data.upperLimit, 0), copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_LOWERLIMIT, infusionSectionFixed(data.lowerLimit, 0), copy);
    const QStringList errorNames = {
        //: Error type of an infusion flow test on a certificate
        tr("Instant Flow"),
        //: Error type of an infusion flow test on a certificate
        tr("Average Flow"),
        //: Error type of an infusion flow test on a certificate
        tr("Expected Volume")};
    certificate->setText(TESTRESULT_FLOWVOLUME_ERROR, errorNames.value(data.errorType), copy);

    // The expected volume is stored only by the current layout; a volume error without it has
    // no expected volume and no error, and its graphs take the set flow rate.
    const bool hasExpected = data.markerRead && IrvenaResultData::minorVersion(data.marker) == 0;
    const bool volumeError = data.errorType == 2 && hasExpected;
    certificate->setField(TESTRESULT_FLOWVOLUME_EXPECTED_VOLUME,
                          volumeError ? infusionSectionWithUnit(data.expectedVolume, 2, volumeUnit) : QStringLiteral("-"),
                          copy);
    QString duration;
    switch (data.durationType) {
    case 0:
        duration = infusionSectionFixed(data.volumeToInfuse, 0);
        break;
    case 1:
        duration = infusionSectionDuration(data);
        break;
    case 2:
        //: Duration type of an infusion test on a certificate
        duration = tr("Manual Stop");
        break;
    default:
        break;
    }
    certificate->setText(TESTRESULT_FLOWVOLUME_DURATIONTYPE, duration, copy);
    certificate->setText(TESTRESULT_FLOWVOLUME_TEST_TYPE, Zv::testName(row.testId), copy);

    CertificateGraphs::Infusion graphs;
    graphs.kind = CertificateGraphs::InfusionFlowVolume;
    const float setValue = volumeError ? data.expectedVolume : data.flowRate;
    graphs.setValue = setValue;
    graphs.upper = setValue * float(data.upperLimit) / 100.0f;
    // Negated as a float: a damaged record's lower limit may be the one int without a negative.
    graphs.lower = setValue * -float(data.lowerLimit) / 100.0f;
    graphs.samplingWindow = data.samplingWindow;
    graphs.errorType = data.errorType;
    graphs.pressureUnit = unitName;
    graphs.samples = infusionSectionSamples(data, unit);
    const IrvenaSample last = infusionSectionLast(graphs.samples);

    certificate->setField(TESTRESULT_FLOWVOLUME_DATA_MEAN, infusionSectionWithUnit(last.averageFlow, 2, flowUnit), copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_DATA_PEAK, infusionSectionWithUnit(last.peakFlow, 2, flowUnit), copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_DATA_MIN, infusionSectionWithUnit(last.minimumFlow, 2, flowUnit), copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_DATA_INSTANT, infusionSectionWithUnit(last.instantFlow, 2, flowUnit),
                          copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_DATA_VOLUME, infusionSectionWithUnit(last.volume, 2, volumeUnit), copy);
    certificate->setField(TESTRESULT_FLOWVOLUME_DATA_BACKPRESSURE,
                          infusionSectionWithUnit(last.pressure, decimals, CertificateTemplate::escaped(unitName)), copy);

    float error = 0;
    if (data.flowRate != 0 && data.errorType == 0)
        error = (last.instantFlow - data.flowRate) / data.flowRate * 100.0f;
    else if (data.flowRate != 0 && data.errorType == 1)
        error = (last.averageFlow - data.flowRate) / data.flowRate * 100.0f;
    if (volumeError && data.expectedVolume != 0)
        error = (last.volume - data.expectedVolume) / data.expectedVolume * 100.0f;
    certificate->setField(TESTRESULT_FLOWVOLUME_DATA_ERROR,
                          data.errorType == 2 && !hasExpected ? QStringLiteral("-")
                                                              : QStringLiteral("%1").arg(double(error)),
                          copy);
    m_graphs.addInfusionGraphs(*certificate, graphs, row.id);
}

void CertificateMaker::fillOcclusionTest(CertificateTemplate* certificate, const ResultRow& row, int& count)
{
    Q_UNUSED(count)
    using namespace CertificateMarker;
    IrvenaResultData data;
    CertificateTemplateNode* copy = placeInfusionCopy(certificate, TESTRESULT_OCCLUSION, row, data);
    if (!copy)
        return;

    if (data.pumpType == 0)
        //: Pump type of an infusion occlusion test on a certificate
        certificate->setText(TESTRESULT_OCCLUSION_PUMP_TYPE, tr("Manual"), copy);
    else if (data.pumpType == 1)
        //: Pump type of an infusion occlusion test on a certificate
        certificate->setText(TESTRESULT_OCCLUSION_PUMP_TYPE, tr("Auto Reverse"), copy);
    const int unit = data.pressureUnit;
    const bool knownUnit = infusionSectionKnownUnit(unit);
    const QString unitName = pressureUnitName(unit);
    const int decimals = infusionSectionDecimals(unit);
    const float pumpPressure = infusionSectionPressure(data.occlusionPressure, unit);
    const float upper = infusionSectionPressure(data.pressureUpperLimit, unit);
    const float lower = infusionSectionPressure(data.pressureLowerLimit, unit);
    certificate->setField(TESTRESULT_OCCLUSION_PUMP_PRESSURE, infusionSectionFixed(pumpPressure, decimals), copy);
    if (knownUnit)
        certificate->setText(TESTRESULT_OCCLUSION_PRESSURE_TYPE, unitName, copy);
    certificate->setField(TESTRESULT_OCCLUSION_UPPER_LIMIT, infusionSectionFixed(upper, decimals), copy);
    certificate->setField(TESTRESULT_OCCLUSION_LOWER_LIMIT, infusionSectionFixed(lower, decimals), copy);
    certificate->setText(TESTRESULT_OCCLUSION_TEST_TYPE, Zv::testName(row.testId), copy);

    CertificateGraphs::Infusion graphs;
    graphs.kind = CertificateGraphs::InfusionOcclusion;
    // Absolute limits around the pump's occlusion pressure.
    graphs.setValue = pumpPressure;
    graphs.upper = upper;
    graphs.lower = lower;
    graphs.knownUnit = knownUnit;
    graphs.pressureUnit = unitName;
    graphs.samples = infusionSectionSamples(data, unit);
    const IrvenaSample last = infusionSectionLast(graphs.samples);

    const QString shownUnit = CertificateTemplate::escaped(unitName);
    certificate->setField(TESTRESULT_OCCLUSION_DATA_CURRENT, infusionSectionWithUnit(last.pressure, decimals, shownUnit),
                          copy);
    certificate->setField(TESTRESULT_OCCLUSION_DATA_PEAK, infusionSectionWithUnit(last.pressure2, decimals, shownUnit),
                          copy);
    certificate->setField(TESTRESULT_OCCLUSION_DATA_BACKOFF,
                          data.pumpType == 0 ? CertificateTemplate::escaped(
                                                   //: Back-off pressure of a manual pump on a certificate
                                                   tr("N/A"))
                                             : infusionSectionWithUnit(last.pressure3, decimals, shownUnit),
                          copy);
    certificate->setField(TESTRESULT_OCCLUSION_DATA_BOLUSVOLUME,
                          infusionSectionWithUnit(last.volume, 0, CertificateTemplate::escaped(tr("ml"))), copy);
    m_graphs.addInfusionGraphs(*certificate, graphs, row.id);
}

void CertificateMaker::fillPcaTest(CertificateTemplate* certificate, const ResultRow& row, int& count)
{
    Q_UNUSED(count)
    using namespace CertificateMarker;
    IrvenaResultData data;
    CertificateTemplateNode* copy = placeInfusionCopy(certificate, TESTRESULT_PCA, row, data);
    if (!copy)
        return;

    certificate->setField(TESTRESULT_PCA_BASAL_FLOW, infusionSectionFixed(data.basalFlowRate, 2), copy);
    certificate->setField(TESTRESULT_PCA_BOLUS_VOLUME, infusionSectionFixed(data.bolusVolume, 2), copy);
    certificate->setField(TESTRESULT_PCA_TOTAL_VOLUME, infusionSectionFixed(data.totalVolume, 2), copy);
    const QStringList durationNames = {
        //: Duration type of an infusion test on a certificate
        tr("Volume Based"),
        //: Duration type of an infusion test on a certificate
        tr("Time Based"),
        //: Duration type of an infusion test on a certificate
        tr("Manual Stop")};
    if (data.durationType >= 0 && data.durationType < durationNames.size())
        certificate->setText(TESTRESULT_PCA_DURATION_TYPE, durationNames.at(data.durationType), copy);
    certificate->setField(TESTRESULT_PCA_DURATION_SETTING,
                          data.durationType == 0 ? infusionSectionFixed(data.volumeToInfuse, 2)
                                                 : infusionSectionDuration(data),
                          copy);
    certificate->setField(TESTRESULT_PCA_UPPER_LIMIT, infusionSectionFixed(data.upperLimit, 0), copy);
    certificate->setField(TESTRESULT_PCA_LOWER_LIMIT, infusionSectionFixed(data.lowerLimit, 0), copy);
    certificate->setText(TESTRESULT_PCA_TEST_TYPE, Zv::testName(row.testId), copy);

    CertificateGraphs::Infusion graphs;
    graphs.kind = CertificateGraphs::InfusionPca;
    graphs.samples = data.samples;
    const IrvenaSample last = infusionSectionLast(graphs.samples);
    certificate->setField(TESTRESULT_PCA_DATA_INSTANTFLOW, infusionSectionFixed(last.instantFlow, 2), copy);
    certificate->setField(TESTRESULT_PCA_DATA_TOTALVOLUME, infusionSectionFixed(last.volume, 2), copy);

    // The decoder gives the mean entry first, then the boluses stored.
    QString rows;
    for (int i = 1; i < data.boluses.size(); ++i) {
        const IrvenaBolus& bolus = data.boluses.at(i);
        rows += infusionSectionBolusRow(infusionSectionFixed(bolus.number, 0), bolus);
    }
    certificate->setField(TESTRESULT_PCA_DATA_BOLUSMEAN,
                          infusionSectionBolusRow(CertificateTemplate::escaped(
                                                      //: First cell of the mean row of a PCA test's bolus table
                                                      tr("Mean")),
                                                  data.boluses.value(0)),
                          copy);
    certificate->setField(TESTRESULT_PCA_DATA_BOLUS, rows, copy);
    m_graphs.addInfusionGraphs(*certificate, graphs, row.id);
}
