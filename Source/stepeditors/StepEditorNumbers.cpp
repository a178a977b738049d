/*
 * Converts between field text and bounded numbers, and holds the shared rules for combo box
 * indexes, read-only boxes and typing limits.
 */
#include "stepeditors/StepEditorNumbers.h"

#include "assets/ComboBox.h"

#include <QComboBox>

#include <algorithm>

int stepEditorWholeNumber(const QString& text, int largest)
{
    bool ok = false;
    // Text too large for 64 bits fails to convert and gives 0, while 70000 with a largest value of
    // 65535 gives 65535.
    const qlonglong number = text.trimmed().toLongLong(&ok, 10);
    if (!ok || number < 0)
        return 0;
    return int(qMin<qlonglong>(number, largest));
}

QString stepEditorGeneralNumber(double value)
{
    return QString::number(value, 'g', 6);
}

void stepEditorShowIndex(QComboBox* box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

bool stepEditorTurnsBack(const QComboBox* box)
{
    const auto* guarded = qobject_cast<const ComboBox*>(box);
    return guarded && guarded->isReadOnly();
}

FieldWidthValidator::FieldWidthValidator(int largest, QObject* parent)
    : QIntValidator(0, largest, parent)
{
}

QValidator::State FieldWidthValidator::validate(QString& input, int&) const
{
    if (input.contains(QLatin1Char('-')))
        return Invalid;
    bool ok = false;
    const qlonglong number = input.trimmed().toLongLong(&ok, 10);
    // With a top of 65535, a 0 typed after 6553 is accepted, but a 6 is refused.
    if (ok && number > top())
        return Invalid;
    // Digits beyond what a 64-bit number holds are no smaller.
    const QString digits = input.trimmed();
    if (!ok && !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return Invalid;
    // Empty text and letters pass here; stepEditorWholeNumber() reads them as 0.
    return Acceptable;
}
