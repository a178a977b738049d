#include "stepeditors/AdultInfantComboBox.h"

AdultInfantComboBox::AdultInfantComboBox(QWidget* parent)
    : ComboBox(parent)
{
    //: Age group of a simulated blood pressure
    addItem(tr("Adult"), 0);
    //: Age group of a simulated blood pressure
    addItem(tr("Infant"), 1);
}
