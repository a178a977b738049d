/*
 * Runs the flow and volume test of one channel: it builds the form, turns the settings into a
 * start frame, a sequence step and the run's settings, and shows the readings as records arrive.
 * The samples live in m_flowRun, which the base class reaches through setRun. Pressures stay in
 * mmHg in the samples, the settings and the frame; m_pressureUnit governs only what the form and
 * graphs show. Edits of flow rate or time are carried into the expected volume. At a start
 * prepareGraphs has to come first, because it fixes the m_window that the later steps use.
 */
#include "remote/Irvena_FlowVolume.h"

#include "remote/IrvenaManager.h"
#include "remote/IrvenaTestForm.h"
#include "remote/PressureSpinBox.h"

#include "core/CW_QDoubleSpinBox.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/OrvalisDataPacket.h"
#include "testerdata/Pressure.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

Irvena_FlowVolume::Irvena_FlowVolume(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel)
    : IrvenaTestWidget(window, page, channelTabs, channel)
    , m_graphs(nullptr)
    , m_pressureUnit(PressureMmHg)
    , m_backPressureMax(0)
    , m_backPressureMin(0)
    , m_backPressureStep(0)
    , m_flowRateValue(0)
    , m_hoursValue(0)
    , m_minutesValue(0)
    , m_secondsValue(0)
    , m_window(30)
{
    // The base class stores just the pointer; the run is a member of this widget, which owns it.
    setRun(&m_flowRun);
    buildForm();
    clearResult();
    // Needs the finished form, since it finds the controls by object name. It also calls
    // controlNames, which is pure virtual in the base class, so the base constructor could not do
    // this.
    setControlsEnabled(true);

    // The back-pressure range as the form defines it in mmHg, before any unit change.
    m_backPressureMax = float(m_backPressure->maximum());
    m_backPressureMin = float(m_backPressure->minimum());
    m_backPressureStep = float(m_backPressure->singleStep());

    // The graphs have to exist before the pressureTypeChanged call below, which passes them the
    // unit name.
    m_graphs = new Irvena_Graphs(0, this, 1);
    m_form->placeGraphs(m_graphs, {5});
    m_form->connectButtons(this);

    using Index = QOverload<int>;
    using Decimal = QOverload<double>;
    // Connected only after the form is filled, so the start values set in buildForm do not run
    // slots that use m_graphs while it is still null.
    connect(m_pressureType, Index::of(&QComboBox::currentIndexChanged), this, &Irvena_FlowVolume::pressureTypeChanged);
    connect(m_durationType, Index::of(&QComboBox::currentIndexChanged), this, &Irvena_FlowVolume::durationTypeChanged);
    connect(m_errorType, Index::of(&QComboBox::currentIndexChanged), this, &Irvena_FlowVolume::errorTypeChanged);
    connect(m_flowRate, Decimal::of(&QDoubleSpinBox::valueChanged), this, &Irvena_FlowVolume::changedFlowRate);
    connect(m_hours, Index::of(&QSpinBox::valueChanged), this, &Irvena_FlowVolume::changedDurationHours);
    connect(m_minutes, Index::of(&QSpinBox::valueChanged), this, &Irvena_FlowVolume::changedDurationMinutes);
    connect(m_seconds, Index::of(&QSpinBox::valueChanged), this, &Irvena_FlowVolume::changedDurationSeconds);
    connect(m_durationVolume, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &Irvena_FlowVolume::changedDurationVolume);

    const int unit = defaultPressureUnit();
    {
        // setCurrentIndex emits nothing if the index is already current, so the signal is blocked
        // and the slot called by hand: it then runs exactly once whatever the default unit is.
        const QSignalBlocker quiet(m_pressureType);
        m_pressureType->setCurrentIndex(unit);
    }
    // m_pressureUnit is still mmHg here, so the box is converted from the mmHg values the form was
    // built with.
    pressureTypeChanged(unit);

    {
        // Blocked and called by hand for the same reason as the pressure unit.
        const QSignalBlocker quiet(m_durationType);
        m_durationType->setCurrentIndex(TimeBased);
    }
    durationTypeChanged(TimeBased);
    // Only the visibility is set here; errorTypeChanged would also replace the error readout's
    // 0.00 with a dash.
    const bool expected = m_errorType->currentIndex() == ExpectedVolumeError;
    m_expectedVolume->setVisible(expected);
    m_labelExpectedVolume->setVisible(expected);

    // The cached values have missed the form's start values, because the slots that fill them were
    // connected later. They are read once here, and the expected volume then follows from them
    // instead of the form's fixed 25.
    m_flowRateValue = float(m_flowRate->value());
    m_hoursValue = m_hours->value();
    m_minutesValue = m_minutes->value();
    m_secondsValue = m_seconds->value();
    updateExpectedVolume();
}

