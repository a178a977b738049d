#include "assets/ManufacturerComboBox.h"

ManufacturerComboBox::ManufacturerComboBox(QWidget* parent)
    : ComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ManufacturerComboBox::indexChanged);
}

void ManufacturerComboBox::setManufacturer(const QString& name)
{
    showText(name, QStringLiteral("SELECT DISTINCT Manufacturer FROM Equipment"));
}

void ManufacturerComboBox::indexChanged(int index)
{
    emit manufacturerChanged(itemText(index));
}
