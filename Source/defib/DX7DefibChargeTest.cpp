#include "defib/DX7DefibChargeTest.h"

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

} // namespace DX7
