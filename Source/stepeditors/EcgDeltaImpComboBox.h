#pragma once

#include "assets/ComboBox.h"

// The delta impedances of the vital-signs simulator's respiration in ohms; the index is stored. The texts are not translated.
class EcgDeltaImpComboBox : public ComboBox
{
public:
    explicit EcgDeltaImpComboBox(QWidget* parent = nullptr);
};
