#include "defib/DX7PacerImmunityTest.h"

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

} // namespace DX7
