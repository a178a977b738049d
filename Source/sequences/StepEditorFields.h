#pragma once

#include <QString>

class QLabel;
class QLineEdit;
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
