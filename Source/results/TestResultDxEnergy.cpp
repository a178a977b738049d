/*
 * Decodes a stored defibrillator energy record and shows it as text fields and a plot of the
 * current. loadResult turns the row's bytes into a record and passes it to showResult, which picks
 * the fields by test element id. showRecord fills what the four handled ids share and hides the
 * charge and synchronisation rows near its end, so showResult may reveal one of them only after
 * that call. The plotting functions are static and work on the record and plot they are given,
 * without touching the widget.
 */
#include "results/TestResultDxEnergy.h"

#include "results/DX7TimeScaleDraw.h"
#include "results/PlotAxisTitle.h"
#include "testerdata/Dextan.h"
#include "testerdata/DextanRecordStream.h"

#include "ui_TestResultENERGY.h"

#include <QDebug>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <memory>

namespace {

// Samples per second of the analyser's waveform.
const double kSampleRate = 250000.0;

// QString::arg formats a double with at most six significant digits, so a float 0.1 widened to
// double still shows as 0.1, and 1234567 becomes 1.23457e+06.
QString dxEnergyNumber(double value)
{
    return QStringLiteral("%1").arg(value);
}

// Whole numbers keep all their digits here. Callers cast to qint64 or double because a plain int
// would be ambiguous between the two overloads.
QString dxEnergyNumber(qint64 value)
{
    return QStringLiteral("%1").arg(value);
}

} // namespace

TestResultDxEnergy::TestResultDxEnergy(QWidget* parent)
    : TestResultBase(parent)
    , m_ui(new Ui::TestResultENERGY)
{
    m_ui->setupUi(this);
}

TestResultDxEnergy::~TestResultDxEnergy()
{
    // Frees only the struct of pointers; the widgets it points to are children of this widget and
    // go with it.
    delete m_ui;
}

bool TestResultDxEnergy::loadResult(const ResultRow& row)
{
    QByteArray data;
    if (!storedData(row, &data))
        return false;
    std::unique_ptr<DextanEnergyRecord> record(new DextanEnergyRecord);
    QDataStream stream(data);
    // Version and byte order govern how the extraction below reads the bytes, so both are set
    // before it.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    using Zv::operator>>;
    stream >> *record;
    Zv::dumpDextanEnergyRecord(qDebug(), *record);
    showResult(*record);
    return false;
}

void TestResultDxEnergy::showResult(const DextanEnergyRecord& record)
{
    switch (Dextan::testElementId(record)) {
    case 229:
    case 230:
        showRecord(record);
        break;
    case 233:
        showRecord(record);
        setSyncTimeRowVisible(true);
        m_ui->energy_cardio_sync_time_value->setText(dxEnergyNumber(qint64(record.syncTime)));
        break;
    case 234:
        showRecord(record);
        setChargeTimeRowVisible(true);
        m_ui->energy_charge_time_value->setText(dxEnergyNumber(double(record.chargeTime)));
        break;
    default:
        break;
    }
}

void TestResultDxEnergy::showRecord(const DextanEnergyRecord& record)
{
    // Without a selected slot the fields keep the texts they had and nothing is plotted.
    const DextanTestSlot* slot = record.selectedSlot();
    if (!slot)
        return;
    m_ui->energy_sequence_step_name_value->setText(Zv::dextanText(slot->name, int(sizeof slot->name)));
    m_ui->energy_sequence_step_value->setText(dxEnergyNumber(qint64(record.stepIndex)));
    m_ui->energy_load_value->setText(dxEnergyNumber(qint64(slot->nominalLoad)));
    m_ui->energy_nominal_energy_value->setText(dxEnergyNumber(qint64(slot->nominalEnergy)));
    // For a record that counts as empty the limit rows are hidden and their texts left as they
    // were.
    if (Dextan::isEmpty(record)) {
        setLimitRowsVisible(false);
    } else {
        setLimitRowsVisible(true);
        m_ui->energy_energy_lower_value->setText(dxEnergyNumber(qint64(slot->energyLowerLimit)));
        m_ui->energy_energy_higher_value->setText(dxEnergyNumber(qint64(slot->energyUpperLimit)));
    }
    m_ui->energy_wf_value->setText(Dextan::ecgWaveformName(record));
    m_ui->energy_hr_value->setText(dxEnergyNumber(qint64(slot->heartRate)));

    m_ui->energy_function_label->hide();
    m_ui->energy_function_value->hide();
    m_ui->energy_pass_fail_label->hide();
    m_ui->energy_pass_fail_value->hide();

    m_ui->energy_energy_value->setText(dxEnergyNumber(double(record.energy)));
    m_ui->energy_vp_value->setText(dxEnergyNumber(double(record.peakVoltage)));
    m_ui->energy_ip_value->setText(dxEnergyNumber(double(record.peakCurrent)));
    m_ui->energy_min_voltage_value->setText(dxEnergyNumber(double(record.minimumVoltage)));
    m_ui->energy_max_voltage_value->setText(dxEnergyNumber(double(record.maximumVoltage)));
    // Scaled by 1000 for display: a stored 0.0105 shows as 10.5.
    m_ui->energy_pulse_width_value->setText(dxEnergyNumber(double(record.pulseWidth) * 1000.0));

    setChargeTimeRowVisible(false);
    setSyncTimeRowVisible(false);
    plotEnergyWaveform(record, m_ui->energy_qwtPlot);
}