// Defined here, where IrvenaTestForm is a complete type, as destroying the unique_ptr to it
// requires.
Irvena_FlowVolume::~Irvena_FlowVolume() = default;

// Creates the controls and readouts and fills the member pointers. The object names are part of
// the contract: controlNames lists them to lock and unlock the form, so a renamed control must be
// changed in both places.
void Irvena_FlowVolume::buildForm()
{
    setObjectName(QStringLiteral("Irvena_FlowVolume"));
    m_form = std::make_unique<IrvenaTestForm>(this, "frameFlowVolume", "tabFlowVolume");
    m_frame = m_form->frame;
    m_tabs = m_form->tabs;
    m_nextGroup = m_form->nextGroup;
    QWidget* setup = m_form->setup;

    auto* setupLayout = new QHBoxLayout(setup);
    auto* grid = new QGridLayout;
    setupLayout->addLayout(grid);
    int row = 0;
    auto caption = [&](const QString& text, int r, int column = 0) {
        grid->addWidget(new QLabel(text, setup), r, column);
    };
    // A null name leaves the label without an object name; only labels that are looked up or
    // changed later need one.
    auto unitLabel = [&](const char* name, const QString& text, int r, int column = 2) {
        auto* label = new QLabel(text, setup);
        if (name)
            label->setObjectName(QLatin1String(name));
        grid->addWidget(label, r, column);
        return label;
    };
    // The range and decimals go in before the value, because a spin box clamps and rounds what it
    // is given. With Qt's default maximum of 99.99, a start value of 100 set first would be cut.
    auto decimal = [&](const char* name, double min, double max, double step, int decimals, double value) {
        auto* box = new CW_QDoubleSpinBox(setup);
        box->setObjectName(QLatin1String(name));
        box->setRange(min, max);
        box->setSingleStep(step);
        box->setDecimals(decimals);
        box->setSuffix(QString());
        box->setValue(value);
        return box;
    };
    auto integer = [&](const char* name, int min, int max, int value) {
        auto* box = new QSpinBox(setup);
        box->setObjectName(QLatin1String(name));
        box->setRange(min, max);
        box->setValue(value);
        return box;
    };

    m_name = new QLineEdit(tr("Test Name"), setup);
    m_name->setObjectName(QStringLiteral("editSequenceName"));
    grid->addWidget(m_name, row++, 0, 1, 3);

    caption(tr("Flow Rate"), row);
    m_flowRate = decimal("spinnerFlowRate", 0.1, 1500, 0.1, 2, 100);
    grid->addWidget(m_flowRate, row, 1);
    // The last widget of a line advances the row counter, so the order of these calls decides the
    // layout.
    unitLabel(nullptr, tr("ml/h"), row++);

    caption(tr("Back Pressure"), row);
    // These limits are in mmHg; the constructor saves them as the basis for the other units.
    m_backPressure = decimal("spinnerBackPressure", -200, 600, 1, 2, 0);
    grid->addWidget(m_backPressure, row, 1);
    m_pressureType = new QComboBox(setup);
    m_pressureType->setObjectName(QStringLiteral("comboPressureType"));
    // The item order has to match the pressure unit constants, since the index is used directly as
    // the unit.
    m_pressureType->addItems({tr("mmHg"), tr("PSI"), tr("kPa"), tr("Bar")});
    grid->addWidget(m_pressureType, row++, 2);

    caption(tr("Sampling Window"), row);
    m_samplingWindow = integer("spinnerSamplingWindow", 1, 600, 30);
    grid->addWidget(m_samplingWindow, row, 1);
    unitLabel(nullptr, tr("seconds"), row++);

    m_duration = m_form->addDurationRows(grid, row);
    m_durationType = m_duration.type;
    m_hours = m_duration.hours;
    m_minutes = m_duration.minutes;
    m_seconds = m_duration.seconds;
    m_durationVolume = m_duration.volume;

    caption(tr("Error"), row);
    m_errorType = new QComboBox(setup);
    m_errorType->setObjectName(QStringLiteral("comboErrorType"));
    // The index is used directly as the error type, so the order has to match the constants and
    // the names in errorTypeChanged.
    m_errorType->addItems({tr("Instant Flow"), tr("Average Flow"), tr("Expected Volume")});
    grid->addWidget(m_errorType, row++, 1);
    m_expectedVolume = decimal("spinnerExpectedVolume", 0.1, 1500, 0.1, 2, 25);
    grid->addWidget(m_expectedVolume, row, 1);
    m_labelExpectedVolume = unitLabel("labelExpectedVolumeML", tr("ml"), row++);

    caption(tr("Upper Limit %"), row);
    m_upperLimit = integer("spinnerUpperLimit", 0, 100, 0);
    grid->addWidget(m_upperLimit, row++, 1);
    caption(tr("Lower Limit %"), row);
    m_lowerLimit = integer("spinnerLowerLimit", 0, 100, 0);
    grid->addWidget(m_lowerLimit, row++, 1);

    grid->addLayout(m_form->makeStartStopRow(), row++, 0, 1, 3);

    // Readouts.
    QGroupBox* data = m_form->makeResultsGroup();
    auto* dataGrid = new QGridLayout(data);
    int dataRow = 0;
    auto readout = [&](const char* name, QLabel* captionLabel, const QString& start) {
        dataGrid->addWidget(captionLabel, dataRow, 0);
        auto* value = new QLabel(start, data);
        value->setObjectName(QLatin1String(name));
        dataGrid->addWidget(value, dataRow++, 1);
        return value;
    };
    auto plain = [&](const QString& text) { return new QLabel(text, data); };
    m_elapsed = readout("labelElapsedTime", plain(tr("Elapsed Time")), QStringLiteral("00:00:00"));
    m_remaining = readout("labelRemainingTime", plain(tr("Remaining Time")), QStringLiteral("00:00:00"));
    m_instantFlow = readout("labelInstantFlow", plain(tr("Instant Flow ml/h")), QStringLiteral("0.00"));
    m_mean = readout("labelMean", plain(tr("Mean ml/h")), QStringLiteral("0.00"));
    m_peak = readout("labelPeak", plain(tr("Peak ml/h")), QStringLiteral("0.00"));
    m_min = readout("labelMin", plain(tr("Min ml/h")), QStringLiteral("0.00"));
    m_volume = readout("labelVolume", plain(tr("Volume ml")), QStringLiteral("0.00"));
    // Kept as a member, unlike the plain captions, because errorTypeChanged rewrites its text.
    m_labelErrorType = plain(tr("Instant Error %"));
    m_labelErrorType->setObjectName(QStringLiteral("labelErrorType"));
    m_error = readout("labelInstantError", m_labelErrorType, QStringLiteral("0.00"));
    // The caption of the pressure readout follows the unit.
    m_labelBackPressureType = plain(QString());
    m_labelBackPressureType->setObjectName(QStringLiteral("labelBackPressureType"));
    m_pressure = readout("labelPressure", m_labelBackPressureType, QStringLiteral("0.00"));
    setupLayout->addWidget(data);

}

