#include "sequences/StepEditorFields.h"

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
    return QStringLiteral("%1").arg(value, 0, 'g', 6);
}

double limitValue(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}
