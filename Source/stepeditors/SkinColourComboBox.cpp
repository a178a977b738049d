/*
 * Offers three entries whose order fixes the index: 0 light, 1 medium, 2 dark.
 */
#include "stepeditors/SkinColourComboBox.h"

SkinColourComboBox::SkinColourComboBox(QWidget* parent)
    : ComboBox(parent)
{
    addItem(tr("Light", "Refers to skin colour"));
    addItem(tr("Medium", "Refers to skin colour"));
    addItem(tr("Dark", "Refers to skin colour"));
}
