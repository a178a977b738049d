/*
 * Runs a pump occlusion test from the screen: it builds the form, sends the start settings and
 * shows each record as it arrives. Settings are read from the controls at the start, converted to
 * mmHg and given to the run, whose last sample then feeds the readouts, the graphs and the
 * pressure table. Samples stay in mmHg and are converted just for display, while the three
 * pressure boxes hold values in the shown unit. The unit those values are in is kept apart from
 * the combo box, so a change of unit can convert from the old one to the new one.
 */
#include "remote/Irvena_Occlusion.h"

#include "remote/IrvenaManager.h"
#include "remote/IrvenaTestForm.h"
#include "remote/PressureSpinBox.h"

#include "core/CW_QDoubleSpinBox.h"
#include "infusion/IrvenaDataRecord.h"
#include "infusion/IrvenaRunTimes.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/OrvalisDataPacket.h"
#include "testerdata/Pressure.h"
#include "testerdata/PnqTestSequenceElementIrvenaOcclusion.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

// The order matters: the form's controls must exist before their range is read, and the graphs
// before pressureTypeChanged(), which uses both without a check. The table and graph pointers
// start as null and the unit as mmHg, the unit in which buildForm() sets the ranges.
Irvena_Occlusion::Irvena_Occlusion(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel)
    : IrvenaTestWidget(window, page, channelTabs, channel)
    , m_table(nullptr)
    , m_graphs(nullptr)
    , m_pressureUnit(PressureMmHg)
    , m_pressureMax(0)
    , m_pressureMin(0)
    , m_pressureStep(0)
{
    setRun(&m_occlusionRun);
    buildForm();
    clearResult();
    setControlsEnabled(true);

    // Taken while the boxes still hold their mmHg range (-500 to 2500, step 1). Each later change
    // of unit passes these same base values on, so they must not be read again after a conversion.
    m_pressureMax = float(m_pumpPressure->maximum());
    m_pressureMin = float(m_pumpPressure->minimum());
    m_pressureStep = float(m_pumpPressure->singleStep());

    m_graphs = new Irvena_Graphs(1, this, 1);
    // The table belongs to the graphs and is fetched only when they were placed. Otherwise m_table
    // stays null, which is why the other methods test it before use.
    if (m_form->placeGraphs(m_graphs, {4, 2, 1}))
        m_table = m_graphs->pressureTable();
    m_form->connectButtons(this);
    connect(m_pressureType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Irvena_Occlusion::pressureTypeChanged);

    // The combo box is set with its signals blocked and the slot is then called by hand. It thus
    // runs exactly once, even when the default unit is index 0 and the combo box would have had no
    // change to signal.
    const int unit = defaultPressureUnit();
    {
        const QSignalBlocker quiet(m_pressureType);
        m_pressureType->setCurrentIndex(unit);
    }
    pressureTypeChanged(unit);
}

Irvena_Occlusion::~Irvena_Occlusion() = default;

