/*
 * Offers four wave shapes whose order fixes the index, from 0 for sine to 3 for pulse.
 */
#include "stepeditors/PerformanceWaveformComboBox.h"

PerformanceWaveformComboBox::PerformanceWaveformComboBox(QWidget* parent)
    : ComboBox(parent)
{
    addItem(tr("Sine Wave"));
    addItem(tr("Square Wave"));
    addItem(tr("Triangle Wave"));
    addItem(tr("Pulse Wave"));
}
