/*
 * Accepts 0.1 to 100.0 with one decimal, written with a point or the locale's own decimal sign.
 * Checking and reading convert the text the same way first.
 */
#include "stepeditors/EcgFrequencyValidator.h"

EcgFrequencyValidator::EcgFrequencyValidator(const QLocale& locale, QObject* parent)
    : QDoubleValidator(0.1, 100.0, 1, parent)
{
    // Standard notation keeps out exponents such as "1e1".
    setNotation(QDoubleValidator::StandardNotation);
    QLocale numbers = locale;
    // Group separators would let "1.000" pass for a thousand.
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    setLocale(numbers);
}

QString EcgFrequencyValidator::localised(const QString& text) const
{
    QString copy = text;
    const QChar point = locale().decimalPoint();
    if (point != QLatin1Char('.'))
        copy.replace(QLatin1Char('.'), point);
    return copy;
}

QValidator::State EcgFrequencyValidator::validate(QString& input, int& pos) const
{
    // Checked on a copy, so a typed point stays on screen; one character replaces one, so the
    // cursor position still fits.
    QString copy = localised(input);
    return QDoubleValidator::validate(copy, pos);
}

bool EcgFrequencyValidator::read(const QString& text, double* value) const
{
    bool ok = false;
    const double number = locale().toDouble(localised(text.trimmed()), &ok);
    // On failure the caller's value is left untouched. The range is not checked here.
    if (ok)
        *value = number;
    return ok;
}