QWidget* Irvena_FlowVolume::frame()
{
    return m_frame;
}

QTabWidget* Irvena_FlowVolume::formTabs() const
{
    return m_tabs;
}

QStringList Irvena_FlowVolume::controlNames() const
{
    // The Stop button stands after the "-" and so gets the opposite state: usable while a running
    // test locks the settings, and disabled when they are open.
    return {QStringLiteral("spinnerFlowRate"),        QStringLiteral("spinnerBackPressure"),
            QStringLiteral("spinnerSamplingWindow"),  QStringLiteral("comboDurationType"),
            QStringLiteral("spinnerDurationVolume"),  QStringLiteral("spinnerDurationHours"),
            QStringLiteral("spinnerDurationMinutes"), QStringLiteral("spinnerDurationSeconds"),
            QStringLiteral("spinnerUpperLimit"),      QStringLiteral("spinnerLowerLimit"),
            QStringLiteral("comboErrorType"),         QStringLiteral("buttonStartTest"),
            QStringLiteral("editSequenceName"),       QStringLiteral("comboPressureType"),
            QStringLiteral("spinnerExpectedVolume"),  QStringLiteral("-"),
            QStringLiteral("buttonStopTest")};
}

Zv::PnqTestSequenceElement* Irvena_FlowVolume::sequenceElement() const
{
    auto* element = new Zv::PnqTestSequenceElementIrvenaVolume;
    element->name = m_name->text();
    element->flowRate = float(m_flowRate->value());
    // Stored in mmHg whatever unit is shown; the unit goes beside it so that the step can be
    // displayed as it was entered.
    element->backPressure = backPressureMmHg();
    element->pressureUnit = m_pressureUnit;
    element->samplingWindow = m_samplingWindow->value();
    element->upperLimit = m_upperLimit->value();
    element->lowerLimit = m_lowerLimit->value();
    element->errorType = m_errorType->currentIndex();
    element->durationType = m_durationType->currentIndex();
    element->durationVolume = float(m_durationVolume->value());
    element->hours = m_hours->value();
    element->minutes = m_minutes->value();
    element->seconds = m_seconds->value();
    element->expectedVolume = float(m_expectedVolume->value());
    return element;
}

