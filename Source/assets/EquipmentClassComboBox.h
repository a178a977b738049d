#pragma once

#include "assets/ComboBox.h"
#include "testerdata/Enumerations.h"

// Chooses an equipment class; the index of an entry is its class value: " - ", "Class I",
// "Class II".
class EquipmentClassComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit EquipmentClassComboBox(QWidget* parent = nullptr);

    Zv::EquipmentClass equipmentClass() const;
    void setEquipmentClass(Zv::EquipmentClass equipmentClass);

    // The class a stored value names; a value the enumeration does not hold (a damaged or
    // foreign record) names no class. A stored value is never cast to the enumeration directly.
    static Zv::EquipmentClass classOf(int stored);

    // Shows a stored value: one that is no class shows as " - " and is kept as it was, to be
    // stored again unchanged unless the user chooses a class.
    void setStoredEquipmentClass(int stored);
    // The value to store: the stored one kept, or the class chosen.
    int storedEquipmentClass() const;

signals:
    // The class now current (the current index), whatever changed it.
    void equipmentClassChanged(Zv::EquipmentClass equipmentClass);

protected slots:
    void indexChanged(int index);

private:
    // A stored value that is no class, kept until the choice changes.
    bool m_keeping = false;
    int m_keptValue = 0;
};
