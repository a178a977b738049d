#pragma once

#include "core/CW_QDoubleSpinBox.h"

#include <QComboBox>
#include <QList>
#include <QSpinBox>
#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// Parts shared by the infusion step editors' forms. The texts are translated in the context the
// editor names.
struct InfusionStepForm
{
    // The top row: "Test Name :" and the name field `testName`.
    static QLineEdit* addNameRow(QWidget* editor, QHBoxLayout* row, const char* context);
    // The four pressure units, "mmHg", "PSI", "kPa" and "Bar", at indices 0 to 3.
    static void addPressureUnits(QComboBox* box, const char* context);
    // The translated name of a pressure unit; empty for an index outside 0..3.
    static QString pressureUnitText(int unit, const char* context);
    static QSpinBox* wholeBox(QWidget* editor, const char* objectName, int minimum, int maximum, int value);
    static CW_QDoubleSpinBox* decimalBox(QWidget* editor, const char* objectName, double minimum, double maximum,
                                         double step, int decimals, double value);
    static QLabel* label(QWidget* editor, const char* objectName, const QString& text);
    // Gives the pressure boxes the range and single step of the mmHg values converted to the
    // unit (maximum, then minimum, then step) and the unit's decimals.
    static void setPressureRange(const QList<CW_QDoubleSpinBox*>& boxes, int unit, float minimum, float maximum,
                                 float step);
};

// The pressure boxes of an infusion step: the step stores mmHg, the boxes show the step's unit
// with the range and single step of the boxes as built (in mmHg) converted to it. Showing stores
// nothing: the editor's value handlers return while isShowing().
class InfusionPressureBoxes
{
public:
    // The boxes as built; the first one's range and step are the mmHg ones.
    void setBoxes(const QList<CW_QDoubleSpinBox*>& boxes);
    // Shows the mmHg values, one a box, in the unit, with the unit's range, step and decimals.
    void show(const QList<float>& mmHg, int unit);
    bool isShowing() const { return m_showing; }
    // A value as shown in the unit, in mmHg.
    static float toMmHg(float shown, int unit);

private:
    QList<CW_QDoubleSpinBox*> m_boxes;
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
    float m_step = 0.0f;
    bool m_showing = false;
};

// The duration columns of the flow-and-volume and PCA forms: "Duration Type" and its box in row
// 0, then hours (sharing its cell with the duration volume), minutes and seconds, each with its
// label, in columns 3 and 4 of the grid.
struct InfusionDurationForm
{
    QLabel* labelDurationType = nullptr;
    QComboBox* comboDurationType = nullptr;
    QLabel* labelDurationHours = nullptr;
    QSpinBox* spinDurationHours = nullptr;
    CW_QDoubleSpinBox* spinDurationVolume = nullptr;
    QLabel* labelDurationMinutes = nullptr;
    QSpinBox* spinDurationMinutes = nullptr;
    QLabel* labelDurationSeconds = nullptr;
    QSpinBox* spinDurationSeconds = nullptr;

    // Builds the fields; the duration box lists "Volume Based", "Time Based" and "Manual Stop"
    // and selects "Time Based".
    void build(QWidget* editor, QGridLayout* grid, const char* context);
    // Shows the fields of the duration type: 0 the volume, 1 the time, 2 none.
    void showFieldsFor(int durationType, const char* context);

    // Connects the duration fields to the editor's slots.
    template <class Editor>
    void connectTo(Editor* editor, void (Editor::*type)(int), void (Editor::*volume)(double),
                   void (Editor::*hours)(int), void (Editor::*minutes)(int), void (Editor::*seconds)(int))
    {
        using Index = QOverload<int>;
        QObject::connect(comboDurationType, Index::of(&QComboBox::currentIndexChanged), editor, type);
        QObject::connect(spinDurationVolume, QOverload<double>::of(&QDoubleSpinBox::valueChanged), editor, volume);
        QObject::connect(spinDurationHours, Index::of(&QSpinBox::valueChanged), editor, hours);
        QObject::connect(spinDurationMinutes, Index::of(&QSpinBox::valueChanged), editor, minutes);
        QObject::connect(spinDurationSeconds, Index::of(&QSpinBox::valueChanged), editor, seconds);
    }
};
