/*
 * Hands a refractory period result to its visitor overload and formats its fields, converting the
 * periods and the pulse width from seconds to whole milliseconds.
 */
#include "defib/DX7RefractoryPeriodTest.h"

#include "defib/DX7NumberText.h"
#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7RefractoryPeriodTest::DX7RefractoryPeriodTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7RefractoryPeriodTest::~DX7RefractoryPeriodTest() = default;

bool DX7RefractoryPeriodTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

QString DX7RefractoryPeriodTest::pacerModelText() const
{
    // The qualifier is required: this class's own pacerModelText() hides the static one of the
    // base that takes a code.
    return DX7Result::pacerModelText(m_pacerModel);
}

QString DX7RefractoryPeriodTest::pulseRateText() const
{
    return DX7NumberText::fixed(m_pulseRate, 1);
}

QString DX7RefractoryPeriodTest::prpText() const
{
    // Widened to double before scaling; 0.32 s becomes "320".
    return DX7NumberText::fixed(double(m_pacedRefractoryPeriod) * 1000, 0);
}

QString DX7RefractoryPeriodTest::srpText() const
{
    return DX7NumberText::fixed(double(m_sensedRefractoryPeriod) * 1000, 0);
}

QString DX7RefractoryPeriodTest::pulseWidthText() const
{
    return DX7NumberText::fixed(double(m_pulseWidth) * 1000, 0);
}

} // namespace DX7
