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

signals:
    // The class now current (the current index), whatever changed it.
    void equipmentClassChanged(Zv::EquipmentClass equipmentClass);

protected slots:
    void indexChanged(int index);
};
