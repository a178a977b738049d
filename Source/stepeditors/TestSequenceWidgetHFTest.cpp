/*
 * Fills a form from its own step element and writes edits back into it, announcing them with
 * modified(). The constructor builds the form first, then shows each stored value and connects the
 * slot that keeps it. Number fields go through StepNumberField objects bound to members of
 * m_element, the load goes through settleLoad(), and the configuration box maps its entry position
 * to a number one higher. The slots write before they emit, so whoever reads element() on that
 * signal gets the edited step.
 */
#include "stepeditors/TestSequenceWidgetHFTest.h"

#include "assets/ComboBox.h"
#include "stepeditors/StepNumberField.h"
#include "stepeditors/EsaStepForm.h"
#include "stepeditors/EsaTestConfigurationCodes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {
// Object name of the form and context handed to text() for the configuration codes. The
// translate() calls repeat it as a literal because lupdate collects literal contexts, so a change
// here has to be made there too.
const char* const HfFormContext = "TestSequenceWidgetHF";
}

// buildForm() has to come first, as the lines after it use the widgets it creates. The
// StepNumberField objects are given addresses inside m_element, so they are of use only while this
// editor exists.
TestSequenceWidgetHFTest::TestSequenceWidgetHFTest(const Zv::PnqTestSequenceElementESAHfTest* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    buildForm();

    m_offTimeValue = new StepNumberField(m_offTime, &m_element.offTime);
    connect(m_offTime, &QLineEdit::textEdited, this, &TestSequenceWidgetHFTest::esuOffTimeChanged);
    m_onTimeValue = new StepNumberField(m_onTime, &m_element.onTime);
    connect(m_onTime, &QLineEdit::textEdited, this, &TestSequenceWidgetHFTest::esuOnTimeChanged);
    m_durationValue = new StepNumberField(m_duration, &m_element.duration);
    connect(m_duration, &QLineEdit::textEdited, this, &TestSequenceWidgetHFTest::durationChanged);
    m_powerValue = new StepNumberField(m_power, &m_element.power);
    connect(m_power, &QLineEdit::textEdited, this, &TestSequenceWidgetHFTest::esuPowerChanged);

    // A number that names no list entry (0 in a new step) shows none, so the step never seems
    // to hold a configuration it does not store; picking any entry then stores its number.
    const int number = m_element.testConfiguration;
    // Numbers start at 1 and list positions at 0: a stored 3 selects position 2, while a number
    // past HfCount gives -1. Selecting before the connect below keeps the mere display from
    // running testConfigurationChanged(), which would emit modified().
    m_configuration->setCurrentIndex(number >= 1 && number <= EsaTestConfigurationCodes::HfCount ? number - 1 : -1);
    connect(m_configuration, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetHFTest::testConfigurationChanged);

    m_startDelayValue = new StepNumberField(m_startDelay, &m_element.startDelay);
    connect(m_startDelay, &QLineEdit::textEdited, this, &TestSequenceWidgetHFTest::startDelayChanged);
    // setValue() emits valueChanged when the number differs from the box's, so the slot is
    // connected afterwards. If QSpinBox moves a stored value to its nearest bound, that alters
    // only the display and m_element keeps what it had.
    m_load->setValue(m_element.loadResistance);
    connect(m_load, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TestSequenceWidgetHFTest::loadResistanceChanged);
    m_limitValue = new StepNumberField(m_limit, &m_element.limit);
    connect(m_limit, &QLineEdit::textEdited, this, &TestSequenceWidgetHFTest::passFailLimitChanged);
}

// The pointer leads into this widget, which keeps ownership: it must not be deleted, and it ends
// with the editor.
Zv::PnqTestSequenceElement* TestSequenceWidgetHFTest::element()
{
    return &m_element;
}

