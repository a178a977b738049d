/*
 * Builds the form for one power or current step of the analyser and keeps that step in line with
 * what the user enters. The constructor lays out the widgets, fills each from the element, and
 * only then connects its signal. After that, each edited value passes through its own slot, which
 * writes it through a pointer in m_fields straight into the element and then emits modified. One
 * form serves both load types: whichever load pointer is set decides which spin box exists, and
 * the other box pointer stays null.
 */
#include "stepeditors/TestSequenceWidgetEsaPower.h"

#include "core/CW_QDoubleSpinBox.h"
#include "stepeditors/StepNumberField.h"
#include "stepeditors/EsaStepForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

// The templates in the header delegate here, having already made the element and collected the
// addresses of its members. Those addresses point into the object that m_element now owns, so
// m_fields must not be used once m_element is replaced or released.
TestSequenceWidgetEsaPower::TestSequenceWidgetEsaPower(Zv::PnqTestSequenceElement* owned, const Fields& fields,
                                                       const Zv::PnqEsaVariant& variant, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(owned)
    , m_fields(fields)
{
    // This must come first, because everything below works on widgets it creates. It already reads
    // m_fields to choose the load box.
    buildForm(variant.editorFormName, variant.isCurrent() ? QStringLiteral("mA") : QStringLiteral("W"));

    // Every value is in place before its signal is connected: building reports no change.
    EsaStepForm::fillGroup(&m_cutCoagGroup, m_cut, m_coag, *m_fields.cutCoag);
    // QButtonGroup sends buttonClicked for a user's click and not when a button is checked by
    // code, so a later setChecked would not reach the slot or the element.
    connect(&m_cutCoagGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &TestSequenceWidgetEsaPower::esuCutCoagChanged);
    EsaStepForm::fillGroup(&m_modeGroup, m_mono, m_bp, *m_fields.mode);
    connect(&m_modeGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &TestSequenceWidgetEsaPower::modeChanged);

    // The load type is read from the pointers: a set decimalLoad means an external-load step, a
    // null one a continuous step. Both groups must be filled before this, since the code is made
    // from the buttons' checked state.
    m_configuration.set(m_mono->isChecked(), m_cut->isChecked(),
                        m_fields.decimalLoad ? EsaConfigurationCode::ExternalLoad : EsaConfigurationCode::Continuous);
    m_configurationField->setText(m_configuration.code());
    // QLineEdit sends textEdited only for typing, not for setText, so text put in by code does not
    // count as an edit.
    connect(m_configurationField, &QLineEdit::textEdited, this, &TestSequenceWidgetEsaPower::testConfigurationChanged);

    using Self = TestSequenceWidgetEsaPower;
    m_upperLimitValue = bind(m_upperLimit, m_fields.upperLimit, &Self::upperLimitChanged);
    m_lowerLimitValue = bind(m_lowerLimit, m_fields.lowerLimit, &Self::lowerLimitChanged);
    m_durationValue = bind(m_duration, m_fields.duration, &Self::durationChanged);
    m_onTimeValue = bind(m_onTime, m_fields.onTime, &Self::esuOnTimeChanged);
    m_offTimeValue = bind(m_offTime, m_fields.offTime, &Self::esuOffTimeChanged);
    m_powerValue = bind(m_power, m_fields.power, &Self::esuPowerChanged);
    // buildForm made exactly one of the two load boxes, and it is the one whose pointer in
    // m_fields is set, so this test also guards the dereference in each branch.
    if (m_wholeLoadBox) {
        m_wholeLoadBox->setValue(*m_fields.wholeLoad);
        connect(m_wholeLoadBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                QOverload<int>::of(&Self::loadResistanceChanged));
    } else {
        m_decimalLoadBox->setValue(*m_fields.decimalLoad);
        connect(m_decimalLoadBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                QOverload<double>::of(&Self::loadResistanceChanged));
    }
    m_startDelayValue = bind(m_startDelay, m_fields.startDelay, &Self::startDelayChanged);
}

TestSequenceWidgetEsaPower::~TestSequenceWidgetEsaPower() = default;

// The editor keeps ownership: the pointer is valid only as long as this widget lives. It leads to
// the working element itself, so later edits show through it without another call.
Zv::PnqTestSequenceElement* TestSequenceWidgetEsaPower::element()
{
    return m_element.get();
}

// Ties a line edit to an element member of one byte. The type of the pointer picks the overload:
// the test time and the ESU on and off times come here, while the limits, power and start delay
// are two bytes wide and take the other one. The slot is connected last, after the number field
// has been set up.
StepNumberField* TestSequenceWidgetEsaPower::bind(QLineEdit* field, quint8* value,
                                                 void (TestSequenceWidgetEsaPower::*slot)(const QString&))
{
    auto* number = new StepNumberField(field, value);
    connect(field, &QLineEdit::textEdited, this, slot);
    return number;
}

StepNumberField* TestSequenceWidgetEsaPower::bind(QLineEdit* field, quint16* value,
                                                 void (TestSequenceWidgetEsaPower::*slot)(const QString&))
{
    auto* number = new StepNumberField(field, value);
    connect(field, &QLineEdit::textEdited, this, slot);
    return number;
}

void TestSequenceWidgetEsaPower::buildForm(const char* formName, const QString& limitUnit)
{
    using namespace EsaStepForm;
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(QStringLiteral("Form"));
    resize(338, 872);
    const bool external = m_fields.decimalLoad != nullptr;
    const QString p = QString::fromLatin1(external ? "tspe_" : "tspc_");

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    int row = 0;
    const RadioPair cutCoag = radioPair(this, p + "cut_coag", tr("ESU Cut / Coag"), p + "coag_rb",
                                        tr("Coag"), p + "cut_rb", tr("Cut"),
                                        "horizontalLayout", false);
    grid->addWidget(cutCoag.box, row++, 0);
    m_coag = cutCoag.first;
    m_cut = cutCoag.second;
    const RadioPair mode = radioPair(this, p + "mode", tr("Mode"), p + "mono_rb",
                                     tr("Mono Polar"), p + "bp_rb", tr("BP"),
                                     "horizontalLayout_2", false);
    grid->addWidget(mode.box, row++, 0);
    m_mono = mode.first;
    m_bp = mode.second;

    // Each value takes two grid rows: the caption on the first, the field and its unit side by
    // side on the second. The field is added without advancing row, so that the unit lands next to
    // it. With the two button groups in rows 0 and 1, the upper limit's caption is in row 2 and
    // its field in row 3, and the seventh value ends in row 15.
    auto addValue = [&](const char* name, const QString& caption, const char* unitName, const QString& unit) {
        grid->addWidget(label(this, p + name + "_label", caption), row++, 0);
        QLineEdit* field = digitField(this, p + name + "_value");
        grid->addWidget(field, row, 0);
        grid->addWidget(label(this, p + unitName, unit), row++, 1);
        return field;
    };
    m_upperLimit = addValue("upper_limit", tr("Upper Limit", "Label of field for input of test duration"), "on_time_units", limitUnit);
    m_lowerLimit = addValue("lower_limit", tr("Lower Limit", "Label of field for input of test duration"), "lower_limit_units", limitUnit);
    m_onTime = addValue("esu_on_time", tr("ESU On Time", "Label of field for input of test duration"), "esu_off_time_units", QStringLiteral("s"));
    m_offTime = addValue("esu_off_time", tr("ESU Off Time", "Label of field for entering a value for the number of tests to be carried out"), "upper_limit_units", QStringLiteral("s"));
    m_power = addValue("esu_power", tr("ESU Power", "Label of field for entering a value for the number of tests to be carried out"), "esu_power_units", QStringLiteral("W"));
    m_duration = addValue("duration", tr("Test Time", "Label of field for entering a value for the number of tests to be carried out"), "duration_units", QStringLiteral("s"));
    m_startDelay = addValue("start_delay", tr("Start Delay", "Label of field for entering a value for the number of tests to be carried out"), "start_delay_units", QStringLiteral("ms"));
    const QString tip = tr("The duration of the test",
                             "Tooltip: Indicates to user that this shows the test duration");
    m_upperLimit->setToolTip(tip);
    m_lowerLimit->setToolTip(tip);
    m_onTime->setToolTip(tip);

    grid->addWidget(label(this, p + "load_resistance_label", tr("Load Resistance", "Label of field for entering a value for the number of tests to be carried out")),
                    row++, 0);
    // Holds whichever box is made, so that the placing and the tab order below need no second
    // case.
    QWidget* loadBox = nullptr;
    if (external) {
        m_decimalLoadBox = new CW_QDoubleSpinBox(this);
        m_decimalLoadBox->setObjectName(p + "load_resistance_value");
        m_decimalLoadBox->setDecimals(1);
        m_decimalLoadBox->setRange(0.0, 5115.0);
        m_decimalLoadBox->setSingleStep(0.1);
        // The value is taken when editing finishes, never from a number half typed.
        m_decimalLoadBox->setKeyboardTracking(false);
        loadBox = m_decimalLoadBox;
    } else {
        // The upper bound is itself a multiple of 5 (1023 times 5), so rounding a load up cannot
        // leave the range: 5111 becomes 5115.
        m_wholeLoadBox = EsaStepForm::loadBox(this, p + "load_resistance_value", 5, 5115);
        loadBox = m_wholeLoadBox;
    }
    grid->addWidget(loadBox, row, 0);
    grid->addWidget(label(this, p + "load_resistance_units", QStringLiteral("\u03a9")), row++, 1);
    // Leaves one grid row unused between the load and the test configuration: the load box is in
    // row 17, the next caption in row 19.
    ++row;
    grid->addWidget(label(this, p + "test_config_label", tr("Test Configuration", "Label of field for entering a value for the number of tests to be carried out")), row++,
                    0);
    m_configurationField = new QLineEdit(this);
    m_configurationField->setObjectName(p + "test_config_value");
    grid->addWidget(m_configurationField, row++, 0);

    // Each call places its second widget straight after its first, so the calls form a chain and
    // must stay in this order. A new field needs the link around it split in two.
    setTabOrder(m_coag, m_cut);
    setTabOrder(m_cut, m_mono);
    setTabOrder(m_mono, m_bp);
    setTabOrder(m_bp, m_upperLimit);
    setTabOrder(m_upperLimit, m_lowerLimit);
    setTabOrder(m_lowerLimit, m_onTime);
    setTabOrder(m_onTime, m_offTime);
    setTabOrder(m_offTime, m_power);
    setTabOrder(m_power, m_duration);
    setTabOrder(m_duration, m_startDelay);
    setTabOrder(m_startDelay, loadBox);
    setTabOrder(loadBox, m_configurationField);
}

// The id of the checked button is the value stored, cut down to one byte, so the ids in the group
// must be the element's own values for cut and coag.
void TestSequenceWidgetEsaPower::esuCutCoagChanged(QAbstractButton*)
{
    *m_fields.cutCoag = quint8(m_cutCoagGroup.checkedId());
    emit modified();
}

void TestSequenceWidgetEsaPower::upperLimitChanged(const QString& text)
{
    // Stored before the signal goes out, so that a receiver of modified that reads element() finds
    // the new value. The other value slots keep the same order.
    m_upperLimitValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaPower::lowerLimitChanged(const QString& text)
{
    m_lowerLimitValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaPower::modeChanged(QAbstractButton*)
{
    *m_fields.mode = quint8(m_modeGroup.checkedId());
    emit modified();
}

void TestSequenceWidgetEsaPower::esuOnTimeChanged(const QString& text)
{
    m_onTimeValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaPower::esuOffTimeChanged(const QString& text)
{
    m_offTimeValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaPower::esuPowerChanged(const QString& text)
{
    m_powerValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaPower::durationChanged(const QString& text)
{
    m_durationValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaPower::startDelayChanged(const QString& text)
{
    m_startDelayValue->store(text);
    emit modified();
}

void TestSequenceWidgetEsaPower::loadResistanceChanged(int value)
{
    // Unlike the other slots, this one reports a change only when settleLoad returns true.
    if (EsaStepForm::settleLoad(m_wholeLoadBox, value, m_fields.wholeLoad))
        emit modified();
}

void TestSequenceWidgetEsaPower::loadResistanceChanged(double value)
{
    *m_fields.decimalLoad = value;
    // Runs inside the box's own valueChanged. A QDoubleSpinBox signals only when its value differs
    // from the one it holds, so setting the same number again does not call this slot a second
    // time.
    m_decimalLoadBox->setValue(value);
    emit modified();
}

void TestSequenceWidgetEsaPower::testConfigurationChanged(const QString&)
{
    emit modified();
}
