#pragma once

#include "assets/ComboBox.h"

// The ECG amplitudes of the vital-signs simulator in millivolts; the index is stored. The texts are not translated.
class EcgWaveAmplitudeComboBox : public ComboBox
{
public:
    explicit EcgWaveAmplitudeComboBox(QWidget* parent = nullptr);
};
