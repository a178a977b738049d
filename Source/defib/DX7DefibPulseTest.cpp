/*
 * Sends a pulse result to the visitor overload for its type; the base class receives the source
 * data.
 */
#include "defib/DX7DefibPulseTest.h"

#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7DefibPulseTest::DX7DefibPulseTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7DefibPulseTest::~DX7DefibPulseTest() = default;

bool DX7DefibPulseTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

} // namespace DX7
