#pragma once

#include <QDoubleSpinBox>

// A decimal input field that shows and accepts the decimal point of the application locale (the
// locale of the loaded translation), whatever the default locale of the process.
class CW_QDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    // Takes a copy of the application locale as the widget's locale; validation follows it.
    explicit CW_QDoubleSpinBox(QWidget* parent = nullptr);

    // Reads a text in the application locale: its decimal point becomes the default locale's,
    // and the text is read in the default locale, falling back to the C format.
    double valueFromText(const QString& text) const override;
    // The base text with every decimal point of the default locale replaced by the application
    // locale's.
    QString textFromValue(double value) const override;
};