void Irvena_Occlusion::buildForm()
{
    setObjectName(QStringLiteral("Irvena_Occlusion"));
    m_form = std::make_unique<IrvenaTestForm>(this, "frameOcclusion", "tabOcclusion");
    m_form->tabs->setTabPosition(QTabWidget::West);
    QWidget* setup = m_form->setup;
    auto* setupLayout = new QHBoxLayout(setup);
    auto* grid = new QGridLayout;
    setupLayout->addLayout(grid);
    // The three pressure boxes share one range and step because the constructor reads these from
    // the pump pressure box alone and uses them for the two limit boxes too.
    auto pressureBox = [setup](const char* name) {
        auto* box = new CW_QDoubleSpinBox(setup);
        box->setObjectName(QLatin1String(name));
        box->setRange(-500, 2500);
        box->setSingleStep(1);
        box->setDecimals(2);
        box->setValue(0);
        return box;
    };
    int row = 0;
    m_name = new QLineEdit(tr("Test Name"), setup);
    m_name->setObjectName(QStringLiteral("editSequenceName"));
    grid->addWidget(m_name, row++, 0, 1, 3);

    grid->addWidget(new QLabel(tr("Infusion Pump Type"), setup), row, 0);
    m_pumpType = new QComboBox(setup);
    m_pumpType->setObjectName(QStringLiteral("comboInfusionPumpType"));
    m_pumpType->addItems({tr("Manual"), tr("Auto Reverse")});
    grid->addWidget(m_pumpType, row++, 1);

    grid->addWidget(new QLabel(tr("Expected Pump\nOcclusion Pressure\n(alarm limit)"), setup), row, 0);
    m_pumpPressure = pressureBox("spinnerPumpPressure");
    grid->addWidget(m_pumpPressure, row, 1);
    m_pressureType = new QComboBox(setup);
    m_pressureType->setObjectName(QStringLiteral("comboPressureType"));
    m_pressureType->addItems({tr("mmHg"), tr("PSI"), tr("kPa"), tr("Bar")});
    grid->addWidget(m_pressureType, row++, 2);

    grid->addWidget(new QLabel(tr("Upper Limit"), setup), row, 0);
    m_upperLimit = pressureBox("spinnerUpperLimit");
    grid->addWidget(m_upperLimit, row, 1);
    m_labelUpperLimit = new QLabel(tr("mmHg"), setup);
    m_labelUpperLimit->setObjectName(QStringLiteral("labelUpperLimit"));
    grid->addWidget(m_labelUpperLimit, row++, 2);
    grid->addWidget(new QLabel(tr("Lower Limit"), setup), row, 0);
    m_lowerLimit = pressureBox("spinnerLowerLimit");
    grid->addWidget(m_lowerLimit, row, 1);
    m_labelLowerLimit = new QLabel(tr("mmHg"), setup);
    m_labelLowerLimit->setObjectName(QStringLiteral("labelLowerLimit"));
    grid->addWidget(m_labelLowerLimit, row++, 2);

    grid->addLayout(m_form->makeStartStopRow(), row++, 0, 1, 3);

    QGroupBox* data = m_form->makeResultsGroup();
    auto* dataGrid = new QGridLayout(data);
    int dataRow = 0;
    // Adds one caption and value pair and moves to the next row. The caption is handed back
    // through captionLabel only where its text contains the unit and has to be rewritten later;
    // the others pass null.
    auto readout = [&](const char* captionName, const QString& caption, const char* valueName, const QString& start,
                       QLabel** captionLabel) {
        auto* c = new QLabel(caption, data);
        if (captionName)
            c->setObjectName(QLatin1String(captionName));
        if (captionLabel)
            *captionLabel = c;
        auto* v = new QLabel(start, data);
        v->setObjectName(QLatin1String(valueName));
        dataGrid->addWidget(c, dataRow, 0);
        dataGrid->addWidget(v, dataRow++, 1);
        return v;
    };
    m_pumpTypeValue = readout(nullptr, tr("Infusion Pump Type"), "labelPumpType", QStringLiteral("--"), nullptr);
    m_currentValue = readout("labelCurrentPressure", tr("Current mmHg"), "labelCurrentPressureValue",
                             QStringLiteral("0.00"), &m_labelCurrent);
    m_peakValue = readout("labelPeakPressure", tr("Peak mmHg"), "labelPeakPressureValue", QStringLiteral("0.00"),
                          &m_labelPeak);
    m_backOffValue = readout("labelBackOffPressure", tr("Back-off mmHg"), "labelBackOffPressureValue",
                             QStringLiteral("0.00"), &m_labelBackOff);
    m_volumeValue = readout("labelBolusVolume", tr("Bolus Volume ml"), "labelBolusVolumeValue",
                            QStringLiteral("0.00"), nullptr);
    setupLayout->addWidget(data);
}

QWidget* Irvena_Occlusion::frame()
{
    return m_form->frame;
}

QTabWidget* Irvena_Occlusion::formTabs() const
{
    return m_form->tabs;
}

// Apart from the start and stop buttons and the "-" entry, these are the object names given in
// buildForm(), so a rename has to be made in both places.
QStringList Irvena_Occlusion::controlNames() const
{
    return {QStringLiteral("comboInfusionPumpType"), QStringLiteral("spinnerPumpPressure"),
            QStringLiteral("comboPressureType"),     QStringLiteral("buttonStartTest"),
            QStringLiteral("editSequenceName"),      QStringLiteral("comboPressureType"),
            QStringLiteral("spinnerUpperLimit"),     QStringLiteral("spinnerLowerLimit"),
            QStringLiteral("-"),                     QStringLiteral("buttonStopTest")};
}

// Converts from m_pressureUnit, the unit the box values are really in, and not from the combo box
// index. With PSI shown, a box at 10 gives about 517.15 mmHg.
float Irvena_Occlusion::shownToMmHg(const CW_QDoubleSpinBox* box) const
{
    float value = float(box->value());
    convertPressure(value, m_pressureUnit, PressureMmHg);
    return value;
}

// Returns a new element that this widget keeps no pointer to. The limits are stored as whole mmHg,
// cut towards zero: 10 PSI is about 517.15 and is saved as 517, while the pump pressure keeps its
// fraction.
Zv::PnqTestSequenceElement* Irvena_Occlusion::sequenceElement() const
{
    auto* element = new Zv::PnqTestSequenceElementIrvenaOcclusion;
    element->name = m_name->text();
    element->pumpType = m_pumpType->currentIndex();
    element->pumpPressure = shownToMmHg(m_pumpPressure);
    element->pressureUnit = m_pressureUnit;
    element->upperLimit = qint32(std::trunc(shownToMmHg(m_upperLimit)));
    element->lowerLimit = qint32(std::trunc(shownToMmHg(m_lowerLimit)));
    return element;
}

