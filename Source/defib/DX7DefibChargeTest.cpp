/*
 * Sends a charge result to the visitor overload for its concrete type and formats the charge time,
 * so that 4.26 reads "4.3".
 */
#include "defib/DX7DefibChargeTest.h"

#include "defib/DX7NumberText.h"
#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7DefibChargeTest::DX7DefibChargeTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7DefibChargeTest::~DX7DefibChargeTest() = default;

bool DX7DefibChargeTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

QString DX7DefibChargeTest::chargeTimeText() const
{
    return DX7NumberText::fixed(m_chargeTime, 1);
}

} // namespace DX7
