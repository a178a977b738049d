#pragma once

#include "assets/ComboBox.h"

// Adult or infant simulation of the NIBP simulators.
class AdultInfantComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit AdultInfantComboBox(QWidget* parent);

    bool isAdult() const { return currentIndex() == 0; }
    void setAdult(bool adult) { setCurrentIndex(adult ? 0 : 1); }
};
