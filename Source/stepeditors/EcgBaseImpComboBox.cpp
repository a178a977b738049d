#include "stepeditors/EcgBaseImpComboBox.h"

EcgBaseImpComboBox::EcgBaseImpComboBox(QWidget* parent)
    : ComboBox(parent)
{
    // The order fixes the stored index: "250" is 0, "1000" is 3.
    addItems({ QStringLiteral("250"), QStringLiteral("500"), QStringLiteral("750"), QStringLiteral("1000") });
}
