/*
 * Builds the widgets that infusion step forms share and keeps pressure boxes matched to the chosen
 * unit. InfusionPressureBoxes takes its mmHg range and step from the boxes once, then converts
 * from those kept values whenever it shows a step; toMmHg takes an edited value back the other
 * way. InfusionDurationForm must be built before showFieldsFor or connectTo is used, since both
 * work on the widgets that build creates.
 */
#include "sequences/InfusionStepForm.h"

#include "core/CW_QDoubleSpinBox.h"
#include "testerdata/Pressure.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

QLineEdit* InfusionStepForm::addNameRow(QWidget* editor, QHBoxLayout* row, const char* context)
{
    row->addWidget(label(editor, "labelTestName",
                         QCoreApplication::translate(context, "Test Name :", "Name of the user test")));
    auto* name = new QLineEdit(editor);
    name->setObjectName(QStringLiteral("testName"));
    row->addWidget(name);
    return name;
}

void InfusionStepForm::addPressureUnits(QComboBox* box, const char* context)
{
    // The item index doubles as the unit number, so this count and order must match the cases of
    // pressureUnitText; an index past 3 would add an empty entry.
    for (int unit = 0; unit < 4; ++unit)
        box->addItem(pressureUnitText(unit, context));
}

QString InfusionStepForm::pressureUnitText(int unit, const char* context)
{
    switch (unit) {
    case 0:
        //: Pressure unit, millimetres of mercury
        return QCoreApplication::translate(context, "mmHg");
    case 1:
        //: Pressure unit, pounds per square inch
        return QCoreApplication::translate(context, "PSI");
    case 2:
        //: Pressure unit, kilopascal
        return QCoreApplication::translate(context, "kPa");
    case 3:
        //: Pressure unit, bar
        return QCoreApplication::translate(context, "Bar");
    default:
        return QString();
    }
}

