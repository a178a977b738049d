#pragma once

#include "assets/ComboBox.h"

// The 23 ECG rhythms of the vital-signs simulator; the index is stored.
class EcgWaveformComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit EcgWaveformComboBox(QWidget* parent = nullptr);
};
