/*
 * Shows one manufacturer's models and signals the current row's text when the row changes. A new
 * manufacturer arrives as a request for an empty model name, with m_manufacturer as the key of the
 * listed models.
 */
#include "assets/ModelComboBox.h"

#include "database/Database.h"
#include "database/EquipmentRows.h"

ModelComboBox::ModelComboBox(QWidget* parent)
    : ComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ModelComboBox::indexChanged);
}

void ModelComboBox::setModelName(const QString& manufacturer, const QString& model)
{
    showKeyedText(m_manufacturer, manufacturer, model, &EquipmentRows::modelsOfManufacturer);
}

void ModelComboBox::manufacturerChanged(const QString& manufacturer)
{
    setModelName(manufacturer, QString());
}

void ModelComboBox::indexChanged(int index)
{
    emit modelChanged(itemText(index));
}