QSpinBox* InfusionStepForm::wholeBox(QWidget* editor, const char* objectName, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox(editor);
    box->setObjectName(QString::fromLatin1(objectName));
    // The range goes in before the value because a spin box clamps to its current range: under
    // Qt's default maximum of 99, a value of 120 would end up as 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

CW_QDoubleSpinBox* InfusionStepForm::decimalBox(QWidget* editor, const char* objectName, double minimum,
                                                double maximum, double step, int decimals, double value)
{
    auto* box = new CW_QDoubleSpinBox(editor);
    box->setObjectName(QString::fromLatin1(objectName));
    // Decimals come first because the box rounds its bounds and value to them: with Qt's default
    // of 2, a minimum of 0.001 would become 0. The range then precedes the value so that the value
    // is not clamped to the default bounds.
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

QLabel* InfusionStepForm::label(QWidget* editor, const char* objectName, const QString& text)
{
    auto* l = new QLabel(text, editor);
    l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

void InfusionStepForm::setPressureRange(const QList<CW_QDoubleSpinBox*>& boxes, int unit, float minimum, float maximum,
                                        float step)
{
    // The arguments are copies converted in place, so the caller's mmHg values stay as they were.
    // They must arrive in mmHg, since passing values that are already converted would convert them
    // twice.
    convertPressure(maximum, PressureMmHg, unit);
    convertPressure(minimum, PressureMmHg, unit);
    convertPressure(step, PressureMmHg, unit);
    for (CW_QDoubleSpinBox* box : boxes)
        box->setMaximum(maximum);
    for (CW_QDoubleSpinBox* box : boxes)
        box->setMinimum(minimum);
    for (CW_QDoubleSpinBox* box : boxes)
        box->setSingleStep(step);
    for (CW_QDoubleSpinBox* box : boxes)
        box->setDecimals(decimalsForPressureUnit(unit));
}

// Call this before the first show: show changes the boxes' own range to the displayed unit, and
// reading it back afterwards would take converted bounds for mmHg.
void InfusionPressureBoxes::setBoxes(const QList<CW_QDoubleSpinBox*>& boxes)
{
    m_boxes = boxes;
    // With no boxes there is no range to read; the kept range stays unchanged and show has nothing
    // to fill.
    if (boxes.isEmpty())
        return;
    m_minimum = float(boxes.first()->minimum());
    m_maximum = float(boxes.first()->maximum());
    m_step = float(boxes.first()->singleStep());
}

void InfusionPressureBoxes::show(const QList<float>& mmHg, int unit)
{
    // Changing a range or value can emit valueChanged, so the flag is up for the whole update. The
    // rollback restores the earlier state on leaving the function, by whatever path.
    const QScopedValueRollback<bool> showing(m_showing, true);
    // The range is switched before the values are set; otherwise a value for a unit with larger
    // numbers would be clamped to the maximum of the previous unit.
    InfusionStepForm::setPressureRange(m_boxes, unit, m_minimum, m_maximum, m_step);
    // The shorter list decides: surplus values are ignored, and boxes without a value get only the
    // new range, step and decimals.
    for (int i = 0; i < m_boxes.size() && i < mmHg.size(); ++i) {
        float value = mmHg.at(i);
        convertPressure(value, PressureMmHg, unit);
        m_boxes.at(i)->setValue(value);
    }
}

float InfusionPressureBoxes::toMmHg(float shown, int unit)
{
    // The parameter is a copy, converted in place and returned.
    convertPressure(shown, unit, PressureMmHg);
    return shown;
}

void InfusionDurationForm::build(QWidget* editor, QGridLayout* grid, const char* context)
{
    //: Label of how an infusion test's duration is set
    labelDurationType = InfusionStepForm::label(editor, "labelDurationType",
                                                QCoreApplication::translate(context, "Duration Type"));
    grid->addWidget(labelDurationType, 0, 3);
    comboDurationType = new QComboBox(editor);
    comboDurationType->setObjectName(QStringLiteral("comboDurationType"));
    //: Duration type of an infusion test: it ends after a volume
    comboDurationType->addItem(QCoreApplication::translate(context, "Volume Based"));
    //: Duration type of an infusion test: it ends after a time
    comboDurationType->addItem(QCoreApplication::translate(context, "Time Based"));
    //: Duration type of an infusion test: the user ends it
    comboDurationType->addItem(QCoreApplication::translate(context, "Manual Stop"));
    // Item positions are the duration types that showFieldsFor tests: 0 volume, 1 time, 2 manual.
    // Selecting here does not adjust visibility, so showFieldsFor still has to be called for the
    // initial type.
    comboDurationType->setCurrentIndex(1);
    grid->addWidget(comboDurationType, 0, 4);

    //: Label of an infusion test's duration in hours
    labelDurationHours = InfusionStepForm::label(editor, "labelDurationHours",
                                                 QCoreApplication::translate(context, "hours"));
    grid->addWidget(labelDurationHours, 1, 3);
    // Hours and volume share one cell and both start out unhidden; showFieldsFor leaves at most
    // one of them showing.
    auto* cell = new QHBoxLayout;
    spinDurationHours = InfusionStepForm::wholeBox(editor, "spinDurationHours", 0, 23, 0);
    spinDurationVolume = InfusionStepForm::decimalBox(editor, "spinDurationVolume", 0.001, 9999.0, 1.0, 3, 60.0);
    cell->addWidget(spinDurationHours);
    cell->addWidget(spinDurationVolume);
    grid->addLayout(cell, 1, 4);
    //: Label of an infusion test's duration in minutes
    labelDurationMinutes = InfusionStepForm::label(editor, "labelDurationMinutes",
                                                   QCoreApplication::translate(context, "minutes"));
    grid->addWidget(labelDurationMinutes, 2, 3);
    spinDurationMinutes = InfusionStepForm::wholeBox(editor, "spinDurationMinutes", 0, 59, 0);
    grid->addWidget(spinDurationMinutes, 2, 4);
    //: Label of an infusion test's duration in seconds
    labelDurationSeconds = InfusionStepForm::label(editor, "labelDurationSeconds",
                                                   QCoreApplication::translate(context, "seconds"));
    grid->addWidget(labelDurationSeconds, 3, 3);
    spinDurationSeconds = InfusionStepForm::wholeBox(editor, "spinDurationSeconds", 0, 59, 0);
    grid->addWidget(spinDurationSeconds, 3, 4);
}

// Hides fields without changing their values, so switching the type back brings the earlier
// entries up again. A type other than 0 or 1 hides them all, leaving just the type box and its
// label.
void InfusionDurationForm::showFieldsFor(int durationType, const char* context)
{
    const bool byVolume = durationType == 0;
    const bool byTime = durationType == 1;
    spinDurationVolume->setVisible(byVolume);
    spinDurationHours->setVisible(byTime);
    spinDurationMinutes->setVisible(byTime);
    spinDurationSeconds->setVisible(byTime);
    // This label serves both the hours and the volume box, so its text has to be set again on
    // every switch between the two; for a manual stop it is merely hidden.
    labelDurationHours->setVisible(byVolume || byTime);
    if (byVolume) {
        //: Label of an infusion test's duration volume
        labelDurationHours->setText(QCoreApplication::translate(context, "Volume"));
    } else if (byTime) {
        labelDurationHours->setText(QCoreApplication::translate(context, "hours"));
    }
    labelDurationMinutes->setVisible(byTime);
    labelDurationSeconds->setVisible(byTime);
}
