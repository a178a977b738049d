/*
 * Turns the raw signal fields into display text, taking names and units from DX7Result by waveform
 * code.
 */
#include "defib/SimWaveForm.h"

#include "defib/DX7NumberText.h"
#include "defib/DX7Result.h"

namespace DX7 {

QString SimWaveForm::waveformName() const
{
    return DX7Result::simWaveformText(waveform);
}

QString SimWaveForm::rateValueText() const
{
    // Dividing by 10.0 keeps the tenth: 605 gives 60.5, not 60.
    return DX7NumberText::fixed(rate / 10.0, 1);
}

QString SimWaveForm::rateUnit() const
{
    return DX7Result::rateUnitText(waveform);
}

QString SimWaveForm::rateText() const
{
    return QStringLiteral("%1 %2").arg(rateValueText(), rateUnit());
}

QString SimWaveForm::peakText() const
{
    return DX7NumberText::rounded(peak);
}

} // namespace DX7
