#include "defib/DX7SensitivityTest.h"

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

} // namespace DX7
