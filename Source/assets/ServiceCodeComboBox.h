#pragma once

#include "assets/ComboBox.h"

// Chooses a service code among those of the assets outside the recycle bin (no empty entry;
// assets without a code give one entry with empty text).
class ServiceCodeComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit ServiceCodeComboBox(QWidget* parent = nullptr);

    // Selects the code; reads the list again when it is not in it. A code no asset carries
    // leaves no entry current.
    void setServiceCode(const QString& code);
};
