#pragma once

#include "assets/ComboBox.h"

// The skin colours an SpO2 simulation offers: "Light", "Medium", "Dark"; the index is stored.
class SkinColourComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit SkinColourComboBox(QWidget* parent = nullptr);
};
