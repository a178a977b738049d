#include "core/CW_QDoubleSpinBox.h"

#include "core/Accessors.h"

#include <QLocale>

CW_QDoubleSpinBox::CW_QDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setLocale(*applicationLocale());
}

double CW_QDoubleSpinBox::valueFromText(const QString& text) const
{
    const QLocale defaultLocale;
    QString copy = text;
    copy.replace(applicationLocale()->decimalPoint(), defaultLocale.decimalPoint());
    // QString::toDouble reads the C format only; the default locale comes first, as the text
    // now carries its decimal point.
    bool ok = false;
    const double value = defaultLocale.toDouble(copy, &ok);
    if (ok)
        return value;
    return copy.toDouble();
}

QString CW_QDoubleSpinBox::textFromValue(double value) const
{
    QString text = QDoubleSpinBox::textFromValue(value);
    text.replace(QLocale().decimalPoint(), applicationLocale()->decimalPoint());
    return text;
}