// convertPressure changes the value in place. With kPa selected, an entry of 10 gives about 75
// mmHg.
float Irvena_FlowVolume::backPressureMmHg() const
{
    float value = float(m_backPressure->value());
    convertPressure(value, m_pressureUnit, PressureMmHg);
    return value;
}

// Not a setter: returns the reference value the percentage limits apply to, in ml for the expected
// volume error and in ml/h for the two flow errors.
float Irvena_FlowVolume::setValue() const
{
    return m_errorType->currentIndex() == ExpectedVolumeError ? float(m_expectedVolume->value())
                                                               : float(m_flowRate->value());
}

void Irvena_FlowVolume::pressureTypeChanged(int unit)
{
    static const char* const names[] = {QT_TR_NOOP("mmHg"), QT_TR_NOOP("PSI"), QT_TR_NOOP("kPa"), QT_TR_NOOP("Bar")};
    // A combo box reports -1 when nothing is selected, which would index outside the names.
    if (unit < PressureMmHg || unit > PressureBar)
        return;
    const QString unitName = tr(names[unit]);
    m_labelBackPressureType->setText(QStringLiteral("%1 %2").arg(tr("Back Pressure"), unitName));
    if (!result().samples.isEmpty()) {
        // Samples stay in mmHg, so the last reading is converted afresh from there and not from
        // the rounded text on screen.
        float last = result().samples.last().pressure;
        convertPressure(last, PressureMmHg, unit);
        m_pressure->setText(readoutText(last, decimalsForPressureUnit(unit)));
    }

    // Needs both the old and the new unit, so m_pressureUnit may be replaced only after this call.
    convertPressureSpinBox(m_backPressure, m_pressureUnit, unit, m_backPressureMax, m_backPressureMin,
                           m_backPressureStep);

    m_graphs->setPressureUnit(unitName);
    m_pressureUnit = unit;
}

