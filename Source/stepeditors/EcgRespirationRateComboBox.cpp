/*
 * Fills the box with seven rates; inserting one before the end would change what stored indexes
 * mean.
 */
#include "stepeditors/EcgRespirationRateComboBox.h"

EcgRespirationRateComboBox::EcgRespirationRateComboBox(QWidget* parent)
    : ComboBox(parent)
{
    addItems({ QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("180") });
}
