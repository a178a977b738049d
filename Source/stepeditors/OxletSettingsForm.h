#pragma once

#include <QCoreApplication>

class ComboBox;
class LedStateComboBox;
class QLineEdit;
class QWidget;
class SkinColourComboBox;

// The form of the vital-signs simulator's two SpO2 settings editors: the monitor box (filled
// with the monitor list), SpO2, heart rate, perfusion, skin colour and LED state.
struct OxletSettingsForm
{
    Q_DECLARE_TR_FUNCTIONS(TestSequenceWidgetMerritSetOxletSettings)

public:
    ComboBox* monitorName = nullptr;
    QLineEdit* spo2 = nullptr;
    QLineEdit* heartRate = nullptr;
    QLineEdit* perfusion = nullptr;
    SkinColourComboBox* skinColour = nullptr;
    LedStateComboBox* ledState = nullptr;

    void build(QWidget* editor);
    // The validators and texts of the three number fields.
    void showNumbers(double spo2Value, quint16 heartRateValue, double perfusionValue);
};
