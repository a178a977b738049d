#include "assets/EquipmentClassComboBox.h"

#include "testerdata/EquipmentClassString.h"

EquipmentClassComboBox::EquipmentClassComboBox(QWidget* parent)
    : ComboBox(parent)
{
    for (int value = Zv::EquipmentClassNone; value <= Zv::EquipmentClassII; ++value)
        addItem(Zv::EquipmentClassString::toString(value));
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EquipmentClassComboBox::indexChanged);
}

Zv::EquipmentClass EquipmentClassComboBox::equipmentClass() const
{
    return static_cast<Zv::EquipmentClass>(currentIndex());
}

void EquipmentClassComboBox::setEquipmentClass(Zv::EquipmentClass equipmentClass)
{
    setCurrentIndex(equipmentClass);
}

void EquipmentClassComboBox::indexChanged(int /*index*/)
{
    emit equipmentClassChanged(equipmentClass());
}
