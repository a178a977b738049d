#pragma once

#include "assets/ComboBox.h"

// Low, Medium or High pulse volume of the NIBP simulators, as the simulator's code in the adult
// scale (120, 180, 255) or the infant scale (15, 30, 45).
class PulseVolumeComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit PulseVolumeComboBox(QWidget* parent);

    // The code of the current entry in the current scale.
    int value() const;
    // Selects the entry and scale of a code, searching 120, 180, 255, 15, 30, 45 in that order;
    // false, with neither entry nor scale changed, for any other code.
    bool setValue(int code);

    bool isAdult() const { return m_adult; }
    // Changes the scale only; the entry stays.
    void setAdult(bool adult) { m_adult = adult; }

private:
    bool m_adult = true;
};
