/*
 * Sends a pacer immunity result to the visitor overload for its type and formats its figures, such
 * as 60 as "60.0 ppm".
 */
#include "defib/DX7PacerImmunityTest.h"

#include "defib/DX7NumberText.h"
#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7PacerImmunityTest::DX7PacerImmunityTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7PacerImmunityTest::~DX7PacerImmunityTest() = default;

bool DX7PacerImmunityTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

QString DX7PacerImmunityTest::pacerModelText() const
{
    // The class name is needed: this method hides the base class's one of the same name.
    return DX7Result::pacerModelText(m_pacerModel);
}

QString DX7PacerImmunityTest::pulseRateText() const
{
    return QStringLiteral("%1 ppm").arg(DX7NumberText::fixed(m_pulseRate, 1));
}

} // namespace DX7