void Irvena_FlowVolume::errorTypeChanged(int type)
{
    static const char* const names[] = {QT_TR_NOOP("Instant Flow"), QT_TR_NOOP("Average Flow"),
                                        QT_TR_NOOP("Expected Volume")};
    if (type < InstantFlowError || type > ExpectedVolumeError)
        return;
    const QString name = tr(names[type]);
    // The last % has no digit after it, so arg leaves it as text: "Average Flow Error %".
    m_labelErrorType->setText(QStringLiteral("%1 %2 %").arg(name, tr("Error")));
    m_graphs->setErrorType(name);
    // The number shown belonged to the previous error type, so a dash stands in until the next
    // record.
    m_error->setText(QStringLiteral("-"));
    m_expectedVolume->setVisible(type == ExpectedVolumeError);
    m_labelExpectedVolume->setVisible(type == ExpectedVolumeError);
}

void Irvena_FlowVolume::durationTypeChanged(int type)
{
    IrvenaTestForm::showDuration(m_duration, type);
}

void Irvena_FlowVolume::changedFlowRate(double value)
{
    m_flowRateValue = float(value);
    updateExpectedVolume();
}

void Irvena_FlowVolume::changedDurationHours(int value)
{
    m_hoursValue = value;
    updateExpectedVolume();
}

void Irvena_FlowVolume::changedDurationMinutes(int value)
{
    m_minutesValue = value;
    updateExpectedVolume();
}

void Irvena_FlowVolume::changedDurationSeconds(int value)
{
    m_secondsValue = value;
    updateExpectedVolume();
}

// A target volume is also the volume to expect, so it is copied over. A later change of flow rate
// or time overwrites it again; the last edit wins.
void Irvena_FlowVolume::changedDurationVolume(double value)
{
    m_expectedVolume->setValue(value);
}

// Rate times time: 100 ml/h for 15 minutes is 100 / 3600 * 900 = 25 ml. The box clamps the result
// to its range of 0.1 to 1500, so a duration of zero shows 0.1. A value typed by hand lasts until
// the next change of rate or time.
void Irvena_FlowVolume::updateExpectedVolume()
{
    const double seconds = m_hoursValue * 3600.0 + m_minutesValue * 60.0 + m_secondsValue;
    m_expectedVolume->setValue(double(m_flowRateValue) / 3600.0 * seconds);
}

void Irvena_FlowVolume::resetRun()
{
    m_flowRun.reset();
}

void Irvena_FlowVolume::clearResult()
{
    m_flowRun.clear();
}

void Irvena_FlowVolume::prepareGraphs()
{
    // Fixes the window for the whole run. The start frame, the run's settings and the graphs read
    // m_window and not the spin box, so they agree with each other.
    m_window = m_samplingWindow->value();
    m_graphs->setupTrumpetGraph(60, 120, m_window, setValue());
}

quint32 Irvena_FlowVolume::durationSeconds() const
{
    // Without a time limit the base class's full-day figure is used; otherwise 1 h 30 min gives
    // 5400.
    if (m_durationType->currentIndex() != TimeBased)
        return IrvenaTestWidget::durationSeconds();
    return quint32(m_hours->value() * 3600 + m_minutes->value() * 60 + m_seconds->value());
}

bool Irvena_FlowVolume::stopAsks() const
{
    // Stop is the regular way to end a manual-stop test, so only the other duration types ask
    // first.
    return m_durationType->currentIndex() != ManualStop;
}

void Irvena_FlowVolume::makeStartFrame(OrvalisPacket::DataPacket& frame)
{
    // The frame carries whole mmHg, cut toward zero; the record keeps the value itself.
    const float backPressure = backPressureMmHg();
    // The cut moves negative values up: -12.7 is sent as -12 and 12.7 as 12. The form's limits of
    // -200 to 600 mmHg and 600 seconds fit the 16-bit fields.
    frame.makeStartFlowRate(quint8(channelNumber()), durationSeconds(), float(m_flowRate->value()),
                            qint16(std::trunc(backPressure)), quint16(m_window));
}

