#pragma once

#include "assets/ComboBox.h"

// The temperature probe settings of the vital-signs simulator; the index is stored. The texts are not translated.
class EcgPatTempComboBox : public ComboBox
{
public:
    explicit EcgPatTempComboBox(QWidget* parent = nullptr);
};
