#include "sequences/TestSequenceWidgetDxEnergy.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QLineEdit* addField(QWidget* editor, QVBoxLayout* layout, const QString& label, const char* objectName)
{
    layout->addWidget(new QLabel(label, editor));
    auto* field = new QLineEdit(editor);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setReadOnly(true);
    layout->addWidget(field);
    return field;
}

QComboBox* addCombo(QWidget* editor, QVBoxLayout* layout, const QString& label, const char* objectName,
                    const QStringList& items)
{
    layout->addWidget(new QLabel(label, editor));
    auto* row = new QHBoxLayout;
    auto* box = new QComboBox(editor);
    box->setObjectName(QString::fromLatin1(objectName));
    box->addItems(items);
    row->addWidget(box);
    row->addStretch();
    layout->addLayout(row);
    return box;
}
} // namespace

TestSequenceWidgetDxEnergy::TestSequenceWidgetDxEnergy(const Zv::PnqTestSequenceElementDextanEnergy* copy,
                                                       QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetENERGY"));
    auto* layout = new QVBoxLayout(this);
    QLineEdit* name = addField(
        this, layout, QCoreApplication::translate("TestSequenceWidgetENERGY", "Test Step Name:", "Name of the user test"),
        "energy_sequence_step_name_value");
    QComboBox* type = addCombo(
        this, layout, QCoreApplication::translate("TestSequenceWidgetENERGY", "Test Type:", "Name of the user test"),
        "energy_test_type_combo",
        {//: Kind of defibrillator test step
         QCoreApplication::translate("TestSequenceWidgetENERGY", "DEFIB"),
         //: Kind of defibrillator test step
         QCoreApplication::translate("TestSequenceWidgetENERGY", "AED")});
    addCombo(this, layout, QCoreApplication::translate("TestSequenceWidgetENERGY", "Function:", "Name of the user test"),
             "energy_function_combo",
             {//: Function of a defibrillator test step
              QCoreApplication::translate("TestSequenceWidgetENERGY", "Charge"),
              //: Function of a defibrillator test step
              QCoreApplication::translate("TestSequenceWidgetENERGY", "Sync"),
              //: Function of a defibrillator test step
              QCoreApplication::translate("TestSequenceWidgetENERGY", "None")});
    addField(this, layout,
             QCoreApplication::translate("TestSequenceWidgetENERGY", "Nominal Load (Ohms):", "Name of the user test"),
             "energy_nominal_load_value");
    addField(this, layout,
             QCoreApplication::translate("TestSequenceWidgetENERGY", "Nominal Energy (Ohms):", "Name of the user test"),
             "energy_nominal_energy_value");
    addField(this, layout,
             QCoreApplication::translate("TestSequenceWidgetENERGY", "Energy Lower Limit (J)", "Name of the user test"),
             "energy_energy_lower_value");
    addField(this, layout,
             QCoreApplication::translate("TestSequenceWidgetENERGY", "Energy Upper Limit (J):", "Name of the user test"),
             "energy_energy_higher_value");
    addField(this, layout,
             QCoreApplication::translate("TestSequenceWidgetENERGY", "ECG Waveform:", "Name of the user test"),
             "energy_wf_value");
    addField(this, layout,
             QCoreApplication::translate("TestSequenceWidgetENERGY", "ECG Heartrate (Bpm):", "Name of the user test"),
             "energy_hr_value");
    layout->addStretch();

    name->setText(Zv::dextanText(m_element.slot.name, int(sizeof m_element.slot.name)));
    connect(name, &QLineEdit::textEdited, this, &TestSequenceWidgetDxEnergy::testStepNameChanged);
    if (m_element.slot.defibFlag)
        type->setCurrentIndex(0);
    else if (m_element.slot.aedFlag)
        type->setCurrentIndex(1);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetDxEnergy::element()
{
    return &m_element;
}

void TestSequenceWidgetDxEnergy::testStepNameChanged(const QString&)
{
    emit modified();
}

void TestSequenceWidgetDxEnergy::testTypeChanged(const QString&)
{
    emit modified();
}

void TestSequenceWidgetDxEnergy::testFunctionChanged(const QString&)
{
    emit modified();
}

void TestSequenceWidgetDxEnergy::testNominalLoadChanged(const QString&)
{
    emit modified();
}

void TestSequenceWidgetDxEnergy::testNominalEnergyChanged(const QString&)
{
    emit modified();
}

void TestSequenceWidgetDxEnergy::testEnergyLowerLimitChanged(const QString&)
{
    emit modified();
}

void TestSequenceWidgetDxEnergy::testEnergyUpperLimitChanged(const QString&)
{
    emit modified();
}

void TestSequenceWidgetDxEnergy::testECGWaveformChanged(const QString&)
{
    emit modified();
}

void TestSequenceWidgetDxEnergy::testECGHeartRateChanged(const QString&)
{
    emit modified();
}
