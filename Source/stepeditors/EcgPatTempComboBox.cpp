/*
 * Fills the box with eight probe settings, the four YSI400 temperatures at indexes 0 to 3 and
 * YSI700 at 4 to 7.
 */
#include "stepeditors/EcgPatTempComboBox.h"

EcgPatTempComboBox::EcgPatTempComboBox(QWidget* parent)
    : ComboBox(parent)
{
    addItems({ QStringLiteral("YSI400 25C"), QStringLiteral("YSI400 33C"), QStringLiteral("YSI400 37C"), QStringLiteral("YSI400 41C"), QStringLiteral("YSI700 25C"), QStringLiteral("YSI700 33C"), QStringLiteral("YSI700 37C"), QStringLiteral("YSI700 41C") });
}
