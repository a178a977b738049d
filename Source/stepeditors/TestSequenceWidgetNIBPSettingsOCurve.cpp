/*
 * Edits an O-curve step in place, without copying it. OCurveSelection holds pointers to the
 * element's pressures, monitor name and curve, and its changed signal is passed on as modified().
 * The age code is not among those pointers, so this class sets it itself, inside the callbacks it
 * gives to choose(). The combo boxes are connected after start(), so that the initial selection
 * does not run the slots.
 */
#include "stepeditors/TestSequenceWidgetNIBPSettingsOCurve.h"

#include "assets/ComboBox.h"
#include "stepeditors/AdultInfantComboBox.h"
#include "stepeditors/OCurveSelection.h"

namespace {
const char* const NibpOCurveContext = "TestSequenceWidgetNIBPSettingsOCurve";
}

// Takes ownership, so the element must come from new, must not be null and must not be deleted by
// the caller.
TestSequenceWidgetNIBPSettingsOCurve::TestSequenceWidgetNIBPSettingsOCurve(
    Zv::PnqTestSequenceElementNIBPSettingsOCurve* element, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(element)
{
    setObjectName(QString::fromLatin1(NibpOCurveContext));
    OCurveForm::Texts texts;
    texts.monitorLabel = tr("Monitor Type:");
    texts.monitorTip = tr("Type of monitor used");
    texts.ageLabel = tr("Adult /  Infant:");
    texts.ageTip = tr("Simulation of adult or infant");
    texts.pressureLabel = tr("Systolic / Diastolic:");
    texts.pressureTip = tr("Blood Pressure (Systolic/Diastolic)");
    texts.caption = tr("O-Curve Graph");
    m_form.build(this, texts);
    m_form.finish(this, texts);
    m_selection = new OCurveSelection(this, tr("No CSV files found in the directory. Reverting to previous selection."),
                                      m_form.monitorName, m_form.adultInfant,
                                      m_form.systolicDiastolic, m_form.curve,
                                      {&m_element->systolic, &m_element->diastolic, &m_element->monitorName,
                                       &m_element->curve});
    connect(m_selection, &OCurveSelection::changed, this, &TestSequenceWidget::modified);
    // Codes above 45 open as adult. A stored 100 therefore shows as adult and stays 100 until the
    // user changes the age group.
    m_selection->start(m_element->adultInfant > 45);

    using Self = TestSequenceWidgetNIBPSettingsOCurve;
    connect(m_form.monitorName, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Self::monitorIndexChanged);
    connect(m_form.systolicDiastolic, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Self::pressureIndexChanged);
    connect(m_form.adultInfant, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Self::adultInfantIndexChanged);
}

TestSequenceWidgetNIBPSettingsOCurve::~TestSequenceWidgetNIBPSettingsOCurve() = default;

// Ownership stays with the editor; the pointer ends with it.
Zv::PnqTestSequenceElement* TestSequenceWidgetNIBPSettingsOCurve::element()
{
    return m_element.get();
}

bool TestSequenceWidgetNIBPSettingsOCurve::monitorIndexChanged(int)
{
    return m_selection->choose();
}

void TestSequenceWidgetNIBPSettingsOCurve::pressureIndexChanged(int)
{
    m_selection->choosePressure();
}

void TestSequenceWidgetNIBPSettingsOCurve::adultInfantIndexChanged(int)
{
    // Saved before choose(), since the first callback overwrites the code and the second needs the
    // old one.
    const quint8 code = m_element->adultInfant;
    // The two codes lie on either side of the limit of 45 used on opening, so 180 reopens as adult
    // and 30 as infant.
    m_selection->choose([this]() { m_element->adultInfant = m_form.adultInfant->isAdult() ? 180 : 30; },
                        [this, code]() { m_element->adultInfant = code; });
}