// Needs m_pressureUnit to hold the old unit until the boxes are converted. An index outside the
// four units, such as the -1 of a combo box with no selection, changes nothing.
void Irvena_Occlusion::pressureTypeChanged(int unit)
{
    static const char* const names[] = {QT_TR_NOOP("mmHg"), QT_TR_NOOP("PSI"), QT_TR_NOOP("kPa"), QT_TR_NOOP("Bar")};
    if (unit < PressureMmHg || unit > PressureBar)
        return;
    const QString unitName = tr(names[unit]);
    m_labelCurrent->setText(QStringLiteral("%1 %2").arg(tr("Current"), unitName));
    m_labelPeak->setText(QStringLiteral("%1 %2").arg(tr("Peak"), unitName));
    m_labelBackOff->setText(QStringLiteral("%1 %2").arg(tr("Back-off"), unitName));
    m_labelLowerLimit->setText(unitName);
    m_labelUpperLimit->setText(unitName);
    const int decimals = decimalsForPressureUnit(unit);
    // The last sample is converted afresh from its mmHg values, so repeated changes of unit add no
    // rounding error to the readouts. For a manual pump the back-off field is left alone, since
    // showRecord() writes N/A there.
    if (!result().samples.isEmpty()) {
        const IrvenaSample last = inPressureUnit(result().samples.last(), unit);
        m_currentValue->setText(readoutText(last.pressure, decimals));
        m_peakValue->setText(readoutText(last.pressure2, decimals));
        if (result().pumpType != 0)
            m_backOffValue->setText(readoutText(last.pressure3, decimals));
    }
    for (CW_QDoubleSpinBox* box : {m_pumpPressure, m_upperLimit, m_lowerLimit})
        convertPressureSpinBox(box, m_pressureUnit, unit, m_pressureMax, m_pressureMin, m_pressureStep);
    m_graphs->setPressureUnit(unitName);
    if (m_table) {
        const QString header = QStringLiteral("%1 [%2]").arg(tr("Pressure"), unitName);
        if (QTableWidgetItem* item = m_table->horizontalHeaderItem(1))
            item->setText(header);
        else
            m_table->setHorizontalHeaderItem(1, new QTableWidgetItem(header));
    }
    // Must stay last: set any earlier, the box conversion above would see the same unit on both
    // sides and the old numbers would stand under the new unit.
    m_pressureUnit = unit;
}

void Irvena_Occlusion::resetRun()
{
    m_occlusionRun.reset();
}

void Irvena_Occlusion::clearResult()
{
    m_occlusionRun.clear();
}

// The combo box index itself goes into the frame, 0 for manual and 1 for auto reverse, so the
// order of the items in buildForm() must not change.
void Irvena_Occlusion::makeStartFrame(OrvalisPacket::DataPacket& frame)
{
    frame.makeStartOcclusion(quint8(channelNumber()), quint8(m_pumpType->currentIndex()));
}

// Gives the run its own copy of the settings in mmHg, so its limits do not depend on the unit
// chosen for display.
void Irvena_Occlusion::afterStart()
{
    IrvenaResultData settings;
    settings.pumpType = m_pumpType->currentIndex();
    settings.pressureUnit = m_pressureType->currentIndex();
    settings.occlusionPressure = shownToMmHg(m_pumpPressure);
    settings.pressureUpperLimit = shownToMmHg(m_upperLimit);
    settings.pressureLowerLimit = shownToMmHg(m_lowerLimit);
    m_occlusionRun.start(settings);

    // The graphs get the box values as shown, not in mmHg, because showRecord() also gives them
    // samples already converted to the shown unit.
    m_graphs->setLimits(60, m_upperLimit->value(), m_lowerLimit->value(), m_pumpPressure->value(), 4, true);
    m_graphs->clear();
    m_pumpTypeValue->setText(QStringLiteral("--"));
    for (QLabel* label : {m_currentValue, m_peakValue, m_backOffValue, m_volumeValue})
        label->setText(QStringLiteral("0.00"));
    pressureTypeChanged(m_pressureType->currentIndex());
}

// Reads the pressures from the run's last sample, so the run must have taken in the record before
// this is called. The record itself only tells the pump type. With no sample yet, nothing is
// shown.
void Irvena_Occlusion::showRecord(const IrvenaDataRecord& record)
{
    if (result().samples.isEmpty())
        return;
    const IrvenaSample sample = result().samples.last();
    const int unit = m_pressureType->currentIndex();
    const IrvenaSample shown = inPressureUnit(sample, unit);
    m_graphs->addSample(shown, 0);
    // Each sample adds a row at the end, with the pressure to two decimals whatever the unit:
    // 517.15 mmHg shown in PSI is entered as 10.00.
    if (m_table) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, new QTableWidgetItem(IrvenaRunTimes::clockText(sample.elapsed)));
        m_table->setItem(row, 1, new QTableWidgetItem(readoutText(shown.pressure, 2)));
    }
    const bool autoReverse = record.pumpType != 0;
    m_pumpTypeValue->setText(autoReverse ? tr("Auto Reverse") : tr("Manual"));
    const int decimals = decimalsForPressureUnit(unit);
    m_currentValue->setText(readoutText(shown.pressure, decimals));
    m_peakValue->setText(readoutText(shown.pressure2, decimals));
    m_backOffValue->setText(autoReverse ? readoutText(shown.pressure3, decimals) : tr("N/A"));
    m_volumeValue->setText(readoutText(sample.volume, decimals));
}
