#pragma once

#include "sequences/TestSequenceWidget.h"
#include "stepeditors/EsaConfigurationCode.h"
#include "testerdata/PnqEsaSequenceElement.h"

#include <QButtonGroup>

#include <memory>

class CW_QDoubleSpinBox;
class StepNumberField;
class QAbstractButton;
class QLineEdit;
class QSpinBox;

// The editor of a continuous or external-load power or current step of the electrosurgical
// analyser: cut or coag, monopolar or bipolar, upper and lower limit, ESU on and off time, ESU
// power, test time, start delay and load resistance, each written into the element as it is
// edited. A continuous step's load is whole ohms rounded up to a multiple of 5; an external-load
// step's load is a decimal number of ohms. The limits are watts for a power step and milliamperes
// for a current step. The test-configuration field shows the code of the choices the editor was
// built with.
class TestSequenceWidgetEsaPower : public TestSequenceWidget
{
    Q_OBJECT
public:
    ~TestSequenceWidgetEsaPower() override;

    Zv::PnqTestSequenceElement* element() override;

protected:
    // Edits a copy of the step of row Row of the variant table, or a new step's defaults when
    // none is given.
    template<int Row>
    TestSequenceWidgetEsaPower(const Zv::PnqEsaSequenceElement<Row>* copy, QWidget* parent)
        : TestSequenceWidgetEsaPower(new Zv::PnqEsaSequenceElement<Row>(copy), Zv::pnqEsaVariants[Row], parent)
    {
    }

protected slots:
    void esuCutCoagChanged(QAbstractButton* button);
    void upperLimitChanged(const QString& text);
    void lowerLimitChanged(const QString& text);
    void modeChanged(QAbstractButton* button);
    void esuOnTimeChanged(const QString& text);
    void esuOffTimeChanged(const QString& text);
    void esuPowerChanged(const QString& text);
    void durationChanged(const QString& text);
    void startDelayChanged(const QString& text);
    void loadResistanceChanged(int value);
    void loadResistanceChanged(double value);
    void testConfigurationChanged(const QString& text);

private:
    struct Fields
    {
        quint8* cutCoag;
        quint16* upperLimit;
        quint16* lowerLimit;
        quint8* duration;
        quint8* mode;
        quint16* wholeLoad;    // continuous steps
        double* decimalLoad;   // external-load steps
        quint16* startDelay;
        quint8* onTime;
        quint8* offTime;
        quint16* power;
    };
    template <class F>
    static Fields fieldsOf(F& f)
    {
        Fields fields{&f.cutCoag, &f.upperLimit, &f.lowerLimit, &f.duration, &f.mode, nullptr, nullptr,
                      &f.startDelay, &f.onTime, &f.offTime, &f.power};
        setLoad(fields, f.loadResistance);
        return fields;
    }
    static void setLoad(Fields& fields, quint16& load) { fields.wholeLoad = &load; }
    static void setLoad(Fields& fields, double& load) { fields.decimalLoad = &load; }

    // Takes over the element (a copy of the step or a new one with the defaults).
    template<class Element>
    TestSequenceWidgetEsaPower(Element* owned, const Zv::PnqEsaVariant& variant, QWidget* parent)
        : TestSequenceWidgetEsaPower(owned, fieldsOf(*owned), variant, parent)
    {
    }
    TestSequenceWidgetEsaPower(Zv::PnqTestSequenceElement* owned, const Fields& fields,
                               const Zv::PnqEsaVariant& variant, QWidget* parent);
    void buildForm(const char* formName, const QString& limitUnit);
    StepNumberField* bind(QLineEdit* field, quint8* value, void (TestSequenceWidgetEsaPower::*slot)(const QString&));
    StepNumberField* bind(QLineEdit* field, quint16* value, void (TestSequenceWidgetEsaPower::*slot)(const QString&));

    std::unique_ptr<Zv::PnqTestSequenceElement> m_element;
    Fields m_fields;
    QButtonGroup m_cutCoagGroup;
    QButtonGroup m_modeGroup;
    EsaConfigurationCode m_configuration;

    QAbstractButton* m_cut = nullptr;
    QAbstractButton* m_coag = nullptr;
    QAbstractButton* m_mono = nullptr;
    QAbstractButton* m_bp = nullptr;
    QLineEdit* m_upperLimit = nullptr;
    QLineEdit* m_lowerLimit = nullptr;
    QLineEdit* m_onTime = nullptr;
    QLineEdit* m_offTime = nullptr;
    QLineEdit* m_power = nullptr;
    QLineEdit* m_duration = nullptr;
    QLineEdit* m_startDelay = nullptr;
    QSpinBox* m_wholeLoadBox = nullptr;
    CW_QDoubleSpinBox* m_decimalLoadBox = nullptr;
    QLineEdit* m_configurationField = nullptr;

    StepNumberField* m_upperLimitValue = nullptr;
    StepNumberField* m_lowerLimitValue = nullptr;
    StepNumberField* m_onTimeValue = nullptr;
    StepNumberField* m_offTimeValue = nullptr;
    StepNumberField* m_powerValue = nullptr;
    StepNumberField* m_durationValue = nullptr;
    StepNumberField* m_startDelayValue = nullptr;
};
