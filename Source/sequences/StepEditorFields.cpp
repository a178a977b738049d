/*
 * Creates named fields and labels for the step editors, converts limits between numbers and text,
 * and fits field widths to the allowed numbers. widenNumberFields asks widestNumberText for the
 * text to measure, so it affects only fields that already have a validator when it runs.
 */
#include "sequences/StepEditorFields.h"

#include "support/TitleWidth.h"

#include <QAbstractSpinBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

QLineEdit* makeDigitField(QWidget* parent, const char* objectName, int maxLength, bool digitsHint)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    if (digitsHint)
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QString limitText(double value)
{
    // Six significant digits can lose precision: 0.5 gives "0.5", but 1234567 gives "1.23457e+06",
    // which limitValue reads back as 1234570.
    return QStringLiteral("%1").arg(value, 0, 'g', 6);
}

double limitValue(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Empty text and a decimal comma such as "12,5" both fail to parse and give 0, so the caller
    // cannot tell them from an entered 0.
    return ok ? value : 0.0;
}

QString widestNumberText(const QValidator* validator)
{
    QStringList bounds;
    if (const auto* whole = qobject_cast<const QIntValidator*>(validator)) {
        bounds << QString::number(whole->bottom()) << QString::number(whole->top());
    } else if (const auto* decimal = qobject_cast<const QDoubleValidator*>(validator)) {
        const QLocale locale = decimal->locale();
        for (double bound : {decimal->bottom(), decimal->top()}) {
            // A validator of no stated decimals (Qt's default 1000) is shown in general format.
            bounds << (decimal->decimals() <= 6 ? locale.toString(bound, 'f', decimal->decimals())
                                                 : locale.toString(bound, 'g', 6));
        }
    }
    QString widest;
    for (const QString& text : bounds)
        if (text.size() > widest.size())
            widest = text;
    return widest;
}

void widenNumberFields(QWidget* root)
{
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        // A spin box's text field is laid out by its box, which asks for room for its range.
        if (qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            continue;
        const QString widest = widestNumberText(field->validator());
        if (widest.isEmpty())
            continue;
        const int needed = Zv::textFieldWidth(field, widest);
        // The minimum the form gave the field stands where it is wider.
        const char* formMinimum = "zvFormMinimumWidth";
        // The form's own minimum is recorded on the first run only, so that repeated calls can
        // also shrink a field. With a form minimum of 40, a need of 90 sets 90, and a later need
        // of 60 sets 60.
        if (!field->property(formMinimum).isValid())
            field->setProperty(formMinimum, field->minimumWidth());
        field->setMinimumWidth(qMax(needed, field->property(formMinimum).toInt()));
    }
}
