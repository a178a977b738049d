/*
 * Maps an entry and a scale flag to one of six codes and back.
 */
#include "stepeditors/PulseVolumeComboBox.h"

namespace {
// Adult Low, Medium, High, then infant Low, Medium, High.
const int pulseVolumeCodes[6] = {120, 180, 255, 15, 30, 45};
} // namespace

PulseVolumeComboBox::PulseVolumeComboBox(QWidget* parent)
    : ComboBox(parent)
{
    addItem(tr("Low", "Low pulse volume for NIBP settings"));
    addItem(tr("Medium", "Medium pulse volume for NIBP settings"));
    addItem(tr("High", "High pulse volume for NIBP settings"));
}

int PulseVolumeComboBox::value() const
{
    // With no current entry the index is -1 and counts as 0.
    const int index = qBound(0, currentIndex(), 2);
    // Infant High is slot 3 + 2 = 5, code 45.
    return pulseVolumeCodes[(m_adult ? 0 : 3) + index];
}

bool PulseVolumeComboBox::setValue(int code)
{
    for (int i = 0; i < 6; ++i) {
        if (pulseVolumeCodes[i] == code) {
            // Code 30 is in slot 4, so the entry is 4 % 3 = 1.
            setCurrentIndex(i % 3);
            m_adult = i < 3;
            return true;
        }
    }
    return false;
}
