/*
 * Builds the result from the downloaded data and hands itself to a visitor by its own type.
 */
#include "defib/DX7AEDPulseTest.h"

#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7AEDPulseTest::DX7AEDPulseTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7AEDPulseTest::~DX7AEDPulseTest() = default;

bool DX7AEDPulseTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

} // namespace DX7
