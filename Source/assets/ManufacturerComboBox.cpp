/*
 * Passes the manufacturer query to the base class's showText and reports each change of row by its
 * text.
 */
#include "assets/ManufacturerComboBox.h"

#include "database/Database.h"
#include "database/EquipmentRows.h"

ManufacturerComboBox::ManufacturerComboBox(QWidget* parent)
    : ComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ManufacturerComboBox::indexChanged);
}

void ManufacturerComboBox::setManufacturer(const QString& name)
{
    showText(name, &EquipmentRows::manufacturers);
}

void ManufacturerComboBox::indexChanged(int index)
{
    // Index -1, when no row is current, gives an empty name.
    emit manufacturerChanged(itemText(index));
}
