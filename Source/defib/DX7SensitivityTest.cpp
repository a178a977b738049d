/*
 * Holds one sensitivity result, hands itself to a visitor and formats its values as texts.
 */
#include "defib/DX7SensitivityTest.h"

#include "defib/DX7NumberText.h"
#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7SensitivityTest::DX7SensitivityTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7SensitivityTest::~DX7SensitivityTest() = default;

bool DX7SensitivityTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

QString DX7SensitivityTest::pacerModelText() const
{
    // The class name is needed: this method hides the base class's one of the same name.
    return DX7Result::pacerModelText(m_pacerModel);
}

QString DX7SensitivityTest::pulseRateText() const
{
    return DX7NumberText::fixed(m_pulseRate, 1);
}

QString DX7SensitivityTest::inversionText() const
{
    return m_inverted ? QObject::tr("Inverted") : QObject::tr("Normal");
}

QString DX7SensitivityTest::sensitivityText() const
{
    // Volts become millivolts: 0.0025 is shown as 2.50.
    return DX7NumberText::fixed(double(m_sensitivity) * 1000, 2);
}

} // namespace DX7