void TestResultDxEnergy::setLimitRowsVisible(bool visible)
{
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (QWidget* w : { static_cast<QWidget*>(m_ui->energy_energy_lower_label), static_cast<QWidget*>(m_ui->energy_energy_lower_value),
                        static_cast<QWidget*>(m_ui->energy_energy_lower_unit), static_cast<QWidget*>(m_ui->energy_energy_higher_label),
                        static_cast<QWidget*>(m_ui->energy_energy_higher_value), static_cast<QWidget*>(m_ui->energy_energy_higher_unit) })
        w->setVisible(visible);
}

void TestResultDxEnergy::setChargeTimeRowVisible(bool visible)
{
    m_ui->energy_charge_time_label->setVisible(visible);
    m_ui->energy_charge_time_value->setVisible(visible);
    m_ui->energy_charge_time_unit->setVisible(visible);
}

void TestResultDxEnergy::setSyncTimeRowVisible(bool visible)
{
    m_ui->energy_cardio_sync_time_label->setVisible(visible);
    m_ui->energy_cardio_sync_time_value->setVisible(visible);
    m_ui->energy_cardio_sync_time_unit->setVisible(visible);
}

QString TestResultDxEnergy::functionText(const DextanEnergyRecord& record)
{
    QString text = QStringLiteral("None");
    const DextanTestSlot* slot = record.selectedSlot();
    if (slot && slot->chargeFlag)
        text = QStringLiteral("Charge");
    // Tested second so that it overwrites "Charge": with both flags set the text is "Sync", and
    // with no slot or no flag it stays "None".
    if (slot && slot->syncFlag)
        text = QStringLiteral("Sync");
    return text;
}

void TestResultDxEnergy::setupEnergyAxes(QwtPlot* plot)
{
    //: Bottom axis title of the defibrillator current waveform
    plot->setAxisTitle(QwtPlot::xBottom, plotAxisTitle(tr("Time (msec)")));
    //: Left axis title of the defibrillator current waveform
    plot->setAxisTitle(QwtPlot::yLeft, plotAxisTitle(tr("Current (A)")));
}

void TestResultDxEnergy::energyWaveformPoints(const DextanEnergyRecord& record, QVector<double>& x, QVector<double>& y)
{
    x.clear();
    y.clear();
    const DextanTestSlot* slot = record.selectedSlot();
    // Without a load there is no current to show.
    if (!slot || slot->nominalLoad == 0)
        return;
    // The stored count is capped at MaxSamples, so a larger count cannot carry the loop beyond
    // that many samples.
    const int count = qMin<int>(record.sampleCount, DextanEnergyRecord::MaxSamples);
    const double load = slot->nominalLoad;
    x.reserve(count);
    y.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Index over rate gives seconds, times 1000 milliseconds: sample 250 lies at 250 / 250000
        // * 1000 = 1 ms. A sample of 2000 over a load of 50 plots as 40 A.
        x.append(double(i) / kSampleRate * 1000.0);
        y.append(double(record.samples[i]) / load);
    }
}

void TestResultDxEnergy::plotEnergyWaveform(const DextanEnergyRecord& record, QwtPlot* plot)
{
    if (!plot)
        return;
    setupEnergyAxes(plot);
    // The plot deletes its attached items when it is destroyed, so the curve made below needs no
    // other owner.
    plot->setAutoDelete(true);
    if (record.sampleCount == 0)
        return;
    QVector<double> x;
    QVector<double> y;
    energyWaveformPoints(record, x, y);
    if (x.isEmpty())
        return;

    //: Title of the defibrillator current curve (not shown)
    auto* curve = new QwtPlotCurve(tr("xxx"));
    curve->setStyle(QwtPlotCurve::Lines);
    QPen pen = curve->pen();
    pen.setColor(Qt::blue);
    pen.setWidth(1);
    curve->setPen(pen);
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    curve->setSamples(x, y);
    curve->attach(plot);

    // The time scale along zero current, above the curve: every number whole on the canvas and
    // on its background, clear of the current's axis; the bottom axis keeps its title with the
    // unit.
    DX7::DX7TimeScaleItem::placeAlongZero(plot, 320000);
    plot->replot();
}
