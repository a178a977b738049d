/*
 * Sends a cardioversion result to the visitor overload for its type and formats its sync time.
 */
#include "defib/DX7DefibSynchTest.h"

#include "defib/DX7NumberText.h"
#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7DefibSynchTest::DX7DefibSynchTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7DefibSynchTest::~DX7DefibSynchTest() = default;

bool DX7DefibSynchTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

QString DX7DefibSynchTest::syncTimeText() const
{
    // The field holds seconds: 0.025 becomes "25.0".
    return DX7NumberText::fixed(double(m_syncTime) * 1000, 1);
}

} // namespace DX7
