/*
 * Index 0 is red and index 1 infra-red.
 */
#include "stepeditors/LedStateComboBox.h"

LedStateComboBox::LedStateComboBox(QWidget* parent)
    : QComboBox(parent)
{
    addItem(tr("Red"));
    addItem(tr("Infra-red"));
}