void Irvena_FlowVolume::afterStart()
{
    // A copy of the form as it stands at the start; showRecord works out the error from this copy
    // and not from the controls.
    IrvenaResultData settings;
    settings.flowRate = float(m_flowRate->value());
    settings.backPressure = backPressureMmHg();
    settings.pressureUnit = m_pressureUnit;
    settings.samplingWindow = m_window;
    settings.durationType = m_durationType->currentIndex();
    settings.volumeToInfuse = float(m_durationVolume->value());
    settings.hours = m_hours->value();
    settings.minutes = m_minutes->value();
    settings.seconds = m_seconds->value();
    settings.upperLimit = m_upperLimit->value();
    settings.lowerLimit = m_lowerLimit->value();
    settings.errorType = m_errorType->currentIndex();
    settings.expectedVolume = float(m_expectedVolume->value());
    // The target volume is passed twice, as a float within the settings and as the spin box's
    // unrounded double.
    m_flowRun.start(settings, m_durationVolume->value());

    const float set = setValue();
    const int limitKind = settings.errorType == InstantFlowError ? 2 : settings.errorType == AverageFlowError ? 3 : 0;
    // The limits are offsets from the set value, not absolute readings: 10 % up and 5 % down at
    // 100 ml/h give 10 and -5.
    m_graphs->setLimits(60, settings.upperLimit * double(set) / 100.0, -settings.lowerLimit * double(set) / 100.0,
                        set, limitKind, false);
    m_graphs->clear();

    m_elapsed->setText(QStringLiteral("00:00:00"));
    m_remaining->setText(QStringLiteral("00:00:00"));
    for (QLabel* label : {m_mean, m_peak, m_instantFlow, m_min, m_error, m_volume, m_pressure})
        label->setText(QStringLiteral("0.00"));
    // Both run after the readouts are reset, so the captions match the current choices and the
    // error starts as a dash, not 0.00.
    pressureTypeChanged(m_pressureType->currentIndex());
    errorTypeChanged(m_errorType->currentIndex());
}

// The record itself is not read: the run has already taken it, and its newest sample holds the
// derived flows and volume. If there is no sample yet, the readouts stay as they are.
void Irvena_FlowVolume::showRecord(const IrvenaDataRecord&)
{
    const IrvenaResultData& run = result();
    if (run.samples.isEmpty())
        return;
    const IrvenaSample sample = run.samples.last();
    // A converted copy for the graphs and the pressure readout; the sample in the run remains in
    // mmHg.
    const IrvenaSample shown = inPressureUnit(sample, m_pressureUnit);
    m_graphs->addSample(shown, unsigned(m_window));

    m_instantFlow->setText(readoutText(sample.instantFlow));
    m_mean->setText(readoutText(sample.averageFlow));
    m_peak->setText(readoutText(sample.peakFlow));
    m_min->setText(readoutText(sample.minimumFlow));
    m_volume->setText(readoutText(sample.volume));
    // Signed deviation from the reference in percent: a flow of 98 at a set 100 gives -2. For the
    // expected volume it climbs during the run, as 5 of 25 ml is -80. A reference of zero leaves
    // it at 0 and avoids the division.
    double error = 0.0;
    const double rate = run.flowRate;
    const double expected = run.expectedVolume;
    if (run.errorType == InstantFlowError && rate != 0.0)
        error = (sample.instantFlow - rate) / rate * 100.0;
    else if (run.errorType == AverageFlowError && rate != 0.0)
        error = (sample.averageFlow - rate) / rate * 100.0;
    else if (run.errorType == ExpectedVolumeError && expected != 0.0)
        error = (sample.volume - expected) / expected * 100.0;
    m_error->setText(readoutText(error));
    // The number of decimals follows the unit, because the same pressure is a much smaller number
    // in Bar than in mmHg.
    m_pressure->setText(readoutText(shown.pressure, decimalsForPressureUnit(m_pressureUnit)));
}
