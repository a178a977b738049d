#include "assets/SerialNoComboBox.h"

SerialNoComboBox::SerialNoComboBox(QWidget* parent)
    : ComboBox(parent)
{
}

void SerialNoComboBox::setSerialNo(const QString& model, const QString& serialNo)
{
    showKeyedText(m_model, model, serialNo, QStringLiteral("SELECT DISTINCT SerialNo FROM Equipment WHERE Model=:Model"),
                  QStringLiteral(":Model"));
}

void SerialNoComboBox::modelChanged(const QString& model)
{
    setSerialNo(model, QString());
}
