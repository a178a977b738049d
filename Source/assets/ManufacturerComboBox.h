#pragma once

#include "assets/ComboBox.h"

// Chooses a manufacturer among the distinct manufacturers of the equipment table (no empty
// entry, in the database's order). Feeds the model box through manufacturerChanged.
class ManufacturerComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit ManufacturerComboBox(QWidget* parent = nullptr);

    // Selects the manufacturer; reads the list again when it is not in it. A name the database
    // does not hold either leaves no entry current.
    void setManufacturer(const QString& name);

signals:
    void manufacturerChanged(const QString& manufacturer);

protected slots:
    void indexChanged(int index);
};