void TestSequenceWidgetHFTest::buildForm()
{
    using namespace EsaStepForm;
    setObjectName(QString::fromLatin1(HfFormContext));
    setWindowTitle(QStringLiteral("Form"));
    resize(338, 372);
    const char* c = HfFormContext;
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    grid->addWidget(label(this, "tshf_esu_on_time_label",
                          QCoreApplication::translate("TestSequenceWidgetHF", "ESU On Time", "Label of field for input of test duration")), 0, 0);
    m_onTime = digitField(this, "tshf_esu_on_time_value");
    m_onTime->setToolTip(QCoreApplication::translate("TestSequenceWidgetHF", "The duration of the test", "Tooltip: Indicates to user that this shows the test duration"));
    grid->addWidget(m_onTime, 1, 0);
    grid->addWidget(label(this, "tshf_on_time_units", QStringLiteral("s")), 1, 1);
    grid->addWidget(label(this, "tshf_esu_off_time_label", QCoreApplication::translate("TestSequenceWidgetHF", "ESU Off Time", "Label of field for entering a value for the number of tests to be carried out")), 2, 0);
    m_offTime = digitField(this, "tshf_esu_off_time_value");
    grid->addWidget(m_offTime, 3, 0);
    grid->addWidget(label(this, "tshf_esu_off_time_units", QStringLiteral("s")), 3, 1);
    grid->addWidget(label(this, "tshf_esu_power_label", QCoreApplication::translate("TestSequenceWidgetHF", "ESU Power", "Label of field for entering a value for the number of tests to be carried out")), 4, 0);
    m_power = digitField(this, "tshf_esu_power_value");
    grid->addWidget(m_power, 5, 0);
    grid->addWidget(label(this, "tshf_esu_power_units", QStringLiteral("W")), 5, 1);
    grid->addWidget(label(this, "tshf_duration_label", QCoreApplication::translate("TestSequenceWidgetHF", "Test Time", "Label of field for entering a value for the number of tests to be carried out")), 6, 0);
    m_duration = digitField(this, "tshf_duration_value");
    grid->addWidget(m_duration, 7, 0);
    grid->addWidget(label(this, "tshf_duration_units", QStringLiteral("s")), 7, 1);
    grid->addWidget(label(this, "tshf_start_delay_label", QCoreApplication::translate("TestSequenceWidgetHF", "Start Delay", "Label of field for entering a value for the number of tests to be carried out")), 8, 0);
    grid->addWidget(label(this, "tshf_start_delay_units_2", QString()), 8, 2);
    m_startDelay = digitField(this, "tshf_start_delay_value");
    grid->addWidget(m_startDelay, 9, 0);
    grid->addWidget(label(this, "tshf_start_delay_units", QStringLiteral("ms")), 9, 1);
    grid->addWidget(label(this, "tshf_load_resistance_label", QCoreApplication::translate("TestSequenceWidgetHF", "Load Resistance", "Label of field for entering a value for the number of tests to be carried out")), 10, 0);
    m_load = loadBox(this, QStringLiteral("tshf_load_resistance_value"), 5, 5115);
    grid->addWidget(m_load, 11, 0);
    grid->addWidget(label(this, "tshf_load_resistance_units", QStringLiteral("\u03a9")), 11, 1);
    grid->addWidget(label(this, "tshf_pass_fail_limit_label", QCoreApplication::translate("TestSequenceWidgetHF", "Pass / Fail Limit", "Label of field for entering a value for the number of tests to be carried out")), 13, 0);
    m_limit = digitField(this, "tshf_pass_fail_limit_value");
    grid->addWidget(m_limit, 14, 0);
    grid->addWidget(label(this, "tshf_limits_label", QCoreApplication::translate("TestSequenceWidgetHF", "mA")), 14, 1);
    grid->addWidget(label(this, "tshf_test_configuration_label", QCoreApplication::translate("TestSequenceWidgetHF", "Test Configuration", "Label of field for entering a value for the number of tests to be carried out")), 15, 0);
    m_configuration = new ComboBox(this);
    m_configuration->setObjectName(QStringLiteral("test_configuration_index_value"));
    QStringList codes;
    // The order of hfCodes() must survive here, since the stored number is the position plus one;
    // text() affects only what is shown. The temporary byte array behind constData() lives until
    // the end of the statement, long enough for the call.
    for (const QString& code : EsaTestConfigurationCodes::hfCodes())
        codes << text(c, code.toLatin1().constData());
    m_configuration->clear();
    // Filling an empty QComboBox makes its first entry current, so the constructor must set the
    // index afterwards even when no entry applies.
    m_configuration->insertItems(0, codes);
    grid->addWidget(m_configuration, 16, 0);

    // Each call puts its second widget directly after its first, so the pairs have to run in chain
    // order.
    setTabOrder(m_onTime, m_offTime);
    setTabOrder(m_offTime, m_power);
    setTabOrder(m_power, m_duration);
    setTabOrder(m_duration, m_startDelay);
    setTabOrder(m_startDelay, m_limit);
    setTabOrder(m_limit, m_configuration);
}

// textEdited fires for typing but not for setText(), so putting text in the field from code does
// not come through here.
void TestSequenceWidgetHFTest::esuOnTimeChanged(const QString& text)
{
    m_onTimeValue->store(text);
    emit modified();
}

void TestSequenceWidgetHFTest::esuOffTimeChanged(const QString& text)
{
    m_offTimeValue->store(text);
    emit modified();
}

void TestSequenceWidgetHFTest::esuPowerChanged(const QString& text)
{
    m_powerValue->store(text);
    emit modified();
}

void TestSequenceWidgetHFTest::durationChanged(const QString& text)
{
    m_durationValue->store(text);
    emit modified();
}

void TestSequenceWidgetHFTest::startDelayChanged(const QString& text)
{
    m_startDelayValue->store(text);
    emit modified();
}

// settleLoad() gets the box as well as the address of the stored value, and its result decides
// whether the change is announced.
void TestSequenceWidgetHFTest::loadResistanceChanged(int value)
{
    if (EsaStepForm::settleLoad(m_load, value, &m_element.loadResistance))
        emit modified();
}

void TestSequenceWidgetHFTest::passFailLimitChanged(const QString& text)
{
    m_limitValue->store(text);
    emit modified();
}

// Reverses the constructor's mapping: picking the first entry, position 0, stores 1, and position
// 4 stores 5.
void TestSequenceWidgetHFTest::testConfigurationChanged(int index)
{
    // A read-only box turns a change back; nothing is stored for "no entry".
    if (index < 0 || m_configuration->isReadOnly())
        return;
    m_element.testConfiguration = quint16(index + 1);
    emit modified();
}
