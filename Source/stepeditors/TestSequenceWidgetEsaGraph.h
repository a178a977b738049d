#pragma once

#include "results/RefGraphLimitsReceiver.h"
#include "sequences/TestSequenceWidget.h"
#include "stepeditors/EsaConfigurationCode.h"
#include "testerdata/PnqEsaSequenceElement.h"

#include <QButtonGroup>

#include <memory>

class StepNumberField;
class QAbstractButton;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QwtPlot;
class QwtPlotCurve;

// The editor of a graph power or current step of the electrosurgical analyser: a sweep from a
// start to an end load (whole ohms rounded up to a multiple of 5) over a number of test points,
// with ESU on and off time per point, ESU power, start delay, cut or coag and monopolar or
// bipolar, judged against an upper and a lower limit curve of up to 20 points each. The test
// time is worked out from the times and the points. The curve values are watts for a power step
// and milliamperes for a current step. The curves are drawn in a preview plot and
// are replaced only by importing two stored reference graphs, which a step read from a stored
// sequence does not offer.
class TestSequenceWidgetEsaGraph : public TestSequenceWidget, public RefGraphLimitsReceiver
{
    Q_OBJECT
public:
    ~TestSequenceWidgetEsaGraph() override;

    Zv::PnqTestSequenceElement* element() override;

    // Takes the chosen reference graphs as the upper and lower limit curve. A graph whose point
    // count is not 1 to 20, whose points text does not hold exactly that many pairs of whole
    // numbers from 0 to 65535, is refused with its message, the upper graph checked first, and
    // nothing is stored.
    void setReferenceGraphLimits(RefGraphLimitsChooserModel* model) override;

protected:
    // Edits a copy of the step of row Row of the variant table, or a new step's defaults when
    // none is given. A step read from a stored sequence (stored true) keeps the limit curves it
    // was stored with.
    template<int Row>
    TestSequenceWidgetEsaGraph(const Zv::PnqEsaSequenceElement<Row>* copy, bool stored, QWidget* parent)
        : TestSequenceWidgetEsaGraph(new Zv::PnqEsaSequenceElement<Row>(copy), stored, Zv::pnqEsaVariants[Row], parent)
    {
    }

protected slots:
    void esuCutCoagChanged(QAbstractButton* button);
    void startLoadChanged(int value);
    void startDelayChanged(const QString& text);
    void endLoadChanged(int value);
    void esuOnTimeChanged(const QString& text);
    void esuOffTimeChanged(const QString& text);
    void esuPowerChanged(const QString& text);
    void testPointsChanged(const QString& text);
    void modeChanged(QAbstractButton* button);
    void testTimeChanged(const QString& text);
    void importButtonClicked();
    void testConfigurationChanged(const QString& text);

private:
    // Takes over the element (a copy of the step or a new one with the defaults).
    template<class Element>
    TestSequenceWidgetEsaGraph(Element* owned, bool stored, const Zv::PnqEsaVariant& variant, QWidget* parent)
        : TestSequenceWidgetEsaGraph(owned, static_cast<Zv::PnqEsaGraphFields*>(owned), stored, variant, parent)
    {
    }
    TestSequenceWidgetEsaGraph(Zv::PnqTestSequenceElement* owned, Zv::PnqEsaGraphFields* fields, bool stored,
                               const Zv::PnqEsaVariant& variant, QWidget* parent);
    void buildForm();
    void setUpPlot(const QString& valueAxisTitle);
    void refreshCurves();
    void showTestTime();
    bool refuseGraph(int count, const QString& points, QVector<int>* values, const QString& message);

    std::unique_ptr<Zv::PnqTestSequenceElement> m_element;
    Zv::PnqEsaGraphFields* m_fields;
    const char* m_context;
    QButtonGroup m_cutCoagGroup;
    QButtonGroup m_modeGroup;
    EsaConfigurationCode m_configuration;

    QAbstractButton* m_cut = nullptr;
    QAbstractButton* m_coag = nullptr;
    QAbstractButton* m_mono = nullptr;
    QAbstractButton* m_bp = nullptr;
    QSpinBox* m_startLoad = nullptr;
    QSpinBox* m_endLoad = nullptr;
    QLineEdit* m_startDelay = nullptr;
    QLineEdit* m_onTime = nullptr;
    QLineEdit* m_offTime = nullptr;
    QLineEdit* m_power = nullptr;
    QLineEdit* m_testPoints = nullptr;
    QLineEdit* m_duration = nullptr;
    QLineEdit* m_configurationField = nullptr;
    QPushButton* m_importButton = nullptr;
    QwtPlot* m_plot = nullptr;
    QwtPlotCurve* m_upperCurve = nullptr;
    QwtPlotCurve* m_lowerCurve = nullptr;

    StepNumberField* m_startDelayValue = nullptr;
    StepNumberField* m_onTimeValue = nullptr;
    StepNumberField* m_offTimeValue = nullptr;
    StepNumberField* m_powerValue = nullptr;
    StepNumberField* m_testPointsValue = nullptr;
};
