#include "defib/DX7RefractoryPeriodTest.h"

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

} // namespace DX7
