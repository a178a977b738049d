#pragma once

#include "assets/ComboBox.h"

// The shapes of an ECG performance test wave; the index is stored.
class PerformanceWaveformComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit PerformanceWaveformComboBox(QWidget* parent = nullptr);
};
