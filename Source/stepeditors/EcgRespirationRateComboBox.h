#pragma once

#include "assets/ComboBox.h"

// The respiration rates of the vital-signs simulator in breaths per minute; the index is stored. The texts are not translated.
class EcgRespirationRateComboBox : public ComboBox
{
public:
    explicit EcgRespirationRateComboBox(QWidget* parent = nullptr);
};
