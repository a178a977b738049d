#pragma once

#include "assets/ComboBox.h"

// The base impedances of the vital-signs simulator's respiration in ohms; the index is stored. The texts are not translated.
class EcgBaseImpComboBox : public ComboBox
{
public:
    explicit EcgBaseImpComboBox(QWidget* parent = nullptr);
};
