/*
 * Hands a pacer pulse result to the visitor overload for this class and turns its model code into
 * a name and its rate into text, without altering any field.
 */
#include "defib/DX7PacerPulseTest.h"

#include "defib/DX7NumberText.h"
#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7PacerPulseTest::DX7PacerPulseTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7PacerPulseTest::~DX7PacerPulseTest() = default;

bool DX7PacerPulseTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

QString DX7PacerPulseTest::pacerModelName() const
{
    return DX7Result::pacerModelText(m_pacerModel);
}

QString DX7PacerPulseTest::pulseRateText() const
{
    return DX7NumberText::fixed(m_pulseRate, 1);
}

} // namespace DX7
