#pragma once

#include <QString>

class CW_QDoubleSpinBox;
class QLineEdit;
class QWidget;

// The two-row form of the earth-bond and insulation editors: "Duration:", its field and "s", a
// stretch, the limit's label, spin box and unit in the first row; the number of tests in the
// second. The caller passes its texts translated in its own context.
struct DurationLimitForm
{
    struct Texts
    {
        QString durationLabel;
        QString durationTip;
        QString limitLabel;
        QString limitUnit;
        QString numberOfTestsLabel;
        QString numberOfTestsTip;
    };

    QLineEdit* duration = nullptr;
    CW_QDoubleSpinBox* limit = nullptr;
    QLineEdit* numberOfTests = nullptr;

    // Builds the form on the editor; the spin box gets the object name and 2 decimals.
    void build(QWidget* editor, const Texts& texts, const char* limitName);
};
