/*
 * Builds a read-only form for one step and fills its name, type and function from a copy of the
 * step held in m_element. addField() and addCombo() each place a caption above a field and pass
 * the field through showAsReadOnly(), which recolours it, takes its focus and, for a box, installs
 * an InputEater. The constructor then picks the box entries by index from the flags in the slot.
 * No slot here writes to m_element, so element() hands out the step as it was copied.
 */
#include "sequences/TestSequenceWidgetDxEnergy.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Keeps clicks, the wheel and keys from a box whose choice the user cannot change.
class InputEater : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true ends the event before the box sees it; the default lets painting, resizing
    // and the rest through, so the box still draws itself. setCurrentIndex() does not depend on
    // these events, so the constructor can still choose an entry.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }
};

// A field the user reads but cannot change looks and behaves so: the window's colour behind it,
// never the input colour of a field that takes typing, and no keyboard focus; a box takes no
// clicks either.
void showAsReadOnly(QWidget* field)
{
    QPalette palette = field->palette();
    // All three groups are set because Qt picks the group by the widget's state: with Active
    // alone, the input colour would return as soon as the window lost focus or the field was
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
        palette.setColor(group, QPalette::Button, palette.color(group, QPalette::Window));
    }
    field->setPalette(palette);
    field->setFocusPolicy(Qt::NoFocus);
    // A line edit has its own read-only mode, set in addField(); QComboBox has none, so its input
    // is filtered instead. The filter is a child of the field and is deleted with it.
    if (!qobject_cast<QLineEdit*>(field))
        field->installEventFilter(new InputEater(field));
}

QLineEdit* addField(QWidget* editor, QVBoxLayout* layout, const QString& label, const char* objectName)
{
    layout->addWidget(new QLabel(label, editor));
    auto* field = new QLineEdit(editor);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setReadOnly(true);
    showAsReadOnly(field);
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
    showAsReadOnly(box);
    row->addWidget(box);
    // The stretch takes the spare width, so the box keeps its own width beside it instead of
    // filling the row.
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
    // The translation context is spelled out because it differs from the class name, which tr()
    // would use. The third argument is part of the lookup too, so changing it can lose the
    // translation.
    QLineEdit* name = addField(
        this, layout, QCoreApplication::translate("TestSequenceWidgetENERGY", "Test Step Name:", "Name of the user test"),
        "energy_sequence_step_name_value");
    // Entry 0 is chosen for defibFlag and entry 1 for aedFlag, with defibFlag tested first. With
    // neither flag set the box stays on entry 0, which Qt selects when the first item is added.
    QComboBox* type = addCombo(
        this, layout, QCoreApplication::translate("TestSequenceWidgetENERGY", "Test Type:", "Name of the user test"),
        "energy_test_type_combo",
        {//: Kind of defibrillator test step
         QCoreApplication::translate("TestSequenceWidgetENERGY", "DEFIB"),
         //: Kind of defibrillator test step
         QCoreApplication::translate("TestSequenceWidgetENERGY", "AED")});
    // The entries must stay in this order: syncFlag selects 1, otherwise chargeFlag selects 0,
    // otherwise 2 is taken. A step with both flags therefore shows Sync.
    QComboBox* function = addCombo(
             this, layout, QCoreApplication::translate("TestSequenceWidgetENERGY", "Function:", "Name of the user test"),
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
             QCoreApplication::translate("TestSequenceWidgetENERGY", "Nominal Energy (J):", "Name of the user test"),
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

    // sizeof gives the length of the name only while it is an array inside the slot; with a
    // pointer it would give the pointer's size.
    name->setText(Zv::dextanText(m_element.slot.name, int(sizeof m_element.slot.name)));
    connect(name, &QLineEdit::textEdited, this, &TestSequenceWidgetDxEnergy::testStepNameChanged);
    if (m_element.slot.defibFlag)
        type->setCurrentIndex(0);
    else if (m_element.slot.aedFlag)
        type->setCurrentIndex(1);
    // The function the step's flags give, as its id says it (a synchronised test's is Sync, a
    // charge test's Charge), rather than Charge for every step.
    if (m_element.slot.syncFlag)
        function->setCurrentIndex(1);
    else if (m_element.slot.chargeFlag)
        function->setCurrentIndex(0);
    else
        function->setCurrentIndex(2);
}

// Points into this widget, so the caller must not delete it or use it after the widget is gone.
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
