/*
 * Lists the equipment classes by value and can carry a stored number that is no class.
 * setStoredEquipmentClass remembers such a number, storedEquipmentClass gives it back, and a
 * change of index drops it.
 */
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

Zv::EquipmentClass EquipmentClassComboBox::classOf(int stored)
{
    return stored == Zv::EquipmentClassI ? Zv::EquipmentClassI
        : stored == Zv::EquipmentClassII ? Zv::EquipmentClassII
                                         : Zv::EquipmentClassNone;
}

void EquipmentClassComboBox::setStoredEquipmentClass(int stored)
{
    const Zv::EquipmentClass shown = classOf(stored);
    setEquipmentClass(shown);
    m_keeping = int(shown) != stored;
    m_keptValue = stored;
}

int EquipmentClassComboBox::storedEquipmentClass() const
{
    return m_keeping ? m_keptValue : currentIndex();
}

void EquipmentClassComboBox::indexChanged(int /*index*/)
{
    m_keeping = false;
    emit equipmentClassChanged(equipmentClass());
}
