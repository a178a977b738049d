/*
 * Edits a copy of the step's element held as a member: the constructor shows its four values, and
 * a slot for each input writes the new value back and emits modified(). Each input is filled
 * before its signal is connected, so opening the editor reports no change. element() returns a
 * pointer to that member, which is valid only while the editor exists.
 */
#include "stepeditors/TestSequenceWidgetECGPerformanceWave.h"

#include "core/Accessors.h"
#include "sequences/StepEditorFields.h"
#include "stepeditors/EcgFrequencyValidator.h"
#include "stepeditors/EcgWaveAmplitudeComboBox.h"
#include "stepeditors/PerformanceWaveformComboBox.h"
#include "stepeditors/StepEditorNumbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TestSequenceWidgetECGPerformanceWave::TestSequenceWidgetECGPerformanceWave(
    const Zv::PnqTestSequenceElementECGPerformanceWaveTest* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetECGPerformanceWave"));
    // Must come before the rest, which uses the widgets created there.
    buildForm();

    // A stored index without a matching entry shows an empty choice and leaves the element's value
    // as it is.
    stepEditorShowIndex(m_waveform, m_element.waveform);
    connect(m_waveform, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetECGPerformanceWave::waveformIndexChanged);

    // The field and its validator get the same locale so that they agree on how a number is
    // written; the C locale serves when the application has none.
    const QLocale numbers = applicationLocale() ? *applicationLocale() : QLocale::c();
    m_waveFrequency->setLocale(numbers);
    m_frequencyValidator = new EcgFrequencyValidator(numbers, m_waveFrequency);
    m_waveFrequency->setValidator(m_frequencyValidator);
    m_waveFrequency->setText(QString::number(m_element.frequency, 'f', 1));
    // Stored when editing finishes, not at each key, so a half-typed frequency does not reach the
    // element.
    connect(m_waveFrequency, &QLineEdit::editingFinished, this,
            &TestSequenceWidgetECGPerformanceWave::waveFrequencyChanged);

    stepEditorShowIndex(m_waveAmplitude, m_element.amplitude);
    connect(m_waveAmplitude, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetECGPerformanceWave::waveAmplitudeChanged);

    // The limit is the same 65535 at which durationChanged() caps the number.
    m_duration->setValidator(new FieldWidthValidator(0xFFFF, m_duration));
    m_duration->setText(QStringLiteral("%1").arg(m_element.duration));
    connect(m_duration, &QLineEdit::textEdited, this, &TestSequenceWidgetECGPerformanceWave::durationChanged);
}

void TestSequenceWidgetECGPerformanceWave::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);

    m_waveform = new PerformanceWaveformComboBox(this);
    m_waveform->setObjectName(QStringLiteral("waveform"));
    m_waveform->setToolTip(tr("The shape of the test wave"));
    grid->addWidget(makeLabel(this, "label", tr("Waveform:")), 0, 0);
    grid->addWidget(m_waveform, 0, 1);

    m_waveFrequency = makeDigitField(this, "waveFrequency", 5);
    m_waveFrequency->setToolTip(tr("The frequency of the test wave"));
    grid->addWidget(makeLabel(this, "label_3", tr("Wave Frequency:")), 1, 0);
    grid->addWidget(m_waveFrequency, 1, 1);

    m_waveAmplitude = new EcgWaveAmplitudeComboBox(this);
    m_waveAmplitude->setObjectName(QStringLiteral("waveAmplitude"));
    m_waveAmplitude->setToolTip(tr("The amplitude of the test wave"));
    grid->addWidget(makeLabel(this, "label_2", tr("Wave Amplitude:")), 2, 0);
    grid->addWidget(m_waveAmplitude, 2, 1);

    m_duration = makeDigitField(this, "duration", 5);
    m_duration->setToolTip(tr("The duration of the test"));
    grid->addWidget(makeLabel(this, "label_4", tr("Duration:")), 3, 0);
    grid->addWidget(m_duration, 3, 1);
    grid->addWidget(makeLabel(this, "label_5", QStringLiteral("s")), 3, 2);

    // The tab order follows the rows from top to bottom.
    setTabOrder(m_waveform, m_waveFrequency);
    setTabOrder(m_waveFrequency, m_waveAmplitude);
    setTabOrder(m_waveAmplitude, m_duration);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetECGPerformanceWave::element()
{
    return &m_element;
}

void TestSequenceWidgetECGPerformanceWave::waveformIndexChanged(int index)
{
    // A read-only box undoes the change itself, so neither that change nor the undoing may reach
    // the element.
    if (stepEditorTurnsBack(m_waveform))
        return;
    m_element.waveform = quint8(index);
    emit modified();
}

void TestSequenceWidgetECGPerformanceWave::waveFrequencyChanged()
{
    double frequency = 0.0;
    // Text the validator cannot read leaves the stored frequency unchanged and reports nothing.
    if (!m_frequencyValidator->read(m_waveFrequency->text(), &frequency))
        return;
    m_element.frequency = frequency;
    emit modified();
}

void TestSequenceWidgetECGPerformanceWave::waveAmplitudeChanged(int index)
{
    if (stepEditorTurnsBack(m_waveAmplitude))
        return;
    m_element.amplitude = quint8(index);
    emit modified();
}

void TestSequenceWidgetECGPerformanceWave::durationChanged(const QString& text)
{
    // The cap comes before the cast, which would otherwise turn 70000 into 4464. An empty field is
    // stored as 0.
    m_element.duration = quint16(stepEditorWholeNumber(text, 0xFFFF));
    emit modified();
}
