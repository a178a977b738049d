/*
 * Fills a combo box with one model's serial numbers; modelChanged() goes through setSerialNo(),
 * which hands the query and the listed model to the base class.
 */
#include "assets/SerialNoComboBox.h"

#include "database/Database.h"
#include "database/EquipmentRows.h"

SerialNoComboBox::SerialNoComboBox(QWidget* parent)
    : ComboBox(parent)
{
}

void SerialNoComboBox::setSerialNo(const QString& model, const QString& serialNo)
{
    showKeyedText(m_model, model, serialNo, &EquipmentRows::serialNosOfModel);
}

void SerialNoComboBox::modelChanged(const QString& model)
{
    setSerialNo(model, QString());
}
