#include "stepeditors/EcgDeltaImpComboBox.h"

EcgDeltaImpComboBox::EcgDeltaImpComboBox(QWidget* parent)
    : ComboBox(parent)
{
    // The order fixes the stored index: "0.1" is 0, "1.5" is 3.
    addItems({ QStringLiteral("0.1"), QStringLiteral("0.5"), QStringLiteral("1.0"), QStringLiteral("1.5") });
}
