#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QValidator;
class QWidget;

// Small builders shared by the step editors' forms.

// A text field for digits: the object name, the digits-only input hint when asked, and a
// maximum length when one is given (0 keeps the default).
QLineEdit* makeDigitField(QWidget* parent, const char* objectName, int maxLength, bool digitsHint = true);
// A plain label with the object name and text.
QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text);
// A limit in microamperes as the editors show it: general format, six significant digits,
// C locale.
QString limitText(double value);
// A text field's limit: the whole text read as a number in the C format; 0 when it is none.
double limitValue(const QString& text);

// The text of the widest number the validator accepts, as a field shows it: the wider of its
// bounds (an integer or a decimal validator's); empty for any other validator.
QString widestNumberText(const QValidator* validator);
// Makes every number field below the widget (a line edit with an integer or decimal validator,
// the text field of a spin box among them) at least as wide as the widest number it accepts
// needs, in its font and style, so that no layout squeezes a field below its largest value (a
// limit of 4000 read as "000" under a large font). Spin boxes ask for that width themselves.
void widenNumberFields(QWidget* root);
