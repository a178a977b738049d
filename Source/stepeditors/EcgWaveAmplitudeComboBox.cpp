/*
 * Fills the box with ten amplitudes in steps of 0.5: index i shows (i + 1) * 0.5, so index 3 is
 * 2.0.
 */
#include "stepeditors/EcgWaveAmplitudeComboBox.h"

EcgWaveAmplitudeComboBox::EcgWaveAmplitudeComboBox(QWidget* parent)
    : ComboBox(parent)
{
    addItems({ QStringLiteral("0.5"), QStringLiteral("1.0"), QStringLiteral("1.5"), QStringLiteral("2.0"), QStringLiteral("2.5"), QStringLiteral("3.0"), QStringLiteral("3.5"), QStringLiteral("4.0"), QStringLiteral("4.5"), QStringLiteral("5.0") });
}
