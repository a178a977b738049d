#include "defib/DX7PacerPulseTest.h"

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

} // namespace DX7
